#pragma once
// Screen measurements in the units the window layout works with: twips (1/1440 inch) and pixels.

namespace platform {

struct ScreenMetrics {
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    double widthTwips = 0;
    double heightTwips = 0;
    // The part of the screen that windows may take (the screen less its panels and task bars);
    // a width of 0 when unknown.
    double availableLeftTwips = 0;
    double availableTopTwips = 0;
    double availableWidthTwips = 0;
    double availableHeightTwips = 0;
};

// The primary screen: twips per pixel = 1440 / logical dpi.
ScreenMetrics PrimaryScreen();

}  // namespace platform
