#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

ScreenMetrics PrimaryScreen() {
    ScreenMetrics m;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return m;
    const double dpiX = screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96;
    const double dpiY = screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96;
    m.twipsPerPixelX = 1440.0 / dpiX;
    m.twipsPerPixelY = 1440.0 / dpiY;
    m.widthTwips = screen->geometry().width() * m.twipsPerPixelX;
    m.heightTwips = screen->geometry().height() * m.twipsPerPixelY;
    const QRect available = screen->availableGeometry();
    m.availableLeftTwips = available.left() * m.twipsPerPixelX;
    m.availableTopTwips = available.top() * m.twipsPerPixelY;
    m.availableWidthTwips = available.width() * m.twipsPerPixelX;
    m.availableHeightTwips = available.height() * m.twipsPerPixelY;
    return m;
}

}  // namespace platform
