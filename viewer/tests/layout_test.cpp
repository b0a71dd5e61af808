#include "viewer/layout.h"

#include <gtest/gtest.h>

namespace {

using namespace viewer;

LayoutInput Screen(double widthPx, double heightPx) {
    LayoutInput in;
    in.screenWidthTwips = widthPx * 15;
    in.screenHeightTwips = heightPx * 15;
    // A window with a 4-pixel frame and a 24-pixel caption around a 100 x 100 client area.
    in.clientWidth = 100;
    in.clientHeight = 100;
    in.outerWidthTwips = (100 + 8) * 15;
    in.outerHeightTwips = (100 + 28) * 15;
    return in;
}

TEST(ArrangeControls, PositionsAtFifteenTwipsPerPixel) {
    const WindowLayout l = ComputeLayout(Screen(1024, 768));
    struct Row {
        ButtonId id;
        float left;
    };
    const Row rows[] = {{Open, 5},   {Save, 30},  {Print, 55}, {Copy, 80},  {Start, 110},
                        {Prev, 135}, {Next, 160}, {End, 185},  {Info, 326}, {Exit, 361}};
    for (const Row& r : rows) {
        const ControlRect& b = l.buttons[r.id];
        EXPECT_EQ(b.left, r.left) << r.id;
        EXPECT_EQ(b.top, 5) << r.id;
        EXPECT_EQ(b.width, 25) << r.id;
        EXPECT_EQ(b.height, 25) << r.id;
    }
    EXPECT_EQ(l.picture.left, 5);
    EXPECT_EQ(l.picture.top, 35);
    EXPECT_EQ(l.picture.width, 381);
    EXPECT_EQ(l.picture.height, 381);
    EXPECT_EQ(l.clientWidth, 391);
    EXPECT_EQ(l.clientHeight, 421);
    EXPECT_EQ(l.twipsPerPixelX, 15);
}

TEST(ArrangeControls, GapsBetweenTheGroupsAndTheRightEdge) {
    const WindowLayout l = ComputeLayout(Screen(1024, 768));
    EXPECT_EQ(l.buttons[Start].left - l.buttons[Copy].right(), 5);
    EXPECT_EQ(l.buttons[Exit].left - l.buttons[Info].right(), 10);
    EXPECT_EQ(l.buttons[Exit].right(), l.picture.right());
    for (ButtonId touching : {Save, Print, Copy, Prev, Next, End})
        EXPECT_EQ(l.buttons[touching].left, l.buttons[touching - 1].right()) << touching;
}

TEST(ArrangeControls, FrameKeepsItsSizeAroundTheNewClientArea) {
    const WindowLayout l = ComputeLayout(Screen(1024, 768));
    EXPECT_EQ(l.outerWidthTwips, (391 + 8) * 15);
    EXPECT_EQ(l.outerHeightTwips, (421 + 28) * 15);
}

TEST(ArrangeControls, WindowSitsAtTheTopOnScreensUpTo800PixelsWide) {
    struct Case {
        double width, height;
        bool centredVertically;
    };
    for (const Case c : {Case{800, 600, false}, Case{801, 600, true}, Case{640, 480, false},
                         Case{1920, 1080, true}}) {
        const WindowLayout l = ComputeLayout(Screen(c.width, c.height));
        const double top = c.centredVertically ? (c.height * 15 - l.outerHeightTwips) / 2 : 0;
        EXPECT_EQ(l.topTwips, top) << c.width;
        EXPECT_EQ(l.leftTwips, (c.width * 15 - l.outerWidthTwips) / 2) << c.width;
    }
}

TEST(ArrangeControls, OtherResolutionsScaleTheButtonsOnly) {
    LayoutInput in = Screen(1024, 768);
    in.twipsPerPixelX = in.twipsPerPixelY = 12;  // 120 dpi
    const WindowLayout l = ComputeLayout(in);
    EXPECT_EQ(l.buttons[Open].width, 31.25f);
    EXPECT_EQ(l.picture.width, 381);
    EXPECT_EQ(l.buttons[Exit].right(), l.picture.right());
}

}  // namespace
