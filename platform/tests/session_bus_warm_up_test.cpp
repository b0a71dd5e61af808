// The session bus connected ahead only for the platforms whose accessibility bridge uses it.
#include "platform/session_bus_warm_up.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

using platform::SessionBusWarmUp;

TEST(SessionBusWarmUp, OnlyTheDesktopPlatformsConnect) {
    for (const char* name : {"xcb", "wayland", "wayland-egl"})
        EXPECT_TRUE(SessionBusWarmUp::PlatformUsesSessionBus(QString::fromLatin1(name))) << name;
    for (const char* name : {"offscreen", "minimal", "vnc", "eglfs", ""}) {
        EXPECT_FALSE(SessionBusWarmUp::PlatformUsesSessionBus(QString::fromLatin1(name))) << name;
        // Nothing is started, so nothing waits.
        EXPECT_FALSE(SessionBusWarmUp(QString::fromLatin1(name)).Started()) << name;
    }
}

}  // namespace
