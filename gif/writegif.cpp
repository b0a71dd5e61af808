// The GIF library's upper layer: what goes into the stream for a picture given row by row
// (writegif) and for an animation (AnimationWriter), written through the raw layer (gif_raw.h).
#include "writegif.h"

#include "gif_raw.h"
#include "writegif_dictionaries.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace gif {

bool FileOutput::Write(const std::uint8_t* data, std::size_t size) {
    return std::fwrite(data, 1, size, file_) == size;
}

bool FileOutput::Flush() { return std::fflush(file_) == 0 && std::ferror(file_) == 0; }

namespace {

using raw::BitsFor;
using raw::ColumnTable;
using raw::DirectTable;
using raw::Encoder;
using raw::ImageCoder;
using raw::MakeImageCoder;
using raw::MultiplicativeHashTable;
using raw::PrimeHashTable;
using raw::PutLittle16;
using raw::Rect;
using raw::StreamBuffer;
using raw::TwoColourTable;
using raw::WindowTable;

template <unsigned kBits, class Table>
int WriteWith(Output& output, const GifOptions& options, std::span<std::uint8_t> pixelRow,
              const RowSource& rowSource) {
    constexpr unsigned kColours = 1u << kBits;
    constexpr std::size_t kTableBytes = std::size_t{3} * kColours;
    const int width = options.width, height = options.height;
    const std::span<const std::uint8_t> palette = options.palette;
    if (width < 1 || width > 65535 || height < 1 || height > 65535 ||
        pixelRow.size() < static_cast<std::size_t>(width) || palette.size() < kTableBytes)
        return kBadSize;

    Table table;
    if (!table.Allocate()) return kNoMemory;
    const std::unique_ptr<StreamBuffer> stream(new (std::nothrow) StreamBuffer(output));
    if (!stream) return kNoMemory;

    const bool transparent = options.transparency.transparentFlag != 0;
    stream->PutRaw(reinterpret_cast<const std::uint8_t*>(transparent ? "GIF89a" : "GIF87a"), 6);
    PutLittle16(*stream, static_cast<unsigned>(width));
    PutLittle16(*stream, static_cast<unsigned>(height));
    stream->PutRaw({static_cast<std::uint8_t>(0x80 | ((kBits - 1) << 4) | (kBits - 1)), 0, 0});
    stream->PutRaw(palette.data(), kTableBytes);
    if (transparent)
        stream->PutRaw(
            {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, options.transparency.transparentIndex, 0x00});
    stream->PutRaw({0x2C, 0, 0, 0, 0});
    PutLittle16(*stream, static_cast<unsigned>(width));
    PutLittle16(*stream, static_cast<unsigned>(height));
    stream->PutRaw({static_cast<std::uint8_t>(kBits - 1),
                    static_cast<std::uint8_t>(Encoder<kBits, Table>::kInitialCodeSize)});

    Encoder<kBits, Table> encoder(*stream, table);
    encoder.Start();
    std::uint32_t remaining =
        static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    while (remaining > 0) {
        const int n = rowSource(pixelRow);
        if (n <= 0 || static_cast<std::size_t>(n) > pixelRow.size()) {
            stream->DrainCompletedBlocks();
            return stream->failed() ? kWriteFailed : kRowSourceFailed;
        }
        const std::uint32_t take = std::min(remaining, static_cast<std::uint32_t>(n));
        encoder.Feed(pixelRow.data(), take);
        remaining -= take;
        if (stream->failed()) return kWriteFailed;
    }
    encoder.Finish();
    stream->Finish();
    return stream->failed() ? kWriteFailed : kDone;
}

template <template <unsigned> class Table>
int WriteWithTable(Output& output, const GifOptions& options, std::span<std::uint8_t> pixelRow,
                   const RowSource& rowSource) {
    switch (options.bits) {
        case 1: return WriteWith<1, Table<1>>(output, options, pixelRow, rowSource);
        case 2: return WriteWith<2, Table<2>>(output, options, pixelRow, rowSource);
        case 3: return WriteWith<3, Table<3>>(output, options, pixelRow, rowSource);
        case 4: return WriteWith<4, Table<4>>(output, options, pixelRow, rowSource);
        case 5: return WriteWith<5, Table<5>>(output, options, pixelRow, rowSource);
        case 6: return WriteWith<6, Table<6>>(output, options, pixelRow, rowSource);
        case 7: return WriteWith<7, Table<7>>(output, options, pixelRow, rowSource);
        case 8: return WriteWith<8, Table<8>>(output, options, pixelRow, rowSource);
        default: return kBadBits;
    }
}

}  // namespace

int writegifWithTable(StringTable table, Output& output, const GifOptions& options,
                      std::span<std::uint8_t> pixelRow, const RowSource& rowSource) {
    const int bits = options.bits;
    if (bits < 1 || bits > 8) return kBadBits;
    if (table == StringTable::kAutomatic)
        table = bits == 1   ? StringTable::kTwoColours
                : bits == 8 ? StringTable::kWindow
                            : StringTable::kColumns;
    if (table == StringTable::kTwoColours) {
        if (bits != 1)
            table = StringTable::kColumns;
        else
            return WriteWith<1, TwoColourTable>(output, options, pixelRow, rowSource);
    }
    if (table == StringTable::kWindow) {
        if (bits != 8)
            table = StringTable::kColumns;
        else
            return WriteWith<8, WindowTable<8>>(output, options, pixelRow, rowSource);
    }
    switch (table) {
        case StringTable::kColumns:
            return WriteWithTable<ColumnTable>(output, options, pixelRow, rowSource);
        case StringTable::kDirect:
            return WriteWithTable<DirectTable>(output, options, pixelRow, rowSource);
        case StringTable::kPrimeHash:
            return WriteWithTable<PrimeHashTable>(output, options, pixelRow, rowSource);
        default:
            return WriteWithTable<MultiplicativeHashTable>(output, options, pixelRow, rowSource);
    }
}

int writegif(Output& output, const GifOptions& options, std::span<std::uint8_t> pixelRow,
             const RowSource& rowSource) {
    return writegifWithTable(StringTable::kAutomatic, output, options, pixelRow, rowSource);
}

// ---- Animation ------------------------------------------------------------------------------

namespace {

class MemoryOutput final : public Output {
public:
    bool Write(const std::uint8_t* data, std::size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    }
    std::vector<std::uint8_t> bytes;
};

// The part of a frame that is coded: its place and the indices, row by row.
}  // namespace

struct AnimationWriter::State {
    explicit State(Output& out) : stream(out) {}

    StreamBuffer stream;
    int status = kDone;
    int width = 0, height = 0;
    unsigned bits = 0;
    int loopCount = 0;
    std::vector<std::uint8_t> palette;  // as given, 2^bits entries
    // The colour table's order: the colours of the first frame first, the others after them,
    // each group by index. remap takes a caller's index to its place; table is the palette in
    // that order. The global colour table is its first globalBits' worth of entries.
    std::array<std::uint8_t, 256> remap{};
    std::vector<std::uint8_t> table;
    unsigned globalBits = 0;
    std::vector<std::uint8_t> shown;    // the picture after the frames written so far
    std::vector<std::uint8_t> pending;  // the latest frame, not written yet
    std::vector<std::uint8_t> incoming;
    long long pendingDelayMs = 0;
    bool havePending = false;
    bool finished = false;
    int framesWritten = 0;
    std::array<std::unique_ptr<ImageCoder>, 9> coders;  // by depth, made when first needed
    MemoryOutput trialBytes;
    StreamBuffer trial{trialBytes};
    std::vector<std::uint8_t> candidate, best;
    std::vector<std::uint8_t> rectPixels;

    std::size_t Pixels() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }

    // Orders the colour table after the first frame and writes the header, the global colour
    // table and the loop extension.
    void WriteHead() {
        std::array<bool, 256> used{};
        for (std::uint8_t p : pending) used[p] = true;
        unsigned next = 0;
        std::vector<std::uint8_t> order;
        for (int pass = 0; pass < 2; ++pass)
            for (unsigned c = 0; c < (1u << bits); ++c)
                if (used[c] == (pass == 0)) {
                    remap[c] = static_cast<std::uint8_t>(next++);
                    order.push_back(static_cast<std::uint8_t>(c));
                }
        unsigned firstColours = 0;
        for (unsigned c = 0; c < (1u << bits); ++c) firstColours += used[c] ? 1 : 0;
        globalBits = BitsFor(firstColours - 1);
        table.clear();
        for (std::uint8_t c : order)
            table.insert(table.end(), palette.begin() + std::ptrdiff_t{3} * c,
                         palette.begin() + std::ptrdiff_t{3} * c + 3);

        const auto u = [](unsigned v) { return static_cast<std::uint8_t>(v); };
        const unsigned w = static_cast<unsigned>(width), h = static_cast<unsigned>(height);
        stream.PutRaw({'G', 'I', 'F', '8', '9', 'a', u(w), u(w >> 8), u(h), u(h >> 8),
                       u(0x80 | ((bits - 1) << 4) | (globalBits - 1)), 0, 0});
        stream.PutRaw(table.data(), std::size_t{3} << globalBits);
        const auto loop = static_cast<unsigned>(loopCount);
        stream.PutRaw({0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                       0x03, 0x01, u(loop), u(loop >> 8), 0x00});
    }

    // Codes rectPixels, whose largest index is maxIndex and largest shown colour maxColour
    // (the transparent index needs no table entry), into `into`: with the global colour table
    // when it holds every colour shown, else with the whole table as a local one. False when
    // out of memory.
    bool CodeTrial(const Rect& rect, unsigned maxIndex, unsigned maxColour,
                   std::vector<std::uint8_t>& into) {
        const unsigned depth = BitsFor(maxIndex);
        auto& coder = coders[depth];
        if (!coder) {
            coder = MakeImageCoder(depth);
            if (!coder->Allocate()) {
                coder.reset();
                return false;
            }
        }
        trialBytes.bytes.clear();
        const bool local = BitsFor(maxColour) > globalBits;
        coder->Code(trial, rect,
                    local ? std::span<const std::uint8_t>(table) : std::span<const std::uint8_t>(),
                    bits, rectPixels);
        trial.DrainWithoutFlush();
        into.swap(trialBytes.bytes);
        return true;
    }

    // Writes the pending frame: the smallest of its codings, after its graphic control
    // extension.
    void WritePending() {
        if (framesWritten == 0) WriteHead();
        Rect rect{0, 0, width, height};
        if (framesWritten > 0) {
            // The bounding rectangle of the pixels that differ from what is shown.
            int left = width, right = -1, top = height, bottom = -1;
            for (int y = 0; y < height; ++y) {
                const std::uint8_t* a = pending.data() + static_cast<std::size_t>(y) * width;
                const std::uint8_t* b = shown.data() + static_cast<std::size_t>(y) * width;
                if (std::memcmp(a, b, static_cast<std::size_t>(width)) == 0) continue;
                int x0 = 0, x1 = width - 1;
                while (a[x0] == b[x0]) ++x0;
                while (a[x1] == b[x1]) --x1;
                left = std::min(left, x0);
                right = std::max(right, x1);
                top = std::min(top, y);
                bottom = y;
            }
            rect = Rect{left, top, right - left + 1, bottom - top + 1};
        }

        // The plain coding: the frame's own colours in the rectangle.
        rectPixels.resize(static_cast<std::size_t>(rect.width) * rect.height);
        std::array<bool, 256> changedUses{};
        unsigned maxIndex = 0, maxChanged = 0;
        std::size_t unchanged = 0;
        for (int y = 0; y < rect.height; ++y) {
            const std::size_t from = static_cast<std::size_t>(rect.top + y) * width + rect.left;
            for (int x = 0; x < rect.width; ++x) {
                const std::uint8_t p = remap[pending[from + x]];
                rectPixels[static_cast<std::size_t>(y) * rect.width + x] = p;
                maxIndex = std::max<unsigned>(maxIndex, p);
                if (framesWritten > 0 && shown[from + x] == pending[from + x]) {
                    ++unchanged;
                } else {
                    changedUses[p] = true;
                    maxChanged = std::max<unsigned>(maxChanged, p);
                }
            }
        }
        if (!CodeTrial(rect, maxIndex, maxIndex, best)) {
            status = kNoMemory;
            return;
        }
        int transparentIndex = -1;

        // The transparent codings, with the lowest index no changed pixel uses as the
        // transparent colour: every unchanged pixel transparent, or only those that do not
        // continue a run of the pixel before them (which keep their own colour).
        unsigned t = 0;
        while (t < (1u << bits) && changedUses[t]) ++t;
        for (int way = 0; way < 2 && unchanged > 0 && t < (1u << bits); ++way) {
            unsigned maxColour = maxChanged;
            for (int y = 0; y < rect.height; ++y) {
                const std::size_t from = static_cast<std::size_t>(rect.top + y) * width + rect.left;
                std::uint8_t* row = rectPixels.data() + static_cast<std::size_t>(y) * rect.width;
                for (int x = 0; x < rect.width; ++x) {
                    const std::uint8_t p = remap[pending[from + x]];
                    if (shown[from + x] != pending[from + x]) {
                        row[x] = p;
                        continue;
                    }
                    const std::size_t at = static_cast<std::size_t>(y) * rect.width + x;
                    const bool continues = way == 1 && at > 0 && rectPixels[at - 1] == p;
                    row[x] = continues ? p : static_cast<std::uint8_t>(t);
                    if (continues) maxColour = std::max<unsigned>(maxColour, p);
                }
            }
            if (!CodeTrial(rect, std::max(maxColour, t), maxColour, candidate)) {
                status = kNoMemory;
                return;
            }
            if (candidate.size() < best.size()) {
                best.swap(candidate);
                transparentIndex = static_cast<int>(t);
            }
        }

        const long long hundredths = std::clamp((pendingDelayMs + 5) / 10, 0LL, 65535LL);
        const auto delay = static_cast<unsigned>(hundredths);
        stream.PutRaw({0x21, 0xF9, 0x04,
                       static_cast<std::uint8_t>((1u << 2) | (transparentIndex >= 0 ? 1u : 0u)),
                       static_cast<std::uint8_t>(delay), static_cast<std::uint8_t>(delay >> 8),
                       static_cast<std::uint8_t>(transparentIndex >= 0 ? transparentIndex : 0),
                       0x00});
        stream.PutRaw(best.data(), best.size());
        ++framesWritten;
        shown.swap(pending);
        havePending = false;
        if (stream.failed()) status = kWriteFailed;
    }
};

AnimationWriter::AnimationWriter(Output& output, const AnimationOptions& options)
    : state_(new (std::nothrow) State(output)) {
    const int width = options.width, height = options.height, bits = options.bits;
    const int loopCount = options.loopCount;
    const std::span<const std::uint8_t> palette = options.palette;
    if (!state_) return;
    State& s = *state_;
    if (bits < 1 || bits > 8) {
        s.status = kBadBits;
        return;
    }
    const std::size_t colours = std::size_t{1} << bits;
    if (width < 1 || width > 65535 || height < 1 || height > 65535 ||
        palette.size() < colours * 3 || loopCount < 0 || loopCount > 65535) {
        s.status = kBadSize;
        return;
    }
    s.width = width;
    s.height = height;
    s.bits = static_cast<unsigned>(bits);
    s.loopCount = loopCount;
    try {
        s.palette.assign(palette.begin(), palette.begin() + static_cast<long>(colours * 3));
        s.shown.resize(s.Pixels());
        s.pending.resize(s.Pixels());
        s.incoming.resize(s.Pixels());
    } catch (const std::bad_alloc&) { s.status = kNoMemory; }
}

AnimationWriter::~AnimationWriter() = default;

int AnimationWriter::AddFrame(std::span<const std::uint8_t> indices, int delayMs) {
    if (!state_) return kNoMemory;
    State& s = *state_;
    if (s.status != kDone) return s.status;
    if (s.finished || indices.size() != s.Pixels()) return kBadSize;
    const std::uint8_t mask = static_cast<std::uint8_t>((1u << s.bits) - 1);
    const long long delay = std::max(delayMs, 0);
    // Masked eight pixels at a time: the frames are large and this runs for every one of them.
    const std::uint64_t wideMask = 0x0101010101010101ull * mask;
    const std::size_t count = indices.size();
    const std::uint8_t* from = indices.data();
    std::uint8_t* to = s.incoming.data();
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, from + i, 8);
        word &= wideMask;
        std::memcpy(to + i, &word, 8);
    }
    for (; i < count; ++i) to[i] = static_cast<std::uint8_t>(from[i] & mask);
    if (s.havePending && s.incoming == s.pending) {
        s.pendingDelayMs += delay;
        return kDone;
    }
    if (s.havePending) s.WritePending();
    if (s.status != kDone) return s.status;
    s.pending.swap(s.incoming);
    s.pendingDelayMs = delay;
    s.havePending = true;
    return kDone;
}

int AnimationWriter::Finish() {
    if (!state_) return kNoMemory;
    State& s = *state_;
    if (s.status != kDone || s.finished) return s.status;
    if (!s.havePending) return s.status = kBadSize;
    s.WritePending();
    if (s.status != kDone) return s.status;
    s.stream.PutRaw({0x3B});
    s.stream.Drain();
    if (s.stream.failed()) return s.status = kWriteFailed;
    s.finished = true;
    return kDone;
}

int AnimationWriter::frameCount() const {
    if (!state_) return 0;
    return state_->framesWritten + (state_->havePending ? 1 : 0);
}

}  // namespace gif