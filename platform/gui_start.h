#pragma once
// Starting the graphical application without Qt's abort when no display can be opened. Qt ends
// the program (a fatal message, then abort) when no platform plugin can open a display; here
// that message is caught and the caller's own handling runs instead.

#include <QString>

#include <functional>
#include <memory>

class QApplication;

namespace platform {

// Where the window would appear, from the environment and Qt's own options.
struct DisplaySettings {
    QString platform;        // -platform, else QT_QPA_PLATFORM
    QString display;         // -display, else DISPLAY
    QString waylandDisplay;  // WAYLAND_DISPLAY
};
DisplaySettings CurrentDisplaySettings(const QString& platformOption, const QString& displayOption);

// False when nothing names a display: no platform chosen and neither an X display nor a Wayland
// one set. A named display may still turn out unreachable; StartGuiApplication tells then.
bool NamesADisplay(const DisplaySettings& settings);

// Makes the QApplication. When its platform plugin cannot open the display, `noDisplay` runs and
// the program ends with status 1 (Qt's own messages about it are not shown). Messages Qt writes
// while starting normally are shown once it has started.
std::unique_ptr<QApplication> StartGuiApplication(int& argc, char** argv,
                                                  std::function<void()> noDisplay);

}  // namespace platform
