#include "viewer/layout.h"

#include <cmath>

namespace viewer {

namespace {
// Nearest whole number, halves to even.
std::int16_t RoundToInt16(double v) { return static_cast<std::int16_t>(std::nearbyint(v)); }
}  // namespace

WindowLayout ComputeLayout(const LayoutInput& in) {
    WindowLayout out;
    out.twipsPerPixelX = RoundToInt16(in.twipsPerPixelX);
    out.twipsPerPixelY = RoundToInt16(in.twipsPerPixelY);
    const float buttonWidth = static_cast<float>(kButtonSizeTwips) / out.twipsPerPixelX;
    const float buttonHeight = static_cast<float>(kButtonSizeTwips) / out.twipsPerPixelY;
    for (auto& b : out.buttons) {
        b.width = buttonWidth;
        b.height = buttonHeight;
        b.top = 5;
    }
    auto& b = out.buttons;
    b[Open].left = 5;
    b[Save].left = b[Open].right();
    b[Print].left = b[Save].right();
    b[Copy].left = b[Print].right();
    b[Start].left = b[Copy].right() + 5;  // gap between the file group and the navigation group
    b[Prev].left = b[Start].right();
    b[Next].left = b[Prev].right();
    b[End].left = b[Next].right();

    out.picture.height = kBoardPictureSize;
    out.picture.width = kBoardPictureSize;
    out.picture.top = b[Open].top + b[Open].height + 5;
    out.picture.left = b[Open].left;

    b[Exit].left = out.picture.right() - b[Exit].width;  // right edge on the board's right edge
    b[Info].left = b[Exit].left - b[Info].width - 10;

    out.clientWidth = RoundToInt16(2 * out.picture.left + out.picture.width);
    out.clientHeight = RoundToInt16(out.picture.top + out.picture.height + 5);

    // The frame and caption keep their size; only the client area changes.
    out.outerWidthTwips = in.outerWidthTwips - out.twipsPerPixelX * in.clientWidth +
                          out.twipsPerPixelX * out.clientWidth;
    out.outerHeightTwips = in.outerHeightTwips - out.twipsPerPixelY * in.clientHeight +
                           out.twipsPerPixelY * out.clientHeight;

    const long screenWidthPixels = std::lround(in.screenWidthTwips) / out.twipsPerPixelX;
    out.topTwips = screenWidthPixels > 800 ? (in.screenHeightTwips - out.outerHeightTwips) / 2 : 0;
    out.leftTwips = (in.screenWidthTwips - out.outerWidthTwips) / 2;
    return out;
}

}  // namespace viewer
