#include "board/diagram.h"
#include "board/drawing.h"
#include "board/geometry.h"
#include "platform/picture_box.h"
#include "testsupport/board_drawing.h"
#include "testsupport/pixels.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr QRgb kWhite = 0xFFFFFF;

using board::testing::At;
using board::testing::InkBox;

// Bounding box of the non-white pixels inside [x0, x1] x [y0, y1].
InkBox Ink(const QImage& img, int x0, int y0, int x1, int y1) {
    InkBox b;
    for (int y = std::max(y0, 0); y <= std::min(y1, img.height() - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, img.width() - 1); ++x)
            if (At(img, x, y) != kWhite) b.Add(x, y);
    return b;
}

class EmptyBoard : public ::testing::Test {
protected:
    platform::PictureBox box{381, 381};
    void SetUp() override { testsupport::DrawEmptyBoard(box.surface()); }
    const QImage& image() const { return box.surface().Image(); }
};

TEST_F(EmptyBoard, EveryGridLineIsBlackFromEndToEnd) {
    for (int i = 0; i < 15; ++i) {
        const int at = 15 + 24 * i, col = 30 + 24 * i;
        for (int t = 15; t <= 351; ++t) ASSERT_EQ(At(image(), col, t), 0u) << "column " << i;
        for (int t = 30; t <= 366; ++t) ASSERT_EQ(At(image(), t, at), 0u) << "row " << i;
    }
    // Between the lines the board is white.
    EXPECT_EQ(At(image(), 42, 27), kWhite);
    EXPECT_EQ(At(image(), 354, 339), kWhite);
}

TEST_F(EmptyBoard, BorderIsTwoPixelsOverTheOuterLines) {
    for (int t = 40; t <= 340; t += 20) {
        EXPECT_EQ(At(image(), 29, t), 0u);
        EXPECT_EQ(At(image(), 28, t), kWhite);
        EXPECT_EQ(At(image(), 365, t), 0u);
        EXPECT_EQ(At(image(), 367, t), kWhite);
        EXPECT_EQ(At(image(), t, 14), 0u);
        EXPECT_EQ(At(image(), t, 13), kWhite);
        EXPECT_EQ(At(image(), t, 350), 0u);
        EXPECT_EQ(At(image(), t, 352), kWhite);
    }
    EXPECT_EQ(At(image(), 31, 16), kWhite) << "the rectangle is not filled";
}

TEST_F(EmptyBoard, StarPointsSitOnD12L12D4L4AndH8Only) {
    for (const QPoint p :
         {QPoint(102, 87), QPoint(294, 87), QPoint(102, 279), QPoint(294, 279), QPoint(198, 183)}) {
        for (const QPoint d : {QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)})
            EXPECT_EQ(At(image(), p.x() + d.x(), p.y() + d.y()), 0u) << p.x() << "," << p.y();
        EXPECT_EQ(At(image(), p.x() + 2, p.y() + 2), kWhite);
    }
    EXPECT_EQ(At(image(), 125, 86), kWhite) << "E12 is no star point";
}

TEST_F(EmptyBoard, RowNumbersEndAtX18AndAreCentredOnTheirLines) {
    for (int r = 1; r <= 15; ++r) {
        const int lineY = 15 + 24 * (15 - r);
        const InkBox ink = Ink(image(), 0, lineY - 11, 27, lineY + 11);
        ASSERT_FALSE(ink.empty()) << r;
        EXPECT_LE(ink.right, 18) << r;
        EXPECT_GE(ink.right, 15) << r;
        EXPECT_NEAR(ink.centreY(), lineY, 2.0) << r;
        if (r >= 10) { EXPECT_LT(ink.left, 8) << "two digits reach further left: " << r; }
    }
}

TEST_F(EmptyBoard, ColumnLettersAToOAreCentredOnTheirColumnsBelowTheGrid) {
    const InkBox all = Ink(image(), 20, 353, 380, 380);
    EXPECT_GE(all.top, 363);
    EXPECT_LE(all.top, 366);
    for (int c = 0; c < 15; ++c) {
        const int x = 30 + 24 * c;
        const InkBox ink = Ink(image(), x - 11, 353, x + 11, 380);
        ASSERT_FALSE(ink.empty()) << c;
        EXPECT_NEAR(ink.centreX(), x, 1.5) << char('A' + c);
    }
}

TEST_F(EmptyBoard, ClearGivesBackTheBoardNotAWhiteSquare) {
    const QImage drawn = image().copy();
    box.surface().Line({0, 0}, {380, 380}, Qt::black);
    box.surface().Clear();
    EXPECT_EQ(image(), drawn);
    EXPECT_EQ(box.surface().Background(), drawn);
}

TEST_F(EmptyBoard, HoldsOnlyBlackAndWhite) {
    for (int y = 0; y < 381; ++y)
        for (int x = 0; x < 381; ++x) {
            const QRgb c = At(image(), x, y);
            ASSERT_TRUE(c == 0 || c == kWhite) << x << "," << y;
        }
}

// The committed picture is what the end-to-end test compares the screen with; regenerate it
// with STONETRACE_UPDATE_GOLDEN=1 after an intended change of the drawing.
TEST_F(EmptyBoard, MatchesTheCommittedPicture) {
    const QString golden = QStringLiteral(STONETRACE_BOARD_TESTDATA "/empty_board.png");
    if (qEnvironmentVariableIsSet("STONETRACE_UPDATE_GOLDEN")) image().save(golden);
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    EXPECT_EQ(image().convertToFormat(QImage::Format_RGB32), expected);
}

TEST(FitFontHeight, LabelSearchEndsAtTenPointsWithLiberationSans) {
    platform::PictureBox box(381, 381);
    testsupport::DrawEmptyBoard(box.surface());
    EXPECT_EQ(box.surface().FontSize(), 10.0);
    EXPECT_EQ(box.surface().TextHeight("8"), 15);
    box.surface().SetFontSize(11);
    EXPECT_EQ(box.surface().TextHeight("8"), 17);
}

TEST(FitFontHeight, FirstSizeBelowTheLimitWinsAndAnEqualHeightGoesOn) {
    platform::PictureBox box(50, 50);
    // 11 points measure 17 px, 10 points 15 px.
    EXPECT_EQ(board::FitFontHeight(box.surface(), {12, 18}), 17);
    EXPECT_EQ(box.surface().FontSize(), 11.0);
    EXPECT_EQ(board::FitFontHeight(box.surface(), {12, 17}), 15);
    EXPECT_EQ(box.surface().FontSize(), 10.0);
}

TEST(FitFontHeight, NeverGoesBelowOnePoint) {
    platform::PictureBox box(50, 50);
    const int h = board::FitFontHeight(box.surface(), {5, 0});
    EXPECT_EQ(box.surface().FontSize(), 1.0);
    EXPECT_GT(h, 0);
}

}  // namespace

// The quicker search ends where the window's ends, wherever its likely size is: the same height
// returned, the font left at the same size.
TEST(FitFontHeightNear, GivesTheWindowsSizeFromAnyLikelySize) {
    struct Search {
        int start;
        int limit;
    };
    const Search searches[] = {
        {board::kLabelFont.start, board::kLabelFont.limit},
        {board::kNumberFont.start, board::kNumberFont.limit},
        {12, 18},    // 11 points measure 17 px: the top of the range
        {12, 17},    // an equal height goes on, to 10 points
        {40, 31},    // far from the likely sizes below
        {40, 1000},  // every size is below the limit: start - 1
        {5, 0},      // no size is: 1 point
        {1, 100},    // only 1 point is in the range
        {0, 0},
    };
    platform::PictureBox box(50, 50);
    platform::Surface& s = box.surface();
    for (const Search& search : searches) {
        s.SetFontSize(23);
        const int height = board::FitFontHeight(s, {search.start, search.limit});
        const double size = s.FontSize();
        const int answer = int(size);
        for (const int likely : {-3, 1, 2, answer - 1, answer, answer + 1, search.start - 1,
                                 search.start, search.start + 7}) {
            s.SetFontSize(23);
            EXPECT_EQ(board::FitFontHeightNear(s, {search.start, search.limit, likely}), height)
                << search.start << "/" << search.limit << " from " << likely;
            EXPECT_EQ(s.FontSize(), size)
                << search.start << "/" << search.limit << " from " << likely;
        }
    }
}

// With the board's font each of the board's searches measures two sizes: its answer and the one
// above, which is too high (seven sizes in all for the window's loop).
TEST(FitFontHeightNear, TriesTwoSizesForEachOfTheBoardsFonts) {
    platform::PictureBox box(381, 381);
    for (const board::FontSearch search : {board::kLabelFont, board::kNumberFont}) {
        std::vector<double> tried;
        const int height = board::FitFontHeightNear(
            box.surface(), search, [&] { tried.push_back(box.surface().FontSize()); });
        EXPECT_EQ(tried, (std::vector<double>{double(search.likely), search.likely + 1.0}));
        EXPECT_EQ(box.surface().FontSize(), double(search.likely));
        EXPECT_LT(height, search.limit);
    }
}

// The diagram's fonts are the window's: its two searches' sizes and the numbers' height.
TEST(FitFontHeightNear, TheDiagramsFontsAreTheWindows) {
    platform::PictureBox box(381, 381);
    board::FitFontHeight(box.surface(), board::kLabelFont);
    const double labelPoints = box.surface().FontSize();
    const int numberHeight = board::FitFontHeight(box.surface(), board::kNumberFont);
    const board::BoardFonts& fonts = board::StandardFonts();
    EXPECT_EQ(fonts.labelPoints, labelPoints);
    EXPECT_EQ(fonts.numberPoints, box.surface().FontSize());
    EXPECT_EQ(fonts.numberHeight, numberHeight);
}
