// libFuzzer target. With the first byte's top bit clear: the other bytes as a bitmap file through
// header checks, palette, row reading and the GIF writer, the first byte picking an option text;
// a successful conversion must decode back (with a small LZW decoder here) to the rows read from
// the file. With it set: the bytes as pixels straight into writegif (FuzzWriter).
#include "bitmap_reader.h"
#include "gif_test_support.h"
#include "writegif.h"
#include "writegif_dictionaries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

using giftest::VectorOutput;

// Decodes the image data of a GIF as this writer lays it out; returns false on any fault.
bool DecodeImage(const std::vector<std::uint8_t>& gif, std::vector<std::uint8_t>& pixels,
                 int& width, int& height) {
    if (gif.size() < 13) return false;
    width = gif[6] | gif[7] << 8;
    height = gif[8] | gif[9] << 8;
    const int bits = (gif[10] & 7) + 1;
    std::size_t pos = 13 + (std::size_t{3} << bits);
    if (pos < gif.size() && gif[pos] == 0x21) pos += 8;
    pos += 10;
    if (pos >= gif.size()) return false;
    const unsigned initial = gif[pos++];
    std::vector<std::uint8_t> data;
    while (pos < gif.size() && gif[pos] != 0) {
        const std::size_t n = gif[pos++];
        if (pos + n > gif.size()) return false;
        data.insert(data.end(), gif.begin() + static_cast<long>(pos),
                    gif.begin() + static_cast<long>(pos + n));
        pos += n;
    }
    const unsigned clear = 1u << initial, end = clear + 1;
    std::vector<std::vector<std::uint8_t>> table;
    auto reset = [&] {
        table.assign(clear + 2, {});
        for (unsigned i = 0; i < clear; ++i) table[i] = {static_cast<std::uint8_t>(i)};
    };
    reset();
    unsigned width_ = initial + 1;
    std::size_t bit = 0;
    int previous = -1;
    for (;;) {
        if (bit + width_ > data.size() * 8) {
            // The end code may be one bit narrower than the reader expects.
            if (bit + width_ - 1 > data.size() * 8) return false;
        }
        unsigned code = 0;
        for (unsigned i = 0; i < width_; ++i, ++bit)
            if (bit / 8 < data.size() && (data[bit / 8] >> (bit % 8)) & 1) code |= 1u << i;
        if (code == clear) {
            reset();
            width_ = initial + 1;
            previous = -1;
            continue;
        }
        if (code == end) return true;
        std::vector<std::uint8_t> entry;
        if (code < table.size() && !(code >= clear && code <= end)) {
            entry = table[code];
            if (previous >= 0) {
                auto added = table[static_cast<unsigned>(previous)];
                added.push_back(entry[0]);
                table.push_back(added);
            }
        } else if (code == table.size() && previous >= 0) {
            entry = table[static_cast<unsigned>(previous)];
            entry.push_back(entry[0]);
            table.push_back(entry);
        } else {
            return false;
        }
        pixels.insert(pixels.end(), entry.begin(), entry.end());
        previous = static_cast<int>(code);
        if (table.size() > 4096) return false;
        if (table.size() == (1u << width_) && width_ < 12) ++width_;
    }
}

}  // namespace

// The first byte's top bit set: the rest goes to writegif directly as pixels of any depth,
// with a string table picked by the next byte, and must decode back exactly.
void FuzzWriter(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return;
    const int bits = 1 + data[0] % 8;
    const gif::StringTable tables[] = {gif::StringTable::kAutomatic,
                                       gif::StringTable::kTwoColours,
                                       gif::StringTable::kColumns,
                                       gif::StringTable::kDirect,
                                       gif::StringTable::kMultiplicativeHash,
                                       gif::StringTable::kPrimeHash,
                                       gif::StringTable::kWindow};
    const gif::StringTable table = tables[data[1] % std::size(tables)];
    const int width = 1 + data[2] % 64;
    data += 3;
    size -= 3;
    const int height = static_cast<int>(size / static_cast<std::size_t>(width));
    if (height == 0) return;
    std::vector<std::uint8_t> palette(std::size_t{3} << bits, 7);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    std::size_t pos = 0;
    VectorOutput out;
    const int status = gif::writegifWithTable(
        table, out, {.width = width, .height = height, .bits = bits, .palette = palette}, row,
        [&](std::span<std::uint8_t> r) {
            std::memcpy(r.data(), data + pos, r.size());
            pos += r.size();
            return static_cast<int>(r.size());
        });
    if (status != gif::kDone) std::abort();
    std::vector<std::uint8_t> decoded;
    int w = 0, h = 0;
    if (!DecodeImage(out.bytes, decoded, w, h) || w != width || h != height) std::abort();
    const unsigned mask = (1u << bits) - 1;
    if (decoded.size() != static_cast<std::size_t>(width) * height) std::abort();
    for (std::size_t i = 0; i < decoded.size(); ++i)
        if (decoded[i] != (data[i] & mask)) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    if (data[0] & 0x80) {
        FuzzWriter(data + 1, size - 1);
        return 0;
    }
    static const char* const kOptions[] = {"", "", "tw", "tk", "t300", "x", "t", "ty"};
    const char* option = kOptions[data[0] % 8];  // the top bit is clear here
    ++data;
    --size;

    std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (!in) return 0;
    VectorOutput out;
    const auto failure = b2g::ConvertBitmap(in, out, option);
    if (!failure) {
        // Read the rows again and compare with the decoded GIF.
        std::rewind(in);
        b2g::BitmapInfo info;
        if (b2g::ReadBitmapHeader(in, info)) std::abort();
        b2g::RowReader reader(in, info);
        std::vector<std::uint8_t> expected;
        std::uint8_t row[b2g::kMaxWidth];
        for (int y = 0; y < info.height; ++y) {
            if (b2g::ReadBitmapRow(reader, row) != info.width) std::abort();
            expected.insert(expected.end(), row, row + info.width);
        }
        std::vector<std::uint8_t> decoded;
        int width = 0, height = 0;
        if (!DecodeImage(out.bytes, decoded, width, height) || width != info.width ||
            height != info.height || decoded.size() != expected.size() || decoded != expected)
            std::abort();
        if (out.bytes.back() != 0x3B) std::abort();
    }
    std::fclose(in);
    return 0;
}
