#pragma once
// Where the main window's controls go and how large and where the window is. Pure arithmetic on
// the screen's measurements, so it can be checked for any screen.

#include "board/geometry.h"

#include <array>
#include <cstdint>

namespace viewer {

enum ButtonId { Open, Save, Print, Copy, Start, Prev, Next, End, Info, Exit, kButtonCount };

struct ControlRect {
    float left = 0, top = 0, width = 0, height = 0;
    float right() const { return left + width; }
};

struct LayoutInput {
    double twipsPerPixelX = 15, twipsPerPixelY = 15;
    double screenWidthTwips = 0, screenHeightTwips = 0;
    // The window as it is before the layout: outer size in twips, client size in pixels.
    double outerWidthTwips = 0, outerHeightTwips = 0;
    int clientWidth = 0, clientHeight = 0;
};

struct WindowLayout {
    std::int16_t twipsPerPixelX = 0, twipsPerPixelY = 0;
    std::array<ControlRect, kButtonCount> buttons{};
    ControlRect picture;
    std::int16_t clientWidth = 0, clientHeight = 0;
    double outerWidthTwips = 0, outerHeightTwips = 0;
    double leftTwips = 0, topTwips = 0;
};

inline constexpr int kButtonSizeTwips = 375;
inline constexpr int kBoardPictureSize = board::kStandardPictureSize;

WindowLayout ComputeLayout(const LayoutInput& in);

}  // namespace viewer
