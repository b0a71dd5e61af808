#include "platform/gui_start.h"

#include <QApplication>
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};

std::function<void()>* g_noDisplay = nullptr;
QList<HeldMessage>* g_held = nullptr;

// While the application starts, messages are held back: when starting fails, the caller's one
// line says why instead of Qt's explanation of plugins.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (g_noDisplay && *g_noDisplay) (*g_noDisplay)();
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_held->append({type, QByteArray(context.category), QByteArray(context.file),
                    QByteArray(context.function), context.line, text});
}

void ShowHeld(const QList<HeldMessage>& held) {
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                         m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}

}  // namespace

DisplaySettings CurrentDisplaySettings(const QString& platformOption,
                                       const QString& displayOption) {
    DisplaySettings s;
    s.platform =
        platformOption.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platformOption;
    s.display = displayOption.isEmpty() ? qEnvironmentVariable("DISPLAY") : displayOption;
    s.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    return s;
}

bool NamesADisplay(const DisplaySettings& settings) {
    return !settings.platform.isEmpty() || !settings.display.isEmpty() ||
           !settings.waylandDisplay.isEmpty();
}

std::unique_ptr<QApplication> StartGuiApplication(int& argc, char** argv,
                                                  std::function<void()> noDisplay) {
    QList<HeldMessage> held;
    g_noDisplay = &noDisplay;
    g_held = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    g_noDisplay = nullptr;
    g_held = nullptr;
    ShowHeld(held);
    return app;
}

}  // namespace platform
