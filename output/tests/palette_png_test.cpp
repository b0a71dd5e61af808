// The palette PNG writer: readers decode the picture's exact colours, at the bit depth its
// colours need, for every width a row's packing can end at.
#include "output/palette_png.h"
#include "testsupport/pillow.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A width x height picture of `colours` colours: pixel i has colour i % colours (so every
// colour appears once the picture has that many pixels), no two of them alike.
QImage Picture(int width, int height, int colours) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int i = (y * width + x) % colours;
            image.setPixel(x, y, qRgb(i % 256, (i * 91 + 17) % 256, 100 * (i / 256)));
        }
    return image;
}

std::uint32_t BigEndian(const QByteArray& bytes, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

TEST(PalettePng, ReadersDecodeTheSameColoursAtTheFewestBits) {
    struct Case {
        int colours;
        int bits;
    };
    const Case cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}, {17, 8}, {256, 8}};
    for (const Case& c : cases)
        for (const int width : {1, 2, 3, 5, 7, 8, 9, 17, 381}) {
            const int height = std::max(3, (c.colours + width - 1) / width);
            const QImage image = Picture(width, height, c.colours);
            const auto png = output::EncodePalettePng(image);
            ASSERT_TRUE(png) << c.colours << " colours, " << width << " wide";
            ASSERT_TRUE(png->startsWith("\x89PNG\r\n\x1a\n"));
            EXPECT_EQ(BigEndian(*png, 16), std::uint32_t(width));
            EXPECT_EQ(BigEndian(*png, 20), std::uint32_t(height));
            EXPECT_EQ(int(png->at(24)), c.bits) << c.colours << " colours";
            EXPECT_EQ(int(png->at(25)), 3) << "a colour table";
            // libpng (through Qt) reads it back pixel for pixel.
            const QImage read = QImage::fromData(*png, "PNG");
            ASSERT_FALSE(read.isNull());
            EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image)
                << c.colours << " colours, " << width << " wide";
        }
}

TEST(PalettePng, PillowReadsAPaletteOfTheSamePixelsAt96Dpi) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const int colours : {2, 3, 16, 200}) {
        QImage image = Picture(381, 23, colours);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        const auto png = output::EncodePalettePng(image);
        ASSERT_TRUE(png);
        const QString path = dir.filePath(QStringLiteral("%1.png").arg(colours));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*png);
        file.close();
        const output::testing::Decoded d = output::testing::DecodeWithPillow(path);
        ASSERT_TRUE(d.ok) << d.error.toStdString();
        EXPECT_EQ(d.format, QStringLiteral("PNG"));
        EXPECT_EQ(d.mode, QStringLiteral("P"));
        EXPECT_EQ(d.paletteColours, colours);
        EXPECT_EQ(d.image, image) << colours << " colours";
        const qsizetype phys = png->indexOf("pHYs");
        ASSERT_GT(phys, 0);
        EXPECT_EQ(BigEndian(*png, phys + 4), 3780u);
        EXPECT_EQ(BigEndian(*png, phys + 8), 3780u);
        EXPECT_EQ(int(png->at(phys + 12)), 1) << "dots per metre";
    }
}

// Runs of one colour, 1 to 40 pixels long, as a board's picture has; colour k joins only after
// k / colours of the rows, so most rows are packed before the last colours (and wider indices)
// come, and the colours' values are in no order of their own.
QImage Runs(int width, int height, int colours) {
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    for (int y = 0; y < height; ++y) {
        const int seen = std::max(1, (y + 1) * colours / height);
        for (int x = 0; x < width;) {
            const int k = y == height - 1 && x == 0 ? colours - 1 : int(next() % unsigned(seen));
            const QRgb c = qRgb((k * 151 + 40) % 256, (k * 71) % 256, 255 - k % 256);
            for (int n = int(next() % 40) + 1; n > 0 && x < width; --n, ++x)
                image.setPixel(x, y, c);
        }
    }
    return image;
}

TEST(PalettePng, TheColourTableListsTheColoursInTheOrderTheyFirstAppear) {
    for (const int colours : {2, 3, 4, 5, 16, 17, 200})
        for (const int width : {1, 7, 13, 381}) {
            const QImage image = Runs(width, 60, colours);
            QByteArray firstSeen;
            std::vector<QRgb> seen;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = image.pixel(x, y);
                    if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
                    seen.push_back(c);
                    firstSeen.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
                }
            const auto png = output::EncodePalettePng(image);
            ASSERT_TRUE(png) << colours << " colours, " << width << " wide";
            const qsizetype plte = png->indexOf("PLTE");
            ASSERT_GT(plte, 4);
            EXPECT_EQ(png->mid(plte + 4, BigEndian(*png, plte - 4)), firstSeen)
                << colours << " colours, " << width << " wide";
            const std::size_t n = seen.size();  // fewer than `colours` in a narrow picture
            EXPECT_EQ(int(png->at(24)), n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8);
            const QImage read = QImage::fromData(*png, "PNG");
            EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image)
                << colours << " colours, " << width << " wide";
        }
}

// A picture known to be a background but in some blocks gives the same file as the picture read
// whole: the background's packing with the blocks packed again, or, where that would change the
// colour table (a new colour, a change before a colour first appears), the whole picture read.
TEST(PalettePng, APictureOverAKnownBackgroundGivesTheSameBytes) {
    struct Case {
        const char* what;
        int colours;  // of the background
        QRect block;  // drawn over it
        QRgb colour;  // in this colour
    };
    const Case cases[] = {
        {"two colours, stones of both", 2, {40, 20, 30, 30}, 0},
        {"a new colour", 2, {40, 20, 30, 30}, qRgb(1, 2, 3)},
        {"before the last colour first appears", 2, {0, 0, 3, 1}, 0},
        {"the right edge", 3, {370, 30, 11, 40}, 0},
        {"four colours", 4, {8, 50, 200, 3}, 0},
        {"sixteen colours", 16, {100, 9, 100, 100}, 0},
        {"two hundred colours", 200, {0, 40, 381, 2}, 0},
    };
    for (const Case& c : cases) {
        // The background: its colours in runs, the first appearance of each in the first rows.
        QImage background = Picture(381, 120, c.colours);
        for (int y = 2; y < 120; ++y)
            for (int x = 0; x < 381; ++x) background.setPixel(x, y, background.pixel(x % 7, 0));
        QImage image = background.copy();
        platform::ChangedBlocks changed;
        changed.Reset(381, 120);
        const QRgb colour = c.colour ? c.colour : background.pixel(1, 0);
        for (int y = c.block.top(); y <= c.block.bottom(); ++y)
            for (int x = c.block.left(); x <= c.block.right(); ++x)
                if ((x + y) % 3) image.setPixel(x, y, colour);
        changed.Mark(c.block);
        const output::KnownBackground known{background, changed};
        for (int round = 0; round < 2; ++round) {  // the background packed, then kept
            const auto over = output::EncodePalettePng(image, &known);
            const auto whole = output::EncodePalettePng(image);
            ASSERT_TRUE(over && whole) << c.what;
            EXPECT_EQ(*over, *whole) << c.what;
        }
    }
}

TEST(PalettePng, MoreThan256ColoursOrNoPixelsGiveNothing) {
    EXPECT_FALSE(output::EncodePalettePng(Picture(20, 20, 257)));
    EXPECT_FALSE(output::EncodePalettePng(QImage()));
    // Alpha is dropped: a translucent colour is its opaque self.
    QImage argb(4, 4, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 40));
    const auto png = output::EncodePalettePng(argb);
    ASSERT_TRUE(png);
    EXPECT_EQ(QImage::fromData(*png, "PNG").pixel(1, 1), qRgb(10, 20, 30));
}

}  // namespace
