#include "output/bitmap.h"

#include "board/drawing.h"
#include "platform/picture_box.h"
#include "testsupport/board_drawing.h"
#include "testsupport/pillow.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using output::EncodeBitmap16;
using output::NearestPaletteIndex;
using output::RowStride;

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// The picture with every pixel replaced by the palette colour it is stored as.
QImage Reduced(const QImage& picture) {
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, output::kBitmapPalette[NearestPaletteIndex(out.pixel(x, y))]);
    return out;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(BitmapLayout, BoardSizedFileHasTheFixedHeaderAndPalette) {
    const QByteArray file = EncodeBitmap16(381, 381, QImage());
    ASSERT_EQ(file.size(), 73270);
    EXPECT_EQ(file.left(14).toHex(' '), Hex("424D361E0100000000007600 0000").toHex(' '));
    EXPECT_EQ(file.mid(14, 40).toHex(' '), Hex("280000007D0100007D0100000100040000000000C01D0100"
                                               "00000000000000000000000000000000")
                                               .toHex(' '));
    EXPECT_EQ(file.mid(54, 64).toHex(' '),
              Hex("00000000 00008000 00800000 00808000 80000000 80008000 80800000 C0C0C000"
                  "80808000 0000FF00 00FF0000 00FFFF00 FF000000 FF00FF00 FFFF0000 FFFFFF00")
                  .toHex(' '));
}

TEST(BitmapLayout, StrideIsTheSmallestMultipleOfFourBytesForTheRow) {
    struct Case {
        int width;
        int stride;
    };
    for (const Case c : {Case{1, 4}, Case{8, 4}, Case{9, 8}, Case{381, 192}}) {
        EXPECT_EQ(RowStride(c.width), c.stride) << c.width;
        EXPECT_EQ(EncodeBitmap16(c.width, 3, QImage()).size(), 118 + 3 * c.stride) << c.width;
    }
    // The half-pixel formula (width / 2 + 3, rounded half to even, down to a multiple of 4)
    // gives the same for every width.
    for (int w = 1; w <= 5000; ++w) ASSERT_EQ(RowStride(w), std::lrint(w / 2.0 + 3) / 4 * 4) << w;
}

TEST(BitmapLayout, RowsGoBottomFirstAndEvenPixelsInTheHighNibble) {
    // Three columns (odd width): red, green, blue over a row of black, white, grey.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(2, 0, qRgb(0, 0, 255));
    picture.setPixel(0, 1, qRgb(0, 0, 0));
    picture.setPixel(1, 1, qRgb(255, 255, 255));
    picture.setPixel(2, 1, qRgb(128, 128, 128));
    const QByteArray file = EncodeBitmap16(3, 2, picture);
    ASSERT_EQ(file.size(), 118 + 2 * 4);
    EXPECT_EQ(file.mid(118, 4).toHex(), QByteArray("0f800000"));  // bottom row first
    EXPECT_EQ(file.mid(122, 4).toHex(), QByteArray("9ac00000"));  // last pixel: high nibble
}

TEST(BitmapLayout, ColoursGoToTheNearestPaletteEntryTiesToTheLowerIndex) {
    struct Case {
        QRgb colour;
        int index;
    };
    for (const Case c :
         {Case{qRgb(0, 0, 0), 0}, Case{qRgb(255, 255, 255), 15}, Case{qRgb(3, 2, 1), 0},
          Case{qRgb(250, 251, 252), 15}, Case{qRgb(100, 0, 0), 1}, Case{qRgb(0, 0, 200), 12},
          Case{qRgb(64, 0, 0), 0},       // as near to black as to dark red
          Case{qRgb(160, 160, 160), 7},  // as near to light grey as to grey
          Case{qRgb(200, 200, 200), 7}, Case{qRgb(110, 120, 130), 8}, Case{qRgb(255, 255, 10), 11},
          Case{qRgb(0, 130, 126), 6}}) {
        EXPECT_EQ(NearestPaletteIndex(c.colour), c.index) << std::hex << c.colour;
    }
}

TEST(BitmapLayout, SizesWithoutPixelsOrBeyondTheFileFieldsAreErrors) {
    EXPECT_THROW(EncodeBitmap16(0, 381, QImage()), std::invalid_argument);
    EXPECT_THROW(EncodeBitmap16(381, 0, QImage()), std::invalid_argument);
    EXPECT_THROW(EncodeBitmap16(1 << 20, 1 << 20, QImage()), std::overflow_error);
    EXPECT_THROW(EncodeBitmap16(std::int64_t(1) << 32, 1, QImage()), std::overflow_error);
}

class SaveBoard : public ::testing::Test {
protected:
    QTemporaryDir dir;
    platform::PictureBox box{381, 381};
    QString path;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("PICTMP77.BMP"));
        testsupport::DrawEmptyBoard(box.surface());
    }
};

TEST_F(SaveBoard, PillowReadsTheBoardWithItsStonesAsDrawn) {
    // Stones and numbers drawn after the empty board became the background are in the file.
    const QString moves[] = {QStringLiteral("H8"), QStringLiteral("I9"), QStringLiteral("G7"),
                             QStringLiteral("A1"), QStringLiteral("O15")};
    const std::int16_t last = 4;
    testsupport::DrawMovesUpTo(box.surface(), moves, last);
    const QImage drawn = box.surface().Image();
    ASSERT_NE(drawn, box.surface().Background());

    ASSERT_EQ(output::SaveBoardBitmap(box.surface(), path), 0);
    const output::testing::Decoded d = output::testing::DecodeWithPillow(path);
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.format, QStringLiteral("BMP"));
    EXPECT_EQ(d.mode, QStringLiteral("P"));
    EXPECT_EQ(d.image.size(), QSize(381, 381));
    EXPECT_EQ(d.image, Reduced(drawn));
    // The board is drawn in black and white only, so nothing was changed by the reduction.
    EXPECT_EQ(d.image, drawn.convertToFormat(QImage::Format_RGB32));
    // The first row in the file is the picture's bottom row, below the column letters.
    const QByteArray file = ReadAll(path);
    EXPECT_EQ(file.mid(118, 192), EncodeBitmap16(381, 1, drawn.copy(0, 380, 381, 1)).mid(118));
}

TEST_F(SaveBoard, ColoursOffThePaletteAreStoredAsTheirNearestEntry) {
    platform::Surface& s = box.surface();
    s.SetFillColour(QColor(200, 60, 50));
    s.Rectangle(QPoint(40, 40), QPoint(80, 80), QColor(20, 20, 140));
    ASSERT_EQ(output::SaveBoardBitmap(s, path), 0);
    const output::testing::Decoded d = output::testing::DecodeWithPillow(path);
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.image, Reduced(s.Image()));
    EXPECT_EQ(d.image.pixel(60, 60) & RGB_MASK, qRgb(255, 0, 0) & RGB_MASK);
    EXPECT_EQ(d.image.pixel(40, 60) & RGB_MASK, qRgb(0, 0, 128) & RGB_MASK);
}

TEST_F(SaveBoard, WritingAgainLeavesExactlyTheNewFile) {
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(200000, 'x'));
    }
    ASSERT_EQ(output::SaveBoardBitmap(box.surface(), path), 0);
    ASSERT_EQ(output::SaveBoardBitmap(box.surface(), path), 0);
    const QByteArray file = ReadAll(path);
    EXPECT_EQ(file.size(), 73270);
    EXPECT_EQ(file, EncodeBitmap16(381, 381, box.surface().Image()));
}

TEST_F(SaveBoard, WidthAndHeightFieldsComeFromTheBackgroundPicture) {
    platform::Surface wide(500, 400);
    wide.SetFillColour(Qt::black);
    wide.Rectangle(QPoint(0, 0), QPoint(499, 399), Qt::black);
    wide.KeepAsBackground();
    ASSERT_EQ(output::SaveBoardBitmap(wide, path), 0);
    const QByteArray file = ReadAll(path);
    EXPECT_EQ(file.size(), 118 + 252 * 400);
    EXPECT_EQ(file.mid(18, 8).toHex(), QByteArray("f401000090010000"));
}

TEST_F(SaveBoard, AnUnopenablePathGivesAnErrorCodeAndWritesNothing) {
    const QString missing = dir.filePath(QStringLiteral("no/such/dir/PICTMP77.BMP"));
    EXPECT_NE(output::SaveBoardBitmap(box.surface(), missing), 0);
    EXPECT_FALSE(QFile::exists(missing));
    // A directory in the way is not deleted, and cannot be opened as the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.bmp")));
    EXPECT_NE(output::SaveBoardBitmap(box.surface(), dir.filePath(QStringLiteral("taken.bmp"))), 0);
}

TEST_F(SaveBoard, NoBackgroundPictureIsAnErrorBeforeTheFileIsTouched) {
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("keep");
    }
    box.surface().ReleaseBackground();
    EXPECT_THROW(output::SaveBoardBitmap(box.surface(), path), std::invalid_argument);
    EXPECT_EQ(ReadAll(path), QByteArray("keep"));
}

}  // namespace
