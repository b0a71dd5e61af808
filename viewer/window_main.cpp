// The stonetrace-window module: the lock and the other running copy, the display, the window and
// its event loop.
#include "app/console.h"
#include "platform/file_dialog_qt.h"
#include "platform/font_warm_up.h"
#include "platform/gui_start.h"
#include "platform/instance_channel.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "platform/session_bus_warm_up.h"
#include "platform/single_instance.h"
#include "platform/unix_signals.h"
#include "translations/translate.h"
#include "viewer/form1.h"
#include "viewer/hand_over.h"
#include "viewer/window_module.h"

#include <QApplication>

#include <csignal>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>

namespace {

// "DISPLAY=:99", "DISPLAY not set", with the platform and Wayland display when they are set.
QString DescribeDisplay(const platform::DisplaySettings& s, const viewer::WindowStart& start) {
    QStringList parts;
    if (!start.qtPlatform.isEmpty())
        parts << QStringLiteral("-platform ") + start.qtPlatform;
    else if (!s.platform.isEmpty())
        parts << QStringLiteral("QT_QPA_PLATFORM=") + s.platform;
    if (!start.qtDisplay.isEmpty())
        parts << QStringLiteral("-display ") + start.qtDisplay;
    else
        parts << (s.display.isEmpty()
                      ? translations::Translate("viewer::WindowMain", "DISPLAY not set")
                      : QStringLiteral("DISPLAY=") + s.display);
    if (!s.waylandDisplay.isEmpty()) parts << QStringLiteral("WAYLAND_DISPLAY=") + s.waylandDisplay;
    return parts.join(QStringLiteral(", "));
}

QString NoDisplayMessage(const platform::DisplaySettings& s, const viewer::WindowStart& start) {
    return translations::Translate("viewer::WindowMain",
                                   "cannot open the display (%1); set DISPLAY or WAYLAND_DISPLAY")
        .arg(DescribeDisplay(s, start));
}

}  // namespace

extern "C" int stonetrace_window_main_1(const viewer::WindowStart& start) {
    using app::Complain;
    // The font configuration is read while the lock is taken and the display connected; the
    // board's labels are the first text drawn.
    platform::FontWarmUp fonts;

    int argc = start.argc;
    char** argv = start.argv;

    // The other copy is dealt with before any display is needed: handing a record to the running
    // copy works without one.
    std::unique_ptr<platform::SingleInstance> instance;
    // Another copy holds the lock but did not take this start's request.
    bool startsAnyway = false;
    {
        QCoreApplication locking(argc, argv);
        translations::InstallTranslators(locking);
        instance = std::make_unique<platform::SingleInstance>(QStringLiteral("stonetrace.lock"));
        switch (instance->state()) {
            case platform::SingleInstance::State::Held: break;
            case platform::SingleInstance::State::HeldElsewhere: {
                // Another copy runs: it opens the record (or only comes to the front), and this
                // one ends at once, showing nothing. When that copy cannot take it (gone without
                // its lock, or hung), this one says so and opens the record itself.
                platform::InstanceRequest request;
                if (start.recordPath)
                    request = {platform::InstanceRequest::Kind::Open, *start.recordPath};
                const std::optional<QString> failure = viewer::HandOverFailure(
                    platform::HandOverToRunningInstance(platform::InstanceChannelPath(), request),
                    instance->Path());
                if (!failure) return 0;
                Complain(*failure);
                startsAnyway = true;
                break;
            }
            case platform::SingleInstance::State::Unavailable:
                Complain(translations::Translate("viewer::WindowMain",
                                                 "cannot make the lock %1 (%2); starting anyway")
                             .arg(instance->Path(), instance->Reason()));
                break;
        }
    }

    const platform::DisplaySettings display =
        platform::CurrentDisplaySettings(start.qtPlatform, start.qtDisplay);
    if (!platform::NamesADisplay(display)) {
        Complain(NoDisplayMessage(display, start));
        return 1;
    }
    const std::unique_ptr<QApplication> app =
        platform::StartGuiApplication(argc, argv, [&display, &start, &instance] {
            Complain(NoDisplayMessage(display, start));
            instance.reset();  // the lock file goes
        });

    // While the window is built: the print system is asked for a default printer (the answer
    // is taken before the window shows, so the Print button's state at the first paint is the
    // one it always had), and the session bus is connected for the accessibility bridge.
    const std::shared_future<bool> printer =
        std::async(std::launch::async, platform::PrinterAvailable).share();
    const platform::SessionBusWarmUp sessionBus(QGuiApplication::platformName());

    fonts.Finish();

    // The program's language, and Qt's for its own buttons and dialogs (Yes/No, the file
    // dialog's labels): Traditional Chinese for the original texts, as the window always had.
    translations::InstallTranslators(*app);

    platform::QtMessageBoxes messages;
    platform::QtFileDialogs dialogs;

    viewer::Form1Services services(messages, dialogs);
    services.ownResources = start.resources;
    services.printerAvailable = [printer] { return printer.get(); };
    services.isOnlyInstance = [&instance, startsAnyway] {
        return startsAnyway || instance->state() != platform::SingleInstance::State::HeldElsewhere;
    };
    viewer::Form1 form(std::move(services));

    // A termination request closes the window the usual way, which ends a running export and
    // removes the private temporary directory. It may come while a modal dialog runs an event
    // loop of its own, or before the main loop has started (a start-up message, the game chooser
    // of a database given on the command line): every running loop is left, and the main loop is
    // then not entered at all, so the program ends and frees the lock and the hand-over socket.
    // A second request while the window closes ends the program at once, as the signal does by
    // default.
    bool terminating = false;
    platform::UnixSignals termination({SIGTERM, SIGINT, SIGHUP});
    QObject::connect(&termination, &platform::UnixSignals::Received, &form,
                     [&form, &terminating](int number) {
                         if (terminating) {
                             std::signal(number, SIG_DFL);
                             std::raise(number);
                             return;
                         }
                         terminating = true;
                         form.close();
                         QCoreApplication::exit(0);
                     });

    // Later starts of the program hand their record to this window. Only the lock's holder
    // listens: without the lock, the socket may be another running copy's.
    platform::InstanceServer channel;
    if (instance->state() == platform::SingleInstance::State::Held) {
        if (channel.Listen(platform::InstanceChannelPath())) {
            QObject::connect(&channel, &platform::InstanceServer::OpenRequested, &form,
                             &viewer::Form1::RaiseAndOpen);
            QObject::connect(&channel, &platform::InstanceServer::RaiseRequested, &form,
                             [&form] { form.RaiseAndOpen(QString()); });
        } else {
            Complain(translations::Translate("viewer::WindowMain",
                                             "other starts cannot hand records to this window (%1)")
                         .arg(channel.ErrorString()));
        }
    }

    if (!form.Form_Load() || terminating) return 0;
    form.show();

    if (start.recordPath) form.OpenRecordPath(*start.recordPath);
    if (terminating) return 0;
    return app->exec();
}

static_assert(std::is_same_v<decltype(&stonetrace_window_main_1), viewer::WindowEntry>);
