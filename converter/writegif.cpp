// GIF writer. Three layers: StreamBuffer collects the output bytes and cuts the image data into
// data blocks of at most 255 bytes; the encoder packs codes into bits, least significant bit
// first; on top of that the LZW coder walks the pixels with one of the string tables below.
#include "writegif.h"

#include "writegif_dictionaries.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>

namespace gif {

bool FileOutput::Write(const std::uint8_t* data, std::size_t size)
{
    return std::fwrite(data, 1, size, file_) == size;
}

bool FileOutput::Flush()
{
    return std::fflush(file_) == 0 && std::ferror(file_) == 0;
}

namespace {

constexpr unsigned kNoMoreCodes = 4095;  // the table is cleared once the next free code is this
constexpr unsigned kCodeLimit = 4096;    // codes are below this
constexpr std::size_t kBlockBytes = 255;

// Output bytes on their way to the Output. Outside the image data, bytes go in as they are;
// inside it, every 255 bytes are closed as one data block (a count byte and the bytes). The
// current block is a 255-byte window of a larger buffer, so completed blocks need no copying.
class StreamBuffer {
public:
    explicit StreamBuffer(Output& output) : output_(output) {}

    bool failed() const { return failed_; }

    void PutRaw(const std::uint8_t* data, std::size_t size)
    {
        while (size > 0) {
            if (pos_ == buffer_.size())
                Drain(pos_);
            const std::size_t n = std::min(size, buffer_.size() - pos_);
            std::memcpy(buffer_.data() + pos_, data, n);
            pos_ += n;
            data += n;
            size -= n;
        }
    }

    void PutRaw(std::initializer_list<std::uint8_t> bytes) { PutRaw(bytes.begin(), bytes.size()); }

    void BeginBlocks()
    {
        if (pos_ + 1 + kBlockBytes > buffer_.size())
            Drain(pos_);
        countPos_ = pos_++;
        blockLen_ = 0;
    }

    void PutData(std::uint8_t byte)
    {
        buffer_[pos_++] = byte;
        if (++blockLen_ == kBlockBytes)
            CloseBlock();
    }

    // Four bytes, lowest first.
    void PutData4(std::uint32_t v)
    {
        if (blockLen_ + 4 < kBlockBytes) {
            std::uint8_t* p = buffer_.data() + pos_;
            p[0] = static_cast<std::uint8_t>(v);
            p[1] = static_cast<std::uint8_t>(v >> 8);
            p[2] = static_cast<std::uint8_t>(v >> 16);
            p[3] = static_cast<std::uint8_t>(v >> 24);
            pos_ += 4;
            blockLen_ += 4;
            return;
        }
        for (int i = 0; i < 4; ++i)
            PutData(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    // Closes the last, partial block (or drops its count byte when it is empty).
    void EndBlocks()
    {
        if (blockLen_ > 0)
            buffer_[countPos_] = static_cast<std::uint8_t>(blockLen_);
        else
            --pos_;
        blockLen_ = 0;
    }

    // Writes everything up to the current data block, which stays unwritten.
    void DrainCompletedBlocks() { Drain(countPos_); }

    void Finish()
    {
        Drain(pos_);
        if (!failed_ && !output_.Flush())
            failed_ = true;
    }

private:
    void CloseBlock()
    {
        buffer_[countPos_] = static_cast<std::uint8_t>(kBlockBytes);
        BeginBlocks();
    }

    // Writes the first n bytes and moves the rest to the front.
    void Drain(std::size_t n)
    {
        if (!failed_ && n > 0 && !output_.Write(buffer_.data(), n))
            failed_ = true;
        std::memmove(buffer_.data(), buffer_.data() + n, pos_ - n);
        pos_ -= n;
        countPos_ -= std::min(countPos_, n);
    }

    Output& output_;
    std::array<std::uint8_t, 64 * (kBlockBytes + 1)> buffer_{};
    std::size_t pos_ = 0;
    std::size_t countPos_ = 0;
    std::size_t blockLen_ = 0;
    bool failed_ = false;
};

// ---- String tables. Find returns the code of (prefix, c), or 0 when the string is new, and
// leaves in `where` what Add needs to enter it. Codes of entered strings are never 0. Reset
// empties the table; `next` is the next free code at that moment.

// One 16-bit child code per (code, colour). A row is emptied when its code is given out, so a
// reset only has to empty the rows of the roots.
template <unsigned kBits>
class DirectTable {
public:
    static constexpr unsigned kColours = 1u << kBits;
    static constexpr unsigned kRoots = kBits < 2 ? 4u : kColours;

    bool Allocate()
    {
        child_.reset(new (std::nothrow) std::uint16_t[std::size_t{kCodeLimit} * kColours]);
        return child_ != nullptr;
    }
    void Reset(unsigned /*next*/)
    {
        std::memset(child_.get(), 0, sizeof(std::uint16_t) * kRoots * kColours);
    }
    unsigned Find(unsigned prefix, unsigned c, unsigned& where) const
    {
        where = prefix * kColours + c;
        return child_[where];
    }
    void Add(unsigned where, unsigned /*prefix*/, unsigned /*c*/, unsigned code)
    {
        child_[where] = static_cast<std::uint16_t>(code);
        std::memset(&child_[std::size_t{code} * kColours], 0, sizeof(std::uint16_t) * kColours);
    }

private:
    std::unique_ptr<std::uint16_t[]> child_;
};

// Open addressing over 16,384 32-bit slots, each (prefix << bits | c) << 12 | code, 0 when
// empty; at most 4,095 are in use, so a quarter of the table at most. The slots in use are
// remembered so that a reset empties only those.
template <unsigned kBits>
class MultiplicativeHashTable {
public:
    static constexpr unsigned kSlotBits = 14;
    static constexpr unsigned kSlots = 1u << kSlotBits;

    bool Allocate()
    {
        slots_.reset(new (std::nothrow) std::uint32_t[kSlots]());
        used_.reset(new (std::nothrow) std::uint16_t[kCodeLimit]);
        return slots_ != nullptr && used_ != nullptr;
    }
    void Reset(unsigned /*next*/)
    {
        for (unsigned i = 0; i < usedCount_; ++i)
            slots_[used_[i]] = 0;
        usedCount_ = 0;
    }
    unsigned Find(unsigned prefix, unsigned c, unsigned& where) const
    {
        const std::uint32_t key = (prefix << kBits) | c;
        unsigned slot = (key * 2654435761u) >> (32 - kSlotBits);
        for (;;) {
            const std::uint32_t entry = slots_[slot];
            if (entry == 0) {
                where = slot;
                return 0;
            }
            if ((entry >> 12) == key)
                return entry & 0xFFFu;
            slot = (slot + 1) & (kSlots - 1);
        }
    }
    void Add(unsigned where, unsigned prefix, unsigned c, unsigned code)
    {
        slots_[where] = ((((prefix << kBits) | c)) << 12) | code;
        used_[usedCount_++] = static_cast<std::uint16_t>(where);
    }

private:
    std::unique_ptr<std::uint32_t[]> slots_;
    std::unique_ptr<std::uint16_t[]> used_;
    unsigned usedCount_ = 0;
};

// 6,007 slots of (prefix, colour, code) with 0x1001 for "no code"; first slot
// (129 c + 4 prefix) mod 6007, then steps of c + 1. The roots are entered with prefix 0x1001
// and occupy slots, but never match, since a real prefix is always a code.
template <unsigned kBits>
class PrimeHashTable {
public:
    static constexpr unsigned kSlots = 6007;
    static constexpr std::uint16_t kNone = 0x1001;
    static constexpr unsigned kRoots = kBits < 2 ? 4u : (1u << kBits);

    bool Allocate()
    {
        slots_.reset(new (std::nothrow) Slot[kSlots]);
        return slots_ != nullptr;
    }
    void Reset(unsigned /*next*/)
    {
        for (unsigned i = 0; i < kSlots; ++i)
            slots_[i] = Slot{kNone, 0, kNone};
        // A root goes into the first empty slot of its probe sequence.
        for (unsigned c = 0; c < kRoots; ++c) {
            unsigned slot = (129 * c + 4 * kNone) % kSlots;
            while (slots_[slot].code != kNone) {
                slot += c + 1;
                if (slot >= kSlots)
                    slot -= kSlots;
            }
            slots_[slot] = Slot{kNone, static_cast<std::uint8_t>(c), static_cast<std::uint16_t>(c)};
        }
    }
    unsigned Find(unsigned prefix, unsigned c, unsigned& where) const
    {
        unsigned slot = (129 * (c & 0xFFu) + 4 * prefix) % kSlots;
        for (;;) {
            const Slot& s = slots_[slot];
            if (s.prefix == prefix && s.colour == (c & 0xFFu))
                return s.code;
            if (s.code == kNone) {
                where = slot;
                return 0;
            }
            slot += (c & 0xFFu) + 1;
            if (slot >= kSlots)
                slot -= kSlots;
        }
    }
    void Add(unsigned where, unsigned prefix, unsigned c, unsigned code)
    {
        slots_[where] = Slot{static_cast<std::uint16_t>(prefix), static_cast<std::uint8_t>(c),
                             static_cast<std::uint16_t>(code)};
    }

private:
    struct Slot {
        std::uint16_t prefix;
        std::uint8_t colour;
        std::uint16_t code;
    };
    std::unique_ptr<Slot[]> slots_;
};

// The LZW coder and bit packer for one colour depth.
template <unsigned kBits, class Table>
class Encoder {
public:
    static constexpr unsigned kInitialCodeSize = kBits < 2 ? 2u : kBits;
    static constexpr unsigned kClear = 1u << kInitialCodeSize;
    static constexpr unsigned kEnd = kClear + 1;
    static constexpr unsigned kFirstFree = kClear + 2;
    static constexpr unsigned kMask = (1u << kBits) - 1;

    Encoder(StreamBuffer& stream, Table& table) : stream_(stream), table_(table) {}

    void Start()
    {
        Reset();
        Emit(kClear);
    }

    void Feed(const std::uint8_t* pixels, std::size_t count)
    {
        if (count == 0)
            return;
        std::size_t i = 1;
        unsigned prefix = pixels[0] & kMask;
        if (pendingClear_) {
            // The table filled up at the last pixel of the previous row.
            pendingClear_ = false;
            Emit(prefix_);
            Emit(kClear);
            Reset();
        } else if (hasPrefix_) {
            prefix = prefix_;
            i = 0;
        }
        hasPrefix_ = true;

        // Locals, so that they stay in registers while bytes are stored through char pointers.
        std::uint64_t bits = bits_;
        unsigned bitCount = bitCount_;
        unsigned next = next_;
        unsigned width = width_;
        const auto emit = [&](unsigned code) {
            bits |= std::uint64_t{code} << bitCount;
            bitCount += width;
            if (bitCount >= 32) {
                stream_.PutData4(static_cast<std::uint32_t>(bits));
                bits >>= 32;
                bitCount -= 32;
            }
        };

        for (; i < count; ++i) {
            const unsigned c = pixels[i] & kMask;
            unsigned where = 0;
            const unsigned code = table_.Find(prefix, c, where);
            if (code != 0) {
                prefix = code;
                continue;
            }
            emit(prefix);
            table_.Add(where, prefix, c, next);
            ++next;
            if (next - 1 == (1u << width))
                ++width;
            prefix = c;
            if (next == kNoMoreCodes) {
                if (i + 1 == count) {
                    pendingClear_ = true;
                    break;
                }
                // The next pixel sends the prefix and a clear, both 12 bits wide, and starts
                // the next string.
                emit(prefix);
                emit(kClear);
                table_.Reset(next);
                next = kFirstFree;
                width = kInitialCodeSize + 1;
                prefix = pixels[++i] & kMask;
            }
        }

        bits_ = bits;
        bitCount_ = bitCount;
        next_ = next;
        width_ = width;
        prefix_ = prefix;
    }

    void Finish()
    {
        if (hasPrefix_)
            Emit(prefix_);
        Emit(kEnd);
        while (bitCount_ > 0) {
            stream_.PutData(static_cast<std::uint8_t>(bits_));
            bits_ >>= 8;
            bitCount_ = bitCount_ > 8 ? bitCount_ - 8 : 0;
        }
    }

private:
    void Reset()
    {
        table_.Reset(next_);
        next_ = kFirstFree;
        width_ = kInitialCodeSize + 1;
    }

    void Emit(unsigned code)
    {
        bits_ |= std::uint64_t{code} << bitCount_;
        bitCount_ += width_;
        if (bitCount_ >= 32) {
            stream_.PutData4(static_cast<std::uint32_t>(bits_));
            bits_ >>= 32;
            bitCount_ -= 32;
        }
    }

    StreamBuffer& stream_;
    Table& table_;
    std::uint64_t bits_ = 0;
    unsigned bitCount_ = 0;
    unsigned next_ = kFirstFree;
    unsigned width_ = kInitialCodeSize + 1;
    unsigned prefix_ = 0;
    bool hasPrefix_ = false;
    bool pendingClear_ = false;
};

void PutLittle16(StreamBuffer& stream, unsigned value)
{
    stream.PutRaw({static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
}

template <unsigned kBits, class Table>
int WriteWith(Output& output, int height, int width, std::span<const std::uint8_t> palette,
              const GifOptions* options, std::span<std::uint8_t> pixelRow, const RowSource& rowSource)
{
    constexpr unsigned kColours = 1u << kBits;
    if (width < 1 || width > 65535 || height < 1 || height > 65535 ||
        pixelRow.size() < static_cast<std::size_t>(width) || palette.size() < kColours * 3)
        return kBadSize;

    Table table;
    if (!table.Allocate())
        return kNoMemory;
    const std::unique_ptr<StreamBuffer> stream(new (std::nothrow) StreamBuffer(output));
    if (!stream)
        return kNoMemory;

    const bool transparent = options != nullptr && options->transparentFlag != 0;
    stream->PutRaw(reinterpret_cast<const std::uint8_t*>(transparent ? "GIF89a" : "GIF87a"), 6);
    PutLittle16(*stream, static_cast<unsigned>(width));
    PutLittle16(*stream, static_cast<unsigned>(height));
    stream->PutRaw({static_cast<std::uint8_t>(0x80 | ((kBits - 1) << 4) | (kBits - 1)), 0, 0});
    stream->PutRaw(palette.data(), kColours * 3);
    if (transparent)
        stream->PutRaw({0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, options->transparentIndex, 0x00});
    stream->PutRaw({0x2C, 0, 0, 0, 0});
    PutLittle16(*stream, static_cast<unsigned>(width));
    PutLittle16(*stream, static_cast<unsigned>(height));
    stream->PutRaw({static_cast<std::uint8_t>(kBits - 1),
                    static_cast<std::uint8_t>(Encoder<kBits, Table>::kInitialCodeSize)});

    Encoder<kBits, Table> encoder(*stream, table);
    stream->BeginBlocks();
    encoder.Start();
    std::uint32_t remaining = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    while (remaining > 0) {
        const int n = rowSource(pixelRow);
        if (n <= 0 || static_cast<std::size_t>(n) > pixelRow.size()) {
            stream->DrainCompletedBlocks();
            return stream->failed() ? kWriteFailed : kRowSourceFailed;
        }
        const std::uint32_t take = std::min(remaining, static_cast<std::uint32_t>(n));
        encoder.Feed(pixelRow.data(), take);
        remaining -= take;
        if (stream->failed())
            return kWriteFailed;
    }
    encoder.Finish();
    stream->EndBlocks();
    stream->PutRaw({0x00, 0x3B});
    stream->Finish();
    return stream->failed() ? kWriteFailed : kDone;
}

template <template <unsigned> class Table>
int WriteWithTable(Output& output, int height, int width, int bits,
                   std::span<const std::uint8_t> palette, const GifOptions* options,
                   std::span<std::uint8_t> pixelRow, const RowSource& rowSource)
{
    switch (bits) {
    case 1: return WriteWith<1, Table<1>>(output, height, width, palette, options, pixelRow, rowSource);
    case 2: return WriteWith<2, Table<2>>(output, height, width, palette, options, pixelRow, rowSource);
    case 3: return WriteWith<3, Table<3>>(output, height, width, palette, options, pixelRow, rowSource);
    case 4: return WriteWith<4, Table<4>>(output, height, width, palette, options, pixelRow, rowSource);
    case 5: return WriteWith<5, Table<5>>(output, height, width, palette, options, pixelRow, rowSource);
    case 6: return WriteWith<6, Table<6>>(output, height, width, palette, options, pixelRow, rowSource);
    case 7: return WriteWith<7, Table<7>>(output, height, width, palette, options, pixelRow, rowSource);
    case 8: return WriteWith<8, Table<8>>(output, height, width, palette, options, pixelRow, rowSource);
    default: return kBadBits;
    }
}

}  // namespace

int writegifWithTable(StringTable table, Output& output, int height, int width, int bits,
                      std::span<const std::uint8_t> palette, const GifOptions* options,
                      std::span<std::uint8_t> pixelRow, const RowSource& rowSource)
{
    if (bits < 1 || bits > 8)
        return kBadBits;
    if (table == StringTable::kAutomatic)
        table = bits <= 4 ? StringTable::kDirect : StringTable::kMultiplicativeHash;
    switch (table) {
    case StringTable::kDirect:
        return WriteWithTable<DirectTable>(output, height, width, bits, palette, options, pixelRow,
                                           rowSource);
    case StringTable::kPrimeHash:
        return WriteWithTable<PrimeHashTable>(output, height, width, bits, palette, options,
                                              pixelRow, rowSource);
    default:
        return WriteWithTable<MultiplicativeHashTable>(output, height, width, bits, palette,
                                                       options, pixelRow, rowSource);
    }
}

int writegif(Output& output, int height, int width, int bits, std::span<const std::uint8_t> palette,
             const GifOptions* options, std::span<std::uint8_t> pixelRow, const RowSource& rowSource)
{
    return writegifWithTable(StringTable::kAutomatic, output, height, width, bits, palette, options,
                             pixelRow, rowSource);
}

}  // namespace gif
