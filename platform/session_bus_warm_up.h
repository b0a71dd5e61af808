#pragma once
// The user's session bus connected ahead, on a thread of its own, while the window is built.
// Qt's accessibility bridge on X11 and Wayland connects to it the first time a widget is shown
// or changes state, on the main thread, and waits for the connection; where no bus is running
// (a bare X server, a test display) libdbus first tries to start one, which takes several
// milliseconds of the start-up. Made here, Qt's bridge finds the connection (or its failure)
// ready, since Qt keeps one connection to the session bus for the whole process.

#include <thread>

class QString;

namespace platform {

class SessionBusWarmUp {
public:
    // Starts connecting when `platformName` (QGuiApplication::platformName) is one whose
    // accessibility bridge uses the session bus (xcb, wayland). Needs the application object.
    explicit SessionBusWarmUp(const QString& platformName);
    // Waits for the connection to be made or to fail.
    ~SessionBusWarmUp();
    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

    bool Started() const { return connector_.joinable(); }

    // Whether the bridge of `platformName` uses the session bus.
    static bool PlatformUsesSessionBus(const QString& platformName);

private:
    std::thread connector_;
};

}  // namespace platform
