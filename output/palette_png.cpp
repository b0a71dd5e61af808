#include "output/palette_png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace output {

namespace {

// Deflate's fastest level: the board's long runs of one colour compress well even so, and the
// files stay smaller than an 8-bit table deflated at the default level.
constexpr int kDeflateLevel = 1;

void PutBigEndian(QByteArray& out, std::uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

// A chunk: its length, type and data, and the CRC of the type and data.
void PutChunk(QByteArray& out, const char type[4], const QByteArray& data) {
    PutBigEndian(out, std::uint32_t(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* crcFrom = reinterpret_cast<const Bytef*>(out.constData() + start);
    PutBigEndian(out, std::uint32_t(crc32(crc32(0, nullptr, 0), crcFrom, uInt(4 + data.size()))));
}

QByteArray BigEndian(std::uint32_t v) {
    QByteArray b;
    PutBigEndian(b, v);
    return b;
}

// The colour table and the index of every pixel, rows top first; nothing past 256 colours.
struct Indexed {
    std::vector<QRgb> table;
    std::vector<std::uint8_t> pixels;
};

std::optional<Indexed> Index(const QImage& rgb) {
    Indexed out;
    const int width = rgb.width(), height = rgb.height();
    out.pixels.resize(std::size_t(width) * std::size_t(height));
    std::uint8_t* at = out.pixels.data();
    QRgb last = 0;
    std::uint8_t lastIndex = 0;
    bool any = false;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = line[x] | 0xFF000000u;
            if (!any || c != last) {
                std::size_t i = 0;
                while (i < out.table.size() && out.table[i] != c) ++i;
                if (i == out.table.size()) {
                    if (i == 256) return std::nullopt;
                    out.table.push_back(c);
                }
                last = c;
                lastIndex = std::uint8_t(i);
                any = true;
            }
            *at++ = lastIndex;
        }
    }
    return out;
}

int BitsFor(std::size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// The image data before deflating: each row a filter byte (0, none) and its indices packed
// `bits` to a byte, the leftmost pixel in the highest bits.
std::vector<std::uint8_t> PackedRows(const Indexed& indexed, int width, int height, int bits) {
    const std::size_t rowBytes = (std::size_t(width) * std::size_t(bits) + 7) / 8;
    std::vector<std::uint8_t> rows((rowBytes + 1) * std::size_t(height), 0);
    const int perByte = 8 / bits;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = indexed.pixels.data() + std::size_t(y) * std::size_t(width);
        std::uint8_t* dst = rows.data() + std::size_t(y) * (rowBytes + 1) + 1;
        if (bits == 8) {
            std::memcpy(dst, src, std::size_t(width));
            continue;
        }
        int x = 0;
        for (std::size_t b = 0; b < rowBytes; ++b) {
            std::uint8_t v = 0;
            for (int k = 0; k < perByte; ++k, ++x) {
                v = std::uint8_t(v << bits);
                if (x < width) v |= src[x];
            }
            dst[b] = v;
        }
    }
    return rows;
}

// The zlib stream of `data`, fed and taken in pieces that fit zlib's 32-bit counts.
std::optional<QByteArray> Deflate(const std::vector<std::uint8_t>& data) {
    constexpr std::size_t kPiece = std::size_t(1) << 30;
    z_stream z{};
    if (deflateInit(&z, kDeflateLevel) != Z_OK) return std::nullopt;
    QByteArray out;
    std::array<Bytef, 1 << 16> buffer;
    std::size_t fed = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (z.avail_in == 0 && fed < data.size()) {
            const std::size_t n = std::min(kPiece, data.size() - fed);
            z.next_in = const_cast<Bytef*>(data.data() + fed);
            z.avail_in = uInt(n);
            fed += n;
        }
        z.next_out = buffer.data();
        z.avail_out = uInt(buffer.size());
        status = deflate(&z, fed == data.size() ? Z_FINISH : Z_NO_FLUSH);
        out.append(reinterpret_cast<const char*>(buffer.data()),
                   qsizetype(buffer.size() - z.avail_out));
        if (status == Z_BUF_ERROR) status = Z_OK;  // no progress possible yet: feed or drain
    }
    deflateEnd(&z);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace

std::optional<QByteArray> EncodePalettePng(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    const auto indexed = Index(rgb);
    if (!indexed) return std::nullopt;
    const int width = rgb.width(), height = rgb.height();
    const int bits = BitsFor(indexed->table.size());
    const auto idat = Deflate(PackedRows(*indexed, width, height, bits));
    if (!idat) return std::nullopt;

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header = BigEndian(std::uint32_t(width)) + BigEndian(std::uint32_t(height));
    // Bit depth, colour type 3 (palette), deflate, adaptive filtering, no interlace.
    header.append(char(bits)).append(char(3)).append(char(0)).append(char(0)).append(char(0));
    PutChunk(png, "IHDR", header);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        QByteArray phys = BigEndian(std::uint32_t(image.dotsPerMeterX())) +
                          BigEndian(std::uint32_t(image.dotsPerMeterY()));
        phys.append(char(1));  // the unit is the metre
        PutChunk(png, "pHYs", phys);
    }
    QByteArray palette;
    for (const QRgb c : indexed->table)
        palette.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    PutChunk(png, "PLTE", palette);
    // A chunk holds less than 2^31 bytes; the data goes in pieces far below that.
    constexpr qsizetype kIdatPiece = qsizetype(1) << 20;
    for (qsizetype at = 0; at < idat->size(); at += kIdatPiece)
        PutChunk(png, "IDAT", idat->mid(at, kIdatPiece));
    PutChunk(png, "IEND", QByteArray());
    return png;
}

}  // namespace output
