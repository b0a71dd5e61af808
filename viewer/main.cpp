// Stonetrace: shows a five-in-a-row game record with numbered stones.
#include "exporter/batch.h"
#include "platform/file_dialog_qt.h"
#include "platform/gui_start.h"
#include "platform/instance_channel.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "platform/unix_signals.h"
#include "platform/version.h"
#include "viewer/command_line.h"
#include "viewer/form1.h"
#include "viewer/hand_over.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

void PrintLine(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    if (!text.endsWith(u'\n')) std::fputc('\n', stream);
    std::fflush(stream);
}

void Complain(const QString& text) {
    PrintLine(stderr, QLatin1String(viewer::kCommandName) + QStringLiteral(": ") + text);
}

// "DISPLAY=:99", "DISPLAY not set", with the platform and Wayland display when they are set.
QString DescribeDisplay(const platform::DisplaySettings& s, const viewer::CommandLine& command) {
    QStringList parts;
    if (!command.qtPlatform.isEmpty())
        parts << QStringLiteral("-platform ") + command.qtPlatform;
    else if (!s.platform.isEmpty())
        parts << QStringLiteral("QT_QPA_PLATFORM=") + s.platform;
    if (!command.qtDisplay.isEmpty())
        parts << QStringLiteral("-display ") + command.qtDisplay;
    else
        parts << (s.display.isEmpty() ? QStringLiteral("DISPLAY not set")
                                      : QStringLiteral("DISPLAY=") + s.display);
    if (!s.waylandDisplay.isEmpty()) parts << QStringLiteral("WAYLAND_DISPLAY=") + s.waylandDisplay;
    return parts.join(QStringLiteral(", "));
}

QString NoDisplayMessage(const platform::DisplaySettings& s, const viewer::CommandLine& command) {
    return QStringLiteral("cannot open the display (%1); set DISPLAY or WAYLAND_DISPLAY")
        .arg(DescribeDisplay(s, command));
}

QtMessageHandler gQtMessages = nullptr;

// Without XDG_RUNTIME_DIR (cron, a plain ssh session) Qt notes on standard error that it uses a
// folder of its own instead, which it then does. Nobody can act on it, and the export keeps
// standard error for failures: that one notice is dropped, every other message passes on.
void WithoutRuntimeDirNotice(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (gQtMessages) {
        gQtMessages(type, context, message);
        return;
    }
    PrintLine(stderr, qFormatLogMessage(type, context, message));
}

void SetApplicationIdentity() {
    const platform::VersionInfo v = platform::ProgramVersion();
    QCoreApplication::setApplicationName(QLatin1String(viewer::kCommandName));
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    // QSettings on Linux needs the organisation's name; the domain matches the desktop id.
    QCoreApplication::setOrganizationName(v.productName);
    QCoreApplication::setOrganizationDomain(QStringLiteral("stonetrace.org"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.stonetrace.Stonetrace"));
}

// Exports on Qt's offscreen platform, chosen here, so that it runs over ssh and in CI with no
// display at all: a QGuiApplication, no widgets.
int ExportWithoutWindow(int argc, char* argv[], const exporter::ExportOptions& options) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    return exporter::RunExport(options, stdout, stderr);
}

// The arguments as QCoreApplication::arguments() gives them on Unix, without making one.
QStringList Arguments(int argc, char* argv[]) {
    QStringList list;
    for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
}

}  // namespace

int main(int argc, char* argv[]) {
    gQtMessages = qInstallMessageHandler(WithoutRuntimeDirNotice);
    SetApplicationIdentity();

    // An export goes straight to its application: reading its command line needs none (only the
    // usage text names the program through one), and it takes no lock.
    {
        viewer::CommandLine early =
            viewer::ParseCommandLine(Arguments(argc, argv), QDir::currentPath());
        if (early.action == viewer::CommandLine::Action::Export)
            return ExportWithoutWindow(argc, argv, early.exportOptions);
    }

    // The command line and the other copy are dealt with before any display is needed: --help,
    // --version and handing a record to the running copy work without one.
    viewer::CommandLine command;
    std::unique_ptr<platform::SingleInstance> instance;
    // Another copy holds the lock but did not take this start's request.
    bool startsAnyway = false;
    {
        QCoreApplication reading(argc, argv);
        command = viewer::ParseCommandLine(reading.arguments(), QDir::currentPath());
        switch (command.action) {
            case viewer::CommandLine::Action::OpenWindow:
            case viewer::CommandLine::Action::Export: break;
            case viewer::CommandLine::Action::Print:
                PrintLine(stdout, command.text);
                return command.exitCode;
            case viewer::CommandLine::Action::UsageError:
                PrintLine(stderr, command.text);
                return command.exitCode;
        }

        // An export needs neither the lock nor a display.
        if (command.action != viewer::CommandLine::Action::Export) {
            instance =
                std::make_unique<platform::SingleInstance>(QStringLiteral("stonetrace.lock"));
            switch (instance->state()) {
                case platform::SingleInstance::State::Held: break;
                case platform::SingleInstance::State::HeldElsewhere: {
                    // Another copy runs: it opens the record (or only comes to the front), and this
                    // one ends at once, showing nothing. When that copy cannot take it (gone
                    // without its lock, or hung), this one says so and opens the record itself.
                    platform::InstanceRequest request;
                    if (command.recordPath)
                        request = {platform::InstanceRequest::Kind::Open, *command.recordPath};
                    const std::optional<QString> failure =
                        viewer::HandOverFailure(platform::HandOverToRunningInstance(
                                                    platform::InstanceChannelPath(), request),
                                                instance->Path());
                    if (!failure) return 0;
                    Complain(*failure);
                    startsAnyway = true;
                    break;
                }
                case platform::SingleInstance::State::Unavailable:
                    Complain(QStringLiteral("cannot make the lock %1 (%2); starting anyway")
                                 .arg(instance->Path(), instance->Reason()));
                    break;
            }
        }
    }

    if (command.action == viewer::CommandLine::Action::Export)
        return ExportWithoutWindow(argc, argv, command.exportOptions);

    const platform::DisplaySettings display =
        platform::CurrentDisplaySettings(command.qtPlatform, command.qtDisplay);
    if (!platform::NamesADisplay(display)) {
        Complain(NoDisplayMessage(display, command));
        return 1;
    }
    const std::unique_ptr<QApplication> app =
        platform::StartGuiApplication(argc, argv, [&display, &command, &instance] {
            Complain(NoDisplayMessage(display, command));
            instance.reset();  // the lock file goes
        });

    // The program speaks Traditional Chinese, so Qt's own buttons (Yes/No, dialog labels) do too.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_zh_TW"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app->installTranslator(&qtTranslator);

    platform::QtMessageBoxes messages;
    platform::QtFileDialogs dialogs;

    viewer::Form1Services services(messages, dialogs);
    services.isOnlyInstance = [&instance, startsAnyway] {
        return startsAnyway || instance->state() != platform::SingleInstance::State::HeldElsewhere;
    };
    viewer::Form1 form(std::move(services));

    // A termination request closes the window the usual way, which ends a running export and
    // removes the private temporary directory.
    platform::UnixSignals termination({SIGTERM, SIGINT, SIGHUP});
    QObject::connect(&termination, &platform::UnixSignals::Received, &form,
                     [&form] { form.close(); });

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
            Complain(QStringLiteral("other starts cannot hand records to this window (%1)")
                         .arg(channel.ErrorString()));
        }
    }

    if (!form.Form_Load()) return 0;
    form.show();

    if (command.recordPath) form.OpenRecordPath(*command.recordPath);
    return app->exec();
}
