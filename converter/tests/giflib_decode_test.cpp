// Bitmaps of 1, 4 and 8 bits with odd widths, converted by the real program and decoded by
// giflib's decoder (DGifSlurp): the pixels, the colour table and the transparent colour must
// come back exactly.
#include "test_support.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

using b2gtest::BmpLayout;
using b2gtest::Bytes;
using b2gtest::Picture;

namespace {

struct Decoded {
    int width = 0, height = 0;
    std::vector<b2gtest::Rgb> colours;
    Bytes pixels;
    int transparent = -1;
};

Decoded DecodeWithGiflib(const std::string& path) {
    int error = 0;
    GifFileType* file = DGifOpenFileName(path.c_str(), &error);
    if (!file) {
        ADD_FAILURE() << "DGifOpenFileName: " << GifErrorString(error);
        return {};
    }
    Decoded d;
    if (DGifSlurp(file) != GIF_OK) {
        ADD_FAILURE() << "DGifSlurp: " << GifErrorString(file->Error);
    } else if (file->ImageCount != 1) {
        ADD_FAILURE() << "images: " << file->ImageCount;
    } else {
        const SavedImage& image = file->SavedImages[0];
        d.width = image.ImageDesc.Width;
        d.height = image.ImageDesc.Height;
        const ColorMapObject* map = file->SColorMap;
        for (int i = 0; map && i < map->ColorCount; ++i)
            d.colours.push_back(
                b2gtest::Rgb{map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
        d.pixels.assign(image.RasterBits,
                        image.RasterBits + static_cast<std::size_t>(d.width) * d.height);
        GraphicsControlBlock gcb;
        if (DGifSavedExtensionToGCB(file, 0, &gcb) == GIF_OK) d.transparent = gcb.TransparentColor;
    }
    DGifCloseFile(file, &error);
    return d;
}

void ExpectDecodesTo(const std::string& gifPath, const Picture& p, int transparent = -1) {
    const Decoded d = DecodeWithGiflib(gifPath);
    ASSERT_EQ(d.width, p.width);
    ASSERT_EQ(d.height, p.height);
    ASSERT_EQ(d.colours.size(), p.palette.size());
    for (std::size_t i = 0; i < p.palette.size(); ++i) {
        EXPECT_EQ(d.colours[i].r, p.palette[i].r);
        EXPECT_EQ(d.colours[i].g, p.palette[i].g);
        EXPECT_EQ(d.colours[i].b, p.palette[i].b);
    }
    EXPECT_TRUE(d.pixels == p.pixels) << "pixels differ";
    EXPECT_EQ(d.transparent, transparent);
}

TEST(GiflibDecodes, OddWidthsAtEveryDepth) {
    b2gtest::TempDir dir;
    std::uint32_t seed = 1;
    for (int bits : {1, 4, 8})
        for (int width : {1, 3, 7, 9, 33, 2047, 2048})
            for (bool runs : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << bits << " bits, width " << width << (runs ? ", runs" : ""));
                const int height = width > 100 ? 9 : 13;
                const Picture p = b2gtest::RandomPicture(width, height, bits, ++seed, runs);
                BmpLayout layout;
                layout.padding = 0xA5;  // junk in the row padding must not show
                b2gtest::WriteFile(dir / "in.bmp", b2gtest::MakeBmp(p, layout));
                const auto r = b2gtest::RunB2g(dir.path(), {"in.bmp", "out.gif"});
                ASSERT_EQ(r.exitStatus, 0) << r.output;
                ExpectDecodesTo(dir / "out.gif", p);
            }
}

TEST(GiflibDecodes, TablesThatFillUpTopDownRowsAndTransparency) {
    b2gtest::TempDir dir;
    // Random 8-bit pixels fill the string table every few thousand pixels.
    const Picture noisy = b2gtest::RandomPicture(2048, 40, 8, 99);
    BmpLayout topDown;
    topDown.topDown = true;
    topDown.headerSize = 124;
    b2gtest::WriteFile(dir / "noisy.bmp", b2gtest::MakeBmp(noisy, topDown));
    auto r = b2gtest::RunB2g(dir.path(), {"noisy", "-t200"});
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    ExpectDecodesTo(dir / "noisy.gif", noisy, 200);
    const Bytes noisyGif = b2gtest::ReadFile(dir / "noisy.gif");
    EXPECT_EQ(std::string(noisyGif.begin(), noisyGif.begin() + 6), "GIF89a");

    const Picture tall = b2gtest::RandomPicture(1000, 600, 1, 98, true);
    b2gtest::WriteFile(dir / "tall.bmp", b2gtest::MakeBmp(tall));
    r = b2gtest::RunB2g(dir.path(), {"tall"});
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    ExpectDecodesTo(dir / "tall.gif", tall);
}

}  // namespace
