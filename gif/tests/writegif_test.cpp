// The GIF writer on its own: exact bytes for small pictures, the table-full case, agreement of
// all string tables with a plain reference coder, and the statuses.
#include "writegif.h"
#include "gif_test_support.h"
#include "writegif_dictionaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using giftest::Bytes;
using giftest::Code;
using giftest::Picture;
using giftest::VectorOutput;

namespace {

// Feeds the picture's pixels row by row, or in pieces of the given sizes (cycled).
struct PictureSource {
    const Picture& picture;
    std::vector<int> pieces;
    std::size_t pos = 0;
    std::size_t piece = 0;

    int operator()(std::span<std::uint8_t> row) {
        std::size_t n = pieces.empty() ? static_cast<std::size_t>(picture.width)
                                       : static_cast<std::size_t>(pieces[piece++ % pieces.size()]);
        n = std::min({n, row.size(), picture.pixels.size() - pos});
        std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(pos), n, row.begin());
        pos += n;
        return static_cast<int>(n);
    }
};

Bytes PaletteBytes(const Picture& p) {
    Bytes out;
    for (const auto& c : p.palette) out.insert(out.end(), {c.r, c.g, c.b});
    return out;
}

Bytes Write(const Picture& p, gif::StringTable table = gif::StringTable::kAutomatic,
            std::vector<int> pieces = {}, gif::Transparency transparency = {},
            int* status = nullptr) {
    VectorOutput out;
    const Bytes palette = PaletteBytes(p);
    std::vector<std::uint8_t> row(2048);
    PictureSource source{p, std::move(pieces)};
    const int result = gif::writegifWithTable(table, out,
                                              {.width = p.width,
                                               .height = p.height,
                                               .bits = p.bits,
                                               .palette = palette,
                                               .transparency = transparency},
                                              row, std::ref(source));
    if (status)
        *status = result;
    else
        EXPECT_EQ(result, gif::kDone);
    return out.bytes;
}

Picture Uniform(int width, int height, int bits, std::uint8_t value = 0) {
    Picture p = giftest::RandomPicture(width, height, bits, 1);
    std::fill(p.pixels.begin(), p.pixels.end(), value);
    return p;
}

Bytes Tail(const Bytes& bytes, std::size_t from) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
}

const gif::StringTable kTables[] = {gif::StringTable::kAutomatic,
                                    gif::StringTable::kTwoColours,
                                    gif::StringTable::kColumns,
                                    gif::StringTable::kDirect,
                                    gif::StringTable::kMultiplicativeHash,
                                    gif::StringTable::kPrimeHash,
                                    gif::StringTable::kWindow};

TEST(WriteGif, TwoByTwoSixteenColoursOfColourZero) {
    const Picture p = Uniform(2, 2, 4);
    const Bytes gif = Write(p);
    // Codes 16, 0, 18, 0, 17, each 5 bits wide.
    const Bytes header = {'G', 'I', 'F', '8', '7', 'a', 2, 0, 2, 0, 0xB3, 0, 0};
    ASSERT_EQ(gif.size(), 13u + 48 + 10 + 1 + 5 + 1 + 1);
    EXPECT_EQ(Bytes(gif.begin(), gif.begin() + 13), header);
    EXPECT_EQ(Bytes(gif.begin() + 61, gif.begin() + 71),
              (Bytes{0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0x03}));
    EXPECT_EQ(Tail(gif, 71), (Bytes{0x04, 0x04, 0x10, 0x48, 0x10, 0x01, 0x00, 0x3B}));
}

TEST(WriteGif, FiveByOneTwoColoursEndCodeKeepsThreeBits) {
    const Picture p = Uniform(5, 1, 1);
    const Bytes gif = Write(p);
    EXPECT_EQ(gif[10], 0x80);
    ASSERT_EQ(gif.size(), 13u + 6 + 10 + 1 + 3 + 1 + 1);
    EXPECT_EQ(gif[28], 0x00);  // packed byte of the image descriptor: bits - 1
    EXPECT_EQ(Tail(gif, 29), (Bytes{0x02, 0x02, 0x84, 0x5D, 0x00, 0x3B}));
}

TEST(WriteGif, EightBitsHeaderAndFirstCodes) {
    const Picture p = Uniform(3, 1, 8, 7);
    const Bytes gif = Write(p);
    EXPECT_EQ(gif[10], 0xF7);
    EXPECT_EQ(gif[13 + 768 + 9], 0x07);
    EXPECT_EQ(gif[13 + 768 + 10], 8);  // code size
    // Clear 256, then 7, 7, 7 as codes 7, 7 ... packed 9 bits wide: reference agrees.
    const std::vector<Code> codes = giftest::ReferenceCodes(p.pixels, 8);
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes.front(), (Code{256, 9}));
    EXPECT_EQ(codes.back(), (Code{257, 9}));
    EXPECT_EQ(gif, giftest::ReferenceGif(p));
}

TEST(WriteGif, TransparentColourMakesGif89aWithControlExtension) {
    const Picture p = Uniform(2, 2, 4);
    const Bytes gif = Write(p, gif::StringTable::kAutomatic, {}, gif::Transparency{1, 44});
    EXPECT_EQ(Bytes(gif.begin(), gif.begin() + 6), (Bytes{'G', 'I', 'F', '8', '9', 'a'}));
    EXPECT_EQ(Bytes(gif.begin() + 61, gif.begin() + 69),
              (Bytes{0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 44, 0x00}));
    EXPECT_EQ(gif, giftest::ReferenceGif(p, 44));

    // A transparent index without the transparent flag changes nothing.
    EXPECT_EQ(Write(p, gif::StringTable::kAutomatic, {}, gif::Transparency{0, 44}), Write(p));
}

// The reference coder's view of the table-full case, and the writer's bytes for it.
TEST(WriteGif, TableFullSendsPrefixAndClearTwelveBitsWide) {
    for (int bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        // Random pixels give many short strings, so the table fills within the picture.
        const Picture p = giftest::RandomPicture(2048, bits == 1 ? 64 : 8, bits, 77);
        const std::vector<Code> codes = giftest::ReferenceCodes(p.pixels, bits);
        const unsigned clear = bits == 1 ? 4u : 1u << bits;
        const unsigned firstWidth = (bits == 1 ? 2u : static_cast<unsigned>(bits)) + 1;
        // The first clear after the opening one.
        const auto second = std::find_if(codes.begin() + 1, codes.end(),
                                         [&](const Code& c) { return c.value == clear; });
        ASSERT_NE(second, codes.end());
        const auto index = second - codes.begin();
        // Data codes given out: from clear + 2 up to 4094, each code except the first of the
        // run adds one; so exactly 4094 - (clear + 2) + 1 additions precede the clear.
        EXPECT_EQ(index - 1 - 1, 4094 - static_cast<long>(clear + 2) + 1);
        EXPECT_EQ(second[-1].width, 12u);  // the prefix
        EXPECT_EQ(second->width, 12u);     // the clear
        EXPECT_EQ(second[1].width, firstWidth);
        for (gif::StringTable table : kTables) EXPECT_EQ(Write(p, table), giftest::ReferenceGif(p));
    }
}

// The table filling at the last pixel the row source delivered: the clear comes with the
// first pixel of the next delivery.
TEST(WriteGif, TableFullAtEndOfDelivery) {
    const Picture p = giftest::RandomPicture(2048, 4, 8, 5);
    // Find the pixel at which code 4094 is given out by coding growing prefixes.
    const std::vector<Code> all = giftest::ReferenceCodes(p.pixels, 8);
    std::size_t lo = 1, hi = p.pixels.size();
    const auto clears = [](const std::vector<Code>& codes) {
        return std::count_if(codes.begin(), codes.end(),
                             [](const Code& c) { return c.value == 256; });
    };
    ASSERT_GE(clears(all), 2);
    // The smallest n whose coding ends with next free code 4095: the first n where the coding of
    // n + 1 pixels holds a second clear.
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        std::vector<std::uint8_t> part(p.pixels.begin(),
                                       p.pixels.begin() + static_cast<std::ptrdiff_t>(mid + 1));
        if (clears(giftest::ReferenceCodes(part, 8)) >= 2)
            hi = mid;
        else
            lo = mid + 1;
    }
    const int n = static_cast<int>(lo);
    ASSERT_GT(n, 2048);
    for (gif::StringTable table : kTables) {
        // Deliver the first n pixels in two pieces, the second ending exactly at pixel n.
        EXPECT_EQ(Write(p, table, {2048, n - 2048, 2048, 2048, 2048}), giftest::ReferenceGif(p));
    }
}

TEST(WriteGif, AllTablesAgreeWithReference) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 40; ++round) {
        const int bits = 1 + static_cast<int>(rng() % 8);
        const int width = 1 + static_cast<int>(rng() % 700);
        const int height = 1 + static_cast<int>(rng() % 40);
        const bool runs = rng() % 2 == 0;
        SCOPED_TRACE(testing::Message()
                     << bits << " bits " << width << " x " << height << " runs " << runs);
        const Picture p = giftest::RandomPicture(width, height, bits, rng(), runs);
        const Bytes expected = giftest::ReferenceGif(p);
        for (gif::StringTable table : kTables)
            ASSERT_EQ(Write(p, table, {1 + static_cast<int>(rng() % 1000)}), expected);
    }
}

// Few colours at 8 bits make long strings whose codes share the window table's entries (codes
// 512 apart with a child of the same colour), so that many strings go to its hash, which then
// probes far; every table must still give the reference's codes.
TEST(WriteGif, EightBitsWithFewColoursAgreeWithReference) {
    for (const int colours : {2, 3, 5, 40}) {
        SCOPED_TRACE(colours);
        Picture p = giftest::RandomPicture(1024, 48, 8, static_cast<std::uint32_t>(colours));
        std::mt19937 rng(static_cast<std::uint32_t>(colours));
        for (auto& v : p.pixels)
            v = static_cast<std::uint8_t>(7 * (rng() % static_cast<unsigned>(colours)));
        const Bytes expected = giftest::ReferenceGif(p);
        for (gif::StringTable table : kTables) ASSERT_EQ(Write(p, table, {1000, 24}), expected);
    }
}

TEST(WriteGif, PixelValuesAreMaskedToTheColourDepth) {
    Picture p = giftest::RandomPicture(40, 3, 4, 9);
    Picture high = p;
    for (auto& v : high.pixels) v = static_cast<std::uint8_t>(v | 0xA0);
    for (gif::StringTable table : kTables) EXPECT_EQ(Write(high, table), Write(p, table));
}

TEST(WriteGif, Statuses) {
    const Picture p = Uniform(4, 4, 4);
    const Bytes palette = PaletteBytes(p);
    std::vector<std::uint8_t> row(2048);
    PictureSource source{p, {}};
    for (int bits : {0, 9, -1}) {
        VectorOutput out;
        EXPECT_EQ(gif::writegif(out, {.width = 4, .height = 4, .bits = bits, .palette = palette},
                                row, std::ref(source)),
                  gif::kBadBits);
        EXPECT_TRUE(out.bytes.empty());
    }
    {
        VectorOutput out;
        EXPECT_EQ(gif::writegif(out, {.width = 4, .height = 0, .bits = 4, .palette = palette}, row,
                                std::ref(source)),
                  gif::kBadSize);
        EXPECT_EQ(gif::writegif(out, {.width = 70000, .height = 4, .bits = 4, .palette = palette},
                                row, std::ref(source)),
                  gif::kBadSize);
        EXPECT_EQ(gif::writegif(out, {.width = 4, .height = 4, .bits = 8, .palette = palette}, row,
                                std::ref(source)),
                  gif::kBadSize);
        std::vector<std::uint8_t> shortRow(3);
        EXPECT_EQ(gif::writegif(out, {.width = 4, .height = 4, .bits = 4, .palette = palette},
                                shortRow, std::ref(source)),
                  gif::kBadSize);
        EXPECT_TRUE(out.bytes.empty());
    }
    {
        // A failing row source: the stream stops after the completed data blocks.
        VectorOutput out;
        int calls = 0;
        const gif::RowSource failing = [&](std::span<std::uint8_t> r) {
            if (++calls > 2) return 0;
            std::fill(r.begin(), r.begin() + 4, std::uint8_t{1});
            return 4;
        };
        EXPECT_EQ(gif::writegif(out, {.width = 4, .height = 4, .bits = 4, .palette = palette}, row,
                                failing),
                  gif::kRowSourceFailed);
        EXPECT_EQ(out.bytes.size(), 13u + 48 + 10 + 1);
    }
    {
        // Writes that fail, at every point of a larger stream.
        const Picture big = giftest::RandomPicture(600, 200, 8, 3);
        const Bytes whole = Write(big);
        for (long limit : {0L, 5L, 13L + 768 + 3, 17000L, static_cast<long>(whole.size()) - 1}) {
            VectorOutput out;
            out.FailAfter(limit);
            const Bytes bigPalette = PaletteBytes(big);
            PictureSource s{big, {}};
            EXPECT_EQ(
                gif::writegif(
                    out,
                    {.width = big.width, .height = big.height, .bits = 8, .palette = bigPalette},
                    row, std::ref(s)),
                gif::kWriteFailed)
                << limit;
        }
    }
}

TEST(WriteGif, RowSourceMayDeliverMoreThanNeeded) {
    // Only width x height pixels are coded even if the last delivery holds more.
    const Picture p = giftest::RandomPicture(10, 3, 4, 21);
    Picture longer = p;
    longer.pixels.resize(100, 3);
    VectorOutput out;
    const Bytes palette = PaletteBytes(p);
    std::vector<std::uint8_t> row(2048);
    PictureSource source{longer, {7, 64}};
    ASSERT_EQ(gif::writegif(out, {.width = 10, .height = 3, .bits = 4, .palette = palette}, row,
                            std::ref(source)),
              gif::kDone);
    EXPECT_EQ(out.bytes, giftest::ReferenceGif(p));
}

}  // namespace
