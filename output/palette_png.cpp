#include "output/palette_png.h"

#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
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

int BitsFor(std::size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

std::size_t RowBytes(int width, int bits) {
    return (std::size_t(width) * std::size_t(bits) + 7) / 8;
}

// The colour table (in the order the colours first appear, top row first) and the image data
// before deflating: each row a filter byte (0, none) and its indices packed `bits` to a byte,
// the leftmost pixel in the highest bits, where `bits` is the fewest that hold the table.
struct Packed {
    std::vector<QRgb> table;
    int bits = 1;
    std::vector<std::uint8_t> rows;
};

// Pixel `x` of a packed row at `bits` per index: its index read, or set where its bits are 0.
unsigned IndexAt(const std::uint8_t* row, int bits, int x) {
    const std::size_t at = std::size_t(x) * std::size_t(bits);
    return (row[at >> 3] >> (8 - bits - int(at & 7))) & ((1u << bits) - 1);
}
void SetIndex(std::uint8_t* row, int bits, int x, unsigned index) {
    const std::size_t at = std::size_t(x) * std::size_t(bits);
    row[at >> 3] |= std::uint8_t(index << (8 - bits - int(at & 7)));
}

// The first `count` rows of `packed` again at twice its bits, for a colour its bits cannot hold.
void Widen(Packed& packed, int width, int height, int count) {
    const int bits = packed.bits, wider = bits * 2;
    const std::size_t from = RowBytes(width, bits) + 1, to = RowBytes(width, wider) + 1;
    std::vector<std::uint8_t> rows(to * std::size_t(height), 0);
    for (int y = 0; y < count; ++y) {
        const std::uint8_t* src = packed.rows.data() + std::size_t(y) * from + 1;
        std::uint8_t* dst = rows.data() + std::size_t(y) * to + 1;
        for (int x = 0; x < width; ++x) SetIndex(dst, wider, x, IndexAt(src, bits, x));
    }
    packed.rows = std::move(rows);
    packed.bits = wider;
}

// Packs a row's pixels from `x` (the first of its byte) into `row` at Bits per index, a byte at a
// time, while all of a byte's colours are among the 2^Bits of `table` (whose unused entries hold
// a colour no pixel has): each colour compared with every entry, with no branch to mispredict.
// Returns the first pixel of the byte it could not pack, which is left 0, or `width`.
template <int Bits>
int PackKnown(const QRgb* line, int x, int width, const QRgb* table, std::uint8_t* row) {
    constexpr int kPerByte = 8 / Bits, kColours = 1 << Bits;
    const auto pack = [&](int from, int count) {
        unsigned v = 0;
        bool known = true;
        for (int k = 0; k < count; ++k) {
            const QRgb c = line[from + k] | 0xFF000000u;
            unsigned index = 0;
            bool found = false;
            for (int i = 0; i < kColours; ++i) {
                const bool same = c == table[i];
                index |= same ? unsigned(i) : 0u;
                found |= same;
            }
            known &= found;
            v = v << Bits | index;
        }
        if (known) row[from / kPerByte] = std::uint8_t(v << (Bits * (kPerByte - count)));
        return known;
    };
    for (; x + kPerByte <= width; x += kPerByte)
        if (!pack(x, kPerByte)) return x;
    if (x < width && !pack(x, width - x)) return x;
    return width;
}

// PackKnown<1>, eight pixels at a time where the processor compares four at once (SSE2, which
// every x86-64 has): each colour is compared with both entries, and the comparisons' signs give
// the byte, the leftmost pixel in its highest bit.
int PackOneBit(const QRgb* line, int x, int width, const QRgb* table, std::uint8_t* row) {
#if defined(__SSE2__)
    static constexpr auto kReversed = [] {
        std::array<std::uint8_t, 256> r{};
        for (unsigned v = 0; v < 256; ++v) {
            unsigned out = 0;
            for (int k = 0; k < 8; ++k) out |= ((v >> k) & 1u) << (7 - k);
            r[v] = std::uint8_t(out);
        }
        return r;
    }();
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    const __m128i first = _mm_set1_epi32(int(table[0])), second = _mm_set1_epi32(int(table[1]));
    const auto signs = [](__m128i v) { return _mm_movemask_ps(_mm_castsi128_ps(v)); };
    for (; x + 8 <= width; x += 8) {
        const __m128i a =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x)), alpha);
        const __m128i b =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x + 4)), alpha);
        const __m128i a1 = _mm_cmpeq_epi32(a, second), b1 = _mm_cmpeq_epi32(b, second);
        const int known = signs(_mm_or_si128(a1, _mm_cmpeq_epi32(a, first))) |
                          signs(_mm_or_si128(b1, _mm_cmpeq_epi32(b, first))) << 4;
        if (known != 0xFF) return x;
        row[x / 8] = kReversed[std::size_t(signs(a1) | signs(b1) << 4)];
    }
#endif
    return PackKnown<1>(line, x, width, table, row);
}

// The picture's rows packed in one pass, each row straight into indices at the bits the colours
// seen so far need; a colour that needs more widens the rows packed before it (at most three
// times, from 1 to 8 bits). Nothing past 256 colours.
std::optional<Packed> Pack(const QImage& rgb) {
    const int width = rgb.width(), height = rgb.height();
    Packed out;
    out.rows.resize((RowBytes(width, out.bits) + 1) * std::size_t(height), 0);
    // The first 4 colours for PackKnown, the rest a colour no pixel has (alpha 0).
    std::array<QRgb, 4> known;
    known.fill(0);
    QRgb last = 0;  // no pixel's colour either: the first pixel looks its colour up
    unsigned lastIndex = 0;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        const auto rowAt = [&] {
            return out.rows.data() + std::size_t(y) * (RowBytes(width, out.bits) + 1) + 1;
        };
        std::uint8_t* row = rowAt();
        for (int x = 0; x < width;) {
            if (out.bits == 1)
                x = PackOneBit(line, x, width, known.data(), row);
            else if (out.bits == 2)
                x = PackKnown<2>(line, x, width, known.data(), row);
            // The pixels of the byte PackKnown left one at a time (at 4 and 8 bits, where comparing
            // with every entry costs more than it saves, the whole row), each colour looked up
            // when it differs from the last: a new colour joins the table, and the rows are
            // widened when it needs more bits.
            const int stop = out.bits >= 4 ? width : std::min(width, x + 8 / out.bits);
            for (; x < stop; ++x) {
                const QRgb c = line[x] | 0xFF000000u;
                if (c != last) {
                    std::size_t i = 0;
                    while (i < out.table.size() && out.table[i] != c) ++i;
                    if (i == out.table.size()) {
                        if (i == 256) return std::nullopt;
                        out.table.push_back(c);
                        if (i < known.size()) known[i] = c;
                        if (BitsFor(out.table.size()) > out.bits) {
                            Widen(out, width, height, y + 1);
                            row = rowAt();
                        }
                    }
                    last = c;
                    lastIndex = unsigned(i);
                }
                SetIndex(row, out.bits, x, lastIndex);
            }
        }
    }
    return out;
}

// A background picture packed once for the pictures drawn over it, with where each of its
// colours first appears (raster order: y * width + x).
struct PackedBackground {
    qint64 key = 0;                // the background's QImage::cacheKey()
    std::optional<Packed> packed;  // nothing for a background of more than 256 colours
    long long lastFirst = 0;       // the latest of its colours' first appearances
};

// The backgrounds this thread packed last: a batch worker draws on one or two.
const PackedBackground* BackgroundPacked(const QImage& background) {
    constexpr std::size_t kKept = 4;
    thread_local std::deque<PackedBackground> kept;
    const qint64 key = background.cacheKey();
    for (const PackedBackground& b : kept)
        if (b.key == key) return b.packed ? &b : nullptr;
    auto packed = Pack(background);
    PackedBackground b;
    b.key = key;
    // Where each colour of the table first appears; the table lists them in that order, so the
    // last colour's first pixel is the latest.
    const int width = background.width();
    const QRgb lastColour = packed ? packed->table.back() : 0;
    for (int y = 0, found = !packed; y < background.height() && !found; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(background.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if ((line[x] | 0xFF000000u) == lastColour) {
                b.lastFirst = (long long)y * width + x;
                found = 1;
                break;
            }
    }
    b.packed = std::move(packed);
    if (kept.size() == kKept) kept.pop_front();
    kept.push_back(std::move(b));
    return kept.back().packed ? &kept.back() : nullptr;
}

// The picture's packing taken from its background's: the background's rows, with the changed
// blocks packed again from the picture. Pack gives the same bytes as long as the colour table
// stays the same: every changed pixel has one of the background's colours, and the first
// changed pixel comes after each colour's first appearance (so neither that pixel nor the order
// of the colours changes). Nothing otherwise, and Pack reads the whole picture.
std::optional<Packed> PackOver(const QImage& rgb, const KnownBackground& known) {
    const QImage& background = known.background;
    const platform::ChangedBlocks& changed = known.changed;
    if (background.format() != QImage::Format_RGB32 || background.size() != rgb.size() ||
        changed.Width() != rgb.width() || changed.Height() != rgb.height())
        return std::nullopt;
    const PackedBackground* base = BackgroundPacked(background);
    if (!base) return std::nullopt;
    if (changed.Any() && changed.FirstIndex() <= base->lastFirst) return std::nullopt;
    Packed out = *base->packed;
    const int width = rgb.width(), bits = out.bits;
    const std::size_t stride = RowBytes(width, bits) + 1;
    const std::vector<QRgb>& table = out.table;
    std::array<QRgb, 4> known4;
    known4.fill(0);  // no pixel's colour (alpha 0)
    std::copy_n(table.begin(), std::min<std::size_t>(table.size(), 4), known4.begin());
    bool ok = true;
    changed.ForEachRun([&](int y, int first, int end) {
        if (!ok) return;
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint8_t* row = out.rows.data() + std::size_t(y) * stride + 1;
        // A run starts at a block of 8 pixels, so at a whole byte of every depth.
        if (bits == 1) {
            ok = PackOneBit(line, first, end, known4.data(), row) == end;
            return;
        }
        if (bits == 2) {
            ok = PackKnown<2>(line, first, end, known4.data(), row) == end;
            return;
        }
        const std::size_t from = std::size_t(first) * std::size_t(bits) / 8;
        const std::size_t to = (std::size_t(end) * std::size_t(bits) + 7) / 8;
        std::memset(row + from, 0, to - from);
        QRgb last = table.front();
        unsigned lastIndex = 0;
        for (int x = first; x < end; ++x) {
            const QRgb c = line[x] | 0xFF000000u;
            if (c != last) {
                const auto it = std::find(table.begin(), table.end(), c);
                if (it == table.end()) {
                    ok = false;
                    return;
                }
                last = c;
                lastIndex = unsigned(it - table.begin());
            }
            SetIndex(row, bits, x, lastIndex);
        }
    });
    if (!ok) return std::nullopt;
    return out;
}

// The deflate window for `size` bytes: the smallest that holds half of them (512 bytes to the
// full 32 KiB). A picture's rows repeat within a few rows, so its matches are near: the board's
// pictures come out the same size or smaller than with the full window, and zlib has less
// memory to set up (the 15 x 15 board at 1 bit uses 16 KiB).
int WindowBits(std::size_t size) {
    int bits = 9;
    while (bits < 15 && (std::size_t(1) << (bits + 1)) < size) ++bits;
    return bits;
}

// A deflate stream kept for the thread's next picture: made again only for another window, else
// reset, which gives the same bytes as a new stream without allocating and freeing zlib's
// tables (some 200 KiB) for every picture.
class KeptStream {
public:
    ~KeptStream() {
        if (ready_) deflateEnd(&z_);
    }
    z_stream* For(int windowBits) {
        constexpr int kMemLevel = 8;  // zlib's default
        if (ready_ && windowBits_ == windowBits) {
            if (deflateReset(&z_) == Z_OK) return &z_;
            deflateEnd(&z_);
            ready_ = false;
        }
        if (ready_) {
            deflateEnd(&z_);
            ready_ = false;
        }
        z_ = z_stream{};
        if (deflateInit2(&z_, kDeflateLevel, Z_DEFLATED, windowBits, kMemLevel,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            return nullptr;
        ready_ = true;
        windowBits_ = windowBits;
        return &z_;
    }

private:
    z_stream z_{};
    bool ready_ = false;
    int windowBits_ = 0;
};

// The zlib stream of `data`, fed and taken in pieces that fit zlib's 32-bit counts.
std::optional<QByteArray> Deflate(const std::vector<std::uint8_t>& data) {
    constexpr std::size_t kPiece = std::size_t(1) << 30;
    thread_local KeptStream kept;
    z_stream* stream = kept.For(WindowBits(data.size()));
    if (!stream) return std::nullopt;
    z_stream& z = *stream;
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
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace

std::optional<QByteArray> EncodePalettePng(const QImage& image, const KnownBackground* known) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    std::optional<Packed> packed;
    if (known) packed = PackOver(rgb, *known);
    if (!packed) packed = Pack(rgb);
    if (!packed) return std::nullopt;
    const int width = rgb.width(), height = rgb.height();
    const int bits = packed->bits;
    const auto idat = Deflate(packed->rows);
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
    for (const QRgb c : packed->table)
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
