#include "platform/surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using platform::FillMode;
using platform::Surface;

QRgb At(const Surface& s, int x, int y) { return s.Image().pixel(x, y) & 0xFFFFFF; }
constexpr QRgb kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0xFF0000;

// The runs of marked blocks cover exactly the pixels of the marked blocks, row by row, across
// the 64 blocks a word holds.
TEST(ChangedBlocks, RunsCoverExactlyTheMarkedBlocks) {
    struct Mark {
        long long left, top, right, bottom;
    };
    const std::vector<std::vector<Mark>> cases = {
        {},
        {{0, 0, 0, 0}},
        {{505, 2, 520, 3}},                    // across the first word's last block
        {{-50, -50, 5000, 1}},                 // the whole width, clipped
        {{8, 4, 15, 4}, {16, 4, 23, 4}},       // two blocks side by side make one run
        {{0, 5, 7, 5}, {1023, 5, 1029, 5}},    // the first and the last block
        {{100, 6, 611, 6}, {700, 6, 900, 6}},  // a run over a whole word, then another
        {{2000, 0, 3000, 7}, {7, -9, 7, -1}},  // off the picture
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        platform::ChangedBlocks blocks;
        blocks.Reset(1030, 8);
        std::set<std::pair<int, int>> expected;  // (y, block)
        for (const Mark& m : cases[i]) {
            blocks.Mark(m.left, m.top, m.right, m.bottom);
            for (long long y = std::max(m.top, 0LL); y <= std::min(m.bottom, 7LL); ++y)
                for (long long x = std::max(m.left, 0LL); x <= std::min(m.right, 1029LL); ++x)
                    expected.insert({int(y), int(x / 8)});
        }
        std::set<std::pair<int, int>> covered;
        int lastY = -1, lastEnd = -1;
        blocks.ForEachRun([&](int y, int first, int end) {
            EXPECT_EQ(first % 8, 0);
            EXPECT_LT(first, end);
            EXPECT_LE(end, 1030);
            // In order, and no two runs touch.
            EXPECT_TRUE(y > lastY || first > lastEnd) << i;
            lastY = y;
            lastEnd = end;
            for (int x = first; x < end; ++x) covered.insert({y, x / 8});
        });
        EXPECT_EQ(covered, expected) << "case " << i;
        EXPECT_EQ(blocks.Any(), !expected.empty());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 1030; x += 3)
                ASSERT_EQ(blocks.Contains(x, y), expected.count({y, x / 8}) > 0) << i;
        const long long first = expected.empty() ? -1
                                                 : expected.begin()->first * 1030LL +
                                                       (long long)expected.begin()->second * 8;
        EXPECT_EQ(blocks.FirstIndex(), first) << i;
        blocks.Clear();
        EXPECT_FALSE(blocks.Any());
        int runs = 0;
        blocks.ForEachRun([&](int, int, int) { ++runs; });
        EXPECT_EQ(runs, 0);
    }
}

TEST(Surface, StartsWhiteAt96Dpi) {
    Surface s(20, 10);
    EXPECT_EQ(s.Width(), 20);
    EXPECT_EQ(s.Height(), 10);
    EXPECT_EQ(s.Image().dotsPerMeterX(), 3780);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(At(s, x, y), kWhite);
}

TEST(Surface, LineIncludesBothEndsAndIsOnePixelWide) {
    Surface s(20, 20);
    s.Line({3, 2}, {3, 15}, Qt::black);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(At(s, x, y), (x == 3 && y >= 2 && y <= 15) ? kBlack : kWhite)
                << x << "," << y;
}

TEST(Surface, TwoPixelPenCoversTheLineAndThePixelBeforeIt) {
    Surface s(20, 20);
    s.SetFillMode(FillMode::Transparent);
    s.SetPenWidth(2);
    s.Rectangle({5, 5}, {14, 14}, Qt::black);
    EXPECT_EQ(At(s, 4, 10), kBlack);
    EXPECT_EQ(At(s, 5, 10), kBlack);
    EXPECT_EQ(At(s, 6, 10), kWhite);
    EXPECT_EQ(At(s, 13, 10), kBlack);
    EXPECT_EQ(At(s, 14, 10), kBlack);
    EXPECT_EQ(At(s, 15, 10), kWhite);
    EXPECT_EQ(At(s, 10, 10), kWhite) << "a transparent rectangle leaves its inside alone";
}

TEST(Surface, CircleCoversThePixelsWithinTheRadiusSymmetrically) {
    Surface s(41, 41);
    s.SetFillColour(Qt::red);
    s.Circle({20, 20}, 10, Qt::black);
    int covered = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            const int dx = x - 20, dy = y - 20;
            const bool inside = dx * dx + dy * dy <= 100;
            const QRgb c = At(s, x, y);
            ASSERT_EQ(c != kWhite, inside) << x << "," << y;
            ASSERT_EQ(c, At(s, 40 - x, y));
            ASSERT_EQ(c, At(s, x, 40 - y));
            ASSERT_EQ(c, At(s, y, x));
            covered += inside;
        }
    EXPECT_EQ(At(s, 20, 20), kRed);
    EXPECT_EQ(At(s, 20, 10), kBlack);
    EXPECT_EQ(At(s, 20, 11), kRed);
    EXPECT_EQ(At(s, 30, 20), kBlack);
    EXPECT_GT(covered, 300);
}

TEST(Surface, TransparentCircleDrawsOnlyTheOutline) {
    Surface s(11, 11);
    s.SetFillMode(FillMode::Transparent);
    s.Circle({5, 5}, 3, Qt::black);
    EXPECT_EQ(At(s, 5, 5), kWhite);
    EXPECT_EQ(At(s, 5, 2), kBlack);
}

TEST(Surface, DrawsOnlyTheColoursItWasGiven) {
    Surface s(120, 40);
    s.SetFontSize(13);
    s.SetTextColour(Qt::black);
    s.SetCurrentPosition({2, 2});
    s.Print(QStringLiteral("8 Ag 15"));
    s.Circle({100, 20}, 10, Qt::black);
    std::set<QRgb> colours;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) colours.insert(At(s, x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{kBlack, kWhite}));
}

TEST(Surface, TextStartsAtTheCurrentPositionAndMovesToTheNextLine) {
    Surface s(100, 60);
    s.SetFontSize(10);
    s.SetCurrentPosition({40, 20});
    s.Print(QStringLiteral("8"));
    int left = 100, top = 60;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            if (At(s, x, y) != kWhite) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    EXPECT_GE(left, 40);
    EXPECT_LE(left, 42);
    EXPECT_GE(top, 20);
    EXPECT_LT(top, 20 + s.TextHeight(QStringLiteral("8")));
    EXPECT_EQ(s.CurrentPosition(), QPoint(0, 20 + s.TextHeight(QStringLiteral("8"))));
}

TEST(Surface, ClearRestoresTheBackgroundAndTheTextPosition) {
    Surface s(10, 10);
    s.Line({0, 0}, {9, 0}, Qt::black);
    s.KeepAsBackground();
    s.Line({0, 5}, {9, 5}, Qt::black);
    s.SetCurrentPosition({4, 4});
    s.Clear();
    EXPECT_EQ(At(s, 3, 0), kBlack);
    EXPECT_EQ(At(s, 3, 5), kWhite);
    EXPECT_EQ(s.CurrentPosition(), QPoint(0, 0));
    s.ReleaseBackground();
    s.Clear();
    EXPECT_EQ(At(s, 3, 0), kWhite);
}

// The disc drawn a run at a time is the one its definition gives pixel by pixel: inside when
// dx² + dy² <= r², the outline where a neighbour beside or above or below is outside; at every
// radius the board's scales use, cut by the picture's edges.
TEST(Surface, CircleIsThePixelsItsDefinitionGives) {
    for (const bool solid : {true, false})
        for (int radius = 0; radius <= 60; ++radius)
            for (const QPoint centre : {QPoint(40, 40), QPoint(3, 77), QPoint(78, -5)}) {
                Surface s(81, 81);
                s.SetFillColour(Qt::red);
                s.SetFillMode(solid ? FillMode::Solid : FillMode::Transparent);
                s.Circle(centre, radius, Qt::black);
                const long r2 = long(radius) * radius;
                const auto inside = [&](long dx, long dy) { return dx * dx + dy * dy <= r2; };
                for (int y = 0; y < 81; ++y)
                    for (int x = 0; x < 81; ++x) {
                        const long dx = x - centre.x(), dy = y - centre.y();
                        QRgb expected = kWhite;
                        if (inside(dx, dy))
                            expected = !inside(dx - 1, dy) || !inside(dx + 1, dy) ||
                                               !inside(dx, dy - 1) || !inside(dx, dy + 1)
                                           ? kBlack
                                           : (solid ? kRed : kWhite);
                        ASSERT_EQ(At(s, x, y), expected)
                            << "radius " << radius << " at " << x << "," << y << " solid " << solid;
                    }
            }
}

// Every pixel a drawing changes over the background lies in a block the surface marks, and a
// clear (which copies back only those blocks) gives the background again, pixel for pixel; the
// image a caller still holds is left as it was.
TEST(Surface, WhatIsDrawnOverTheBackgroundIsMarkedAndClearedBlockByBlock) {
    struct Case {
        const char* what;
        std::function<void(Surface&)> draw;
    };
    const Case cases[] = {
        {"thin line",
         [](Surface& s) {
             s.Line({3, 40}, {150, 41}, Qt::black);
         }},
        {"wide line",
         [](Surface& s) {
             s.SetPenWidth(3);
             s.Line({70, 0}, {71, 99}, Qt::red);
         }},
        {"far line",
         [](Surface& s) {
             s.Line({-100000, 50}, {100000, 51}, Qt::black);
         }},
        {"solid rectangle",
         [](Surface& s) {
             s.SetFillColour(Qt::red);
             s.Rectangle({9, 9}, {63, 20}, Qt::black);
         }},
        {"frame",
         [](Surface& s) {
             s.SetFillMode(FillMode::Transparent);
             s.SetPenWidth(2);
             s.Rectangle({-5, 60}, {200, 98}, Qt::black);
         }},
        {"discs",
         [](Surface& s) {
             s.SetFillColour(Qt::black);
             for (int x = -10; x < 210; x += 37) s.Circle({x, x / 2}, 12, Qt::white);
         }},
        {"texts",
         [](Surface& s) {
             for (int i = 0; i < 3; ++i)  // painted, then from the kept pixels
                 for (const char* t : {"8", "123", "J"}) {
                     s.SetTextColour(i == 1 ? Qt::red : Qt::black);
                     s.SetCurrentPosition({i * 60 - 5, i * 30 + 7});
                     s.Print(QString::fromLatin1(t));
                 }
         }},
        {"translucent text",
         [](Surface& s) {
             s.SetTextColour(QColor(0, 0, 0, 128));
             s.SetCurrentPosition({190, 90});
             s.Print(QStringLiteral("45"));
         }},
    };
    for (const Case& c : cases) {
        Surface s(203, 100);
        s.Line({0, 10}, {202, 10}, Qt::black);
        s.KeepAsBackground();
        const QImage background = s.Image().copy();
        for (int round = 0; round < 2; ++round) {
            c.draw(s);
            const platform::ChangedBlocks* changed = s.ChangedSinceBackground();
            ASSERT_NE(changed, nullptr);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 203; ++x)
                    if (s.Image().pixel(x, y) != background.pixel(x, y)) {
                        ASSERT_TRUE(changed->Contains(x, y)) << c.what << " at " << x << "," << y;
                    }
            const QImage held = s.Image();
            const QImage drawn = held.copy();
            s.Clear();
            EXPECT_EQ(s.Image(), background) << c.what;
            EXPECT_EQ(held, drawn) << c.what;
            EXPECT_FALSE(changed->Any()) << c.what;
        }
    }
}

// What Print draws, painted directly with QPainter: the text at the current position, its
// baseline the font's ascent below it, in the text colour, aliased.
void PaintDirectly(QImage& image, const Surface& s, const QString& text, QPoint at, QColor ink) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(s.Font());
    painter.setPen(ink);
    painter.drawText(QPoint(at.x(), at.y() + QFontMetrics(s.Font(), &image).ascent()), text);
}

TEST(Surface, PrintingATextAgainGivesThePixelsPaintingItGives) {
    // The move numbers and labels of the largest board, printed again and again (from the
    // texts' kept pixels), at places that cut them at every edge, in the board's sizes.
    QStringList texts;
    for (int n = 1; n <= 676; ++n) texts << QString::number(n);
    for (char c = 'A'; c <= 'Z'; ++c) texts << QString(QChar(c));
    texts << QStringLiteral("8 Ag 15");
    const QPoint places[] = {{10, 10}, {11, 7}, {-3, 12}, {30, -4}, {48, 30}, {54, 33}};
    for (const double points : {7.0, 8.0, 9.0, 12.0}) {
        Surface s(60, 40);
        s.SetFontSize(points);
        QImage expected = s.Image().copy();
        for (const QString& text : texts) {
            for (const QPoint at : places) {
                const QColor ink = text.size() % 2 ? Qt::black : Qt::red;
                s.SetTextColour(ink);
                s.SetCurrentPosition(at);
                s.Print(text);
                PaintDirectly(expected, s, text, at, ink);
                ASSERT_EQ(s.Image(), expected) << text.toStdString() << " at " << points;
                ASSERT_EQ(s.CurrentPosition(), QPoint(0, at.y() + s.TextHeight(text)));
            }
            // Every pixel the text changed lies within its bounds.
            Surface one(60, 40);
            one.SetFontSize(points);
            one.SetCurrentPosition({20, 12});
            one.Print(text);
            const QRect bounds = one.TextBounds(text).translated(20, 12);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 60; ++x) {
                    if (At(one, x, y) == kWhite) continue;
                    ASSERT_TRUE(bounds.contains(x, y)) << x << "," << y;
                }
        }
    }
}

TEST(Surface, ATranslucentTextIsPaintedOverWhatIsThere) {
    Surface s(40, 20);
    s.SetFontSize(10);
    s.Line({0, 8}, {39, 8}, Qt::black);
    QImage expected = s.Image().copy();
    const QColor ink(255, 0, 0, 128);
    s.SetTextColour(ink);
    s.SetCurrentPosition({2, 2});
    s.Print(QStringLiteral("88"));
    PaintDirectly(expected, s, QStringLiteral("88"), {2, 2}, ink);
    EXPECT_EQ(s.Image(), expected);
}

TEST(Surface, ClearKeepsNoCopyTheCallerStillHolds) {
    Surface s(10, 10);
    s.Line({0, 0}, {9, 0}, Qt::black);
    s.KeepAsBackground();
    s.Clear();
    s.Line({0, 5}, {9, 5}, Qt::black);
    const QImage held = s.Image();
    s.Clear();
    EXPECT_EQ(held.pixel(3, 5) & 0xFFFFFF, kBlack);
    EXPECT_EQ(At(s, 3, 5), kWhite);
    EXPECT_EQ(At(s, 3, 0), kBlack);
}

TEST(Surface, DrawingFarOutsideIsClippedWithoutHarm) {
    Surface s(10, 10);
    s.Circle({-1000000, 5}, 10, Qt::black);
    s.Circle({5, 2000000000}, 10, Qt::black);
    s.Line({-5, 5}, {14, 5}, Qt::black);
    EXPECT_EQ(At(s, 0, 5), kBlack);
    EXPECT_EQ(At(s, 9, 5), kBlack);
}

}  // namespace
