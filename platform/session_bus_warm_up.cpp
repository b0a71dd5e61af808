#include "platform/session_bus_warm_up.h"

#include <QDBusConnection>
#include <QString>

namespace platform {

bool SessionBusWarmUp::PlatformUsesSessionBus(const QString& platformName) {
    return platformName == QLatin1String("xcb") ||
           platformName.startsWith(QLatin1String("wayland"));
}

SessionBusWarmUp::SessionBusWarmUp(const QString& platformName) {
    if (!PlatformUsesSessionBus(platformName)) return;
    // QDBusConnection::sessionBus may be called from any thread: the first call connects (on
    // Qt's own D-Bus thread) and every later one, the bridge's, is handed the same connection.
    connector_ = std::thread([] { (void)QDBusConnection::sessionBus(); });
}

SessionBusWarmUp::~SessionBusWarmUp() {
    if (connector_.joinable()) connector_.join();
}

}  // namespace platform
