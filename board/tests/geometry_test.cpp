#include "board/geometry.h"
#include "board/drawing.h"
#include "testsupport/pixels.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using board::Geometry;
using records::BoardSize;
using records::Point;

TEST(Geometry, PictureGrowsWithTheBoardAtTheSamePitchAndMargins) {
    struct Case {
        BoardSize size;
        int width, height, gridRight, gridBottom, labelTop;
    };
    for (const Case& c : {
             Case{{15, 15}, 381, 381, 366, 351, 363},
             Case{{20, 20}, 501, 501, 486, 471, 483},
             Case{{26, 26}, 645, 645, 630, 615, 627},
             Case{{5, 5}, 141, 141, 126, 111, 123},
             Case{{19, 9}, 477, 237, 462, 207, 219},
         }) {
        const Geometry g(c.size);
        SCOPED_TRACE(testing::Message() << c.size.columns << "x" << c.size.rows);
        EXPECT_EQ(g.PictureWidth(), c.width);
        EXPECT_EQ(g.PictureHeight(), c.height);
        EXPECT_EQ(g.GridRight(), c.gridRight);
        EXPECT_EQ(g.GridBottom(), c.gridBottom);
        EXPECT_EQ(g.LabelTop(), c.labelTop);
        EXPECT_EQ(g.RowY(1), c.gridBottom) << "row 1 is the bottom line";
        EXPECT_EQ(g.RowY(c.size.rows), Geometry::GridTop);
        EXPECT_EQ(g.ColumnX(c.size.columns - 1), c.gridRight);
    }
}

TEST(Geometry, StarPointsCentreAndFourOrThreeLinesInFromTheCorners) {
    struct Case {
        BoardSize size;
        std::vector<Point> stars;
    };
    const Case cases[] = {
        {{15, 15}, {{3, 3}, {11, 3}, {3, 11}, {11, 11}, {7, 7}}},  // D12 L12 D4 L4 H8
        {{20, 20}, {{3, 3}, {16, 3}, {3, 16}, {16, 16}}},          // even: no centre
        {{13, 13}, {{3, 3}, {9, 3}, {3, 9}, {9, 9}, {6, 6}}},
        {{9, 9}, {{2, 2}, {6, 2}, {2, 6}, {6, 6}, {4, 4}}},  // smaller than 13: 3 lines in
        {{5, 5}, {{2, 2}}},                                  // too small for corner points
        {{6, 6}, {}},
        {{19, 9}, {{3, 2}, {15, 2}, {3, 6}, {15, 6}, {9, 4}}},
    };
    for (const Case& c : cases) {
        const std::vector<Point> got = Geometry(c.size).StarPoints();
        EXPECT_EQ(got, c.stars) << c.size.columns << "x" << c.size.rows;
    }
}

TEST(Geometry, DrawableSizesAreFiveToTwentySixEachWay) {
    EXPECT_TRUE(board::IsDrawableSize({5, 5}));
    EXPECT_TRUE(board::IsDrawableSize({26, 26}));
    EXPECT_TRUE(board::IsDrawableSize({26, 5}));
    EXPECT_FALSE(board::IsDrawableSize({4, 15}));
    EXPECT_FALSE(board::IsDrawableSize({15, 27}));
}

// A 20 x 20 game: the picture, every label from A to T and 1 to 20, stones on their points.
TEST(Geometry, ATwentyByTwentyBoardIsDrawnWholeWithItsLabelsAndStones) {
    records::Game game;
    game.size = {20, 20};
    game.moves.push_back({Point{19, 0}, records::Stone::Black, {}, {}});  // T20, top right
    game.moves.push_back({Point{0, 19}, records::Stone::White, {}, {}});  // A1, bottom left
    const QImage img = board::RenderPosition(game, 2);
    ASSERT_EQ(img.size(), QSize(501, 501));
    using board::testing::At;
    EXPECT_EQ(At(img, 486 - 8, 15), 0x000000u) << "black stone at T20";
    EXPECT_EQ(At(img, 30 - 8, 471), 0xFFFFFFu) << "white stone at A1";
    EXPECT_EQ(At(img, 30 - 10, 471), 0x000000u) << "its outline";
    // The letter T stands under the last column, the number 20 left of the top row.
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += At(img, x, y) == 0x000000u;
        return n;
    };
    EXPECT_GT(inkIn(480, 483, 492, 498), 0) << "T";
    EXPECT_GT(inkIn(2, 8, 18, 22), 0) << "20";
    EXPECT_EQ(inkIn(497, 0, 500, 500), 0) << "nothing right of the stones of the last column";
    // Star point at Q17 (4 lines in from the top-right corner): 3 lines from the right edge.
    EXPECT_EQ(At(img, 30 + 24 * 16, 15 + 24 * 3), 0x000000u);
    EXPECT_EQ(At(img, 30 + 24 * 16 + 3, 15 + 24 * 3 + 3), 0xFFFFFFu);
}

}  // namespace
