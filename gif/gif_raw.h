// The raw layer of the GIF library: the stream's bytes and the LZW coding of image data, with no
// decision of its own. StreamBuffer collects the output bytes and cuts the image data into data
// blocks of at most 255 bytes; the encoder packs codes into bits, least significant bit first; on
// top of that the LZW coder walks the pixels with one of the string tables below; ImageCoder
// writes one whole image (descriptor, optional local colour table, data). The layer above,
// writegif.h, chooses what goes into the stream: the header and colour table for a picture given
// row by row (writegif), and for an animation the colour order, the changed rectangle and the
// transparent index of every frame (AnimationWriter).
//
// Used by the library's own sources only; a program includes writegif.h.
#pragma once

#include "writegif.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace gif::raw {

// The table is cleared once the next free code is kNoMoreCodes; codes are below kCodeLimit.
inline constexpr unsigned kNoMoreCodes = 4095;
inline constexpr unsigned kCodeLimit = 4096;
inline constexpr std::size_t kBlockBytes = 255;

// Output bytes on their way to the Output. Outside the image data, bytes go straight into the
// file buffer. The image data is first packed into a separate data buffer, which the bit packer
// may overrun by up to 8 bytes (it stores whole 64-bit words); every 255 bytes of it become one
// data block, a count byte and the bytes, in the file buffer.
class StreamBuffer {
public:
    static constexpr std::size_t kDataBytes = 16 * kBlockBytes;
    static constexpr std::size_t kSlack = 8;

    explicit StreamBuffer(Output& output) : output_(output) {}

    bool failed() const { return failed_; }

    void PutRaw(const std::uint8_t* data, std::size_t size) {
        while (size > 0) {
            if (filePos_ == file_.size()) DrainFile();
            const std::size_t n = std::min(size, file_.size() - filePos_);
            std::memcpy(file_.data() + filePos_, data, n);
            filePos_ += n;
            data += n;
            size -= n;
        }
    }

    void PutRaw(std::initializer_list<std::uint8_t> bytes) { PutRaw(bytes.begin(), bytes.size()); }

    // Where the next image data byte goes, with room for at least `bytes` more (plus the slack).
    std::uint8_t* DataCursor(std::size_t bytes) {
        if (dataPos_ + bytes > kDataBytes) CutBlocks();
        return data_.data() + dataPos_;
    }
    void DataAdvancedTo(const std::uint8_t* cursor) {
        dataPos_ = static_cast<std::size_t>(cursor - data_.data());
    }

    // The most that DataCursor can promise.
    static constexpr std::size_t kMaxDataRequest = kDataBytes - kBlockBytes;

    // Writes out the completed data blocks; the last, partial one stays.
    void DrainCompletedBlocks() {
        CutBlocks();
        DrainFile();
    }

    // Cuts all remaining image data into blocks (the last one partial) and adds the block
    // terminator.
    void EndImageData() {
        CutBlocks();
        if (dataPos_ > 0) {
            PutRaw({static_cast<std::uint8_t>(dataPos_)});
            PutRaw(data_.data(), dataPos_);
            dataPos_ = 0;
        }
        PutRaw({0x00});
    }

    // Ends the image data, adds the trailer and writes everything.
    void Finish() {
        EndImageData();
        PutRaw({0x3B});
        Drain();
    }

    // Writes out everything collected so far and flushes the output.
    void Drain() {
        DrainFile();
        if (!failed_ && !output_.Flush()) failed_ = true;
    }

    // Writes out the bytes collected so far, without flushing.
    void DrainWithoutFlush() { DrainFile(); }

private:
    // Moves every complete 255-byte block of image data into the file buffer.
    void CutBlocks() {
        std::size_t from = 0;
        for (; dataPos_ - from >= kBlockBytes; from += kBlockBytes) {
            PutRaw({static_cast<std::uint8_t>(kBlockBytes)});
            PutRaw(data_.data() + from, kBlockBytes);
        }
        std::memmove(data_.data(), data_.data() + from, dataPos_ - from);
        dataPos_ -= from;
    }

    void DrainFile() {
        if (!failed_ && filePos_ > 0 && !output_.Write(file_.data(), filePos_)) failed_ = true;
        filePos_ = 0;
    }

    Output& output_;
    std::array<std::uint8_t, 64 * (kBlockBytes + 1)> file_{};
    std::size_t filePos_ = 0;
    std::array<std::uint8_t, kDataBytes + kSlack> data_{};
    std::size_t dataPos_ = 0;
    bool failed_ = false;
};

// ---- String tables. Find returns the code of (prefix, c), or 0 when the string is new, and
// leaves in `where` what Add needs to enter it. Codes of entered strings are never 0. Reset
// empties the table; `next` is the next free code at that moment.

template <unsigned kBits>
constexpr unsigned kFirstFreeCode = (kBits < 2 ? 4u : 1u << kBits) + 2;

// Memory for a direct table: zero pages from the system, so untouched parts cost nothing.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using ZeroedArray = std::unique_ptr<T[], FreeDeleter>;
template <class T>
ZeroedArray<T> AllocateZeroed(std::size_t count) {
    return ZeroedArray<T>(static_cast<T*>(std::calloc(count, sizeof(T))));
}

// A 16-bit child code for every (code, colour). Colour-major, the children with colour c of all
// codes lie together, and since the codes in use at any time were mostly given out recently,
// the entries looked at are close together; code-major, the 2^bits children of a code lie side
// by side. A reset empties just the entries set since the last one, found through the list of
// where each code was entered.
template <unsigned kBits, bool kColourMajor>
class ChildTable {
public:
    static constexpr unsigned kColours = 1u << kBits;

    bool Allocate() {
        child_ = AllocateZeroed<std::uint16_t>(std::size_t{kCodeLimit} * kColours);
        where_ = AllocateZeroed<std::uint32_t>(kCodeLimit);
        return child_ && where_;
    }
    void Reset(unsigned next) {
        for (unsigned code = kFirstFreeCode<kBits>; code < next; ++code) child_[where_[code]] = 0;
    }
    unsigned Find(unsigned prefix, unsigned c, unsigned& where) const {
        where = kColourMajor ? (c << 12) | prefix : (prefix << kBits) | c;
        return child_[where];
    }
    void Add(unsigned where, unsigned /*prefix*/, unsigned /*c*/, unsigned code) {
        child_[where] = static_cast<std::uint16_t>(code);
        where_[code] = where;
    }

private:
    ZeroedArray<std::uint16_t> child_;
    ZeroedArray<std::uint32_t> where_;
};

template <unsigned kBits>
using ColumnTable = ChildTable<kBits, true>;
template <unsigned kBits>
using DirectTable = ChildTable<kBits, false>;

// For two colours, strings grow long (a few dozen pixels on a dithered photograph), and each
// pixel waits for the lookup of the one before. This table also keeps the grandchildren of
// every code (colour-major too, by the two pixels), so that two pixels take one lookup while
// the string goes on.
class TwoColourTable {
public:
    bool Allocate() {
        child_ = AllocateZeroed<std::uint16_t>(std::size_t{kCodeLimit} * 2);
        grandchild_ = AllocateZeroed<std::uint16_t>(std::size_t{kCodeLimit} * 4);
        parent_ = AllocateZeroed<std::uint16_t>(kCodeLimit);
        where_ = AllocateZeroed<std::uint32_t>(kCodeLimit);
        return child_ && grandchild_ && parent_ && where_;
    }
    void Reset(unsigned next) {
        for (unsigned code = kFirstFreeCode<1>; code < next; ++code) {
            const std::uint32_t w = where_[code];
            child_[w & 0x1FFFu] = 0;
            if (w >> 13) grandchild_[(w >> 13) - 1] = 0;
        }
    }
    unsigned Find(unsigned prefix, unsigned c, unsigned& where) const {
        where = (c << 12) | prefix;
        return child_[where];
    }
    // The code of prefix + c1 + c2, or 0.
    unsigned FindTwo(unsigned prefix, unsigned c1, unsigned c2) const {
        return grandchild_[(((c1 << 1) | c2) << 12) | prefix];
    }
    void Add(unsigned where, unsigned prefix, unsigned c, unsigned code) {
        child_[where] = static_cast<std::uint16_t>(code);
        parent_[code] = static_cast<std::uint16_t>(prefix);
        std::uint32_t record = where;
        if (prefix >= kFirstFreeCode<1>) {
            // prefix = parent + its last pixel a; the new code is parent + a + c.
            const unsigned a = child_[(1u << 12) | parent_[prefix]] == prefix ? 1u : 0u;
            const unsigned slot = (((a << 1) | c) << 12) | parent_[prefix];
            grandchild_[slot] = static_cast<std::uint16_t>(code);
            record |= (slot + 1) << 13;
        }
        where_[code] = record;
    }

private:
    ZeroedArray<std::uint16_t> child_;
    ZeroedArray<std::uint16_t> grandchild_;
    ZeroedArray<std::uint16_t> parent_;
    ZeroedArray<std::uint32_t> where_;
};

// A small table for many colours, where a direct table of every (code, colour) would take
// 4096 x 2^bits entries (2 MiB at 8 bits) and touch all of it. Three parts in one array of
// 16-bit entries, so that a reset empties each entry set through the list of where each code
// was entered:
// - the roots' children (the strings of two pixels), a direct table, colour-major: the first
//   lookup of every string, whose address needs only the pixels;
// - every deeper code's children in a colour-major window of 512 codes, the entry of (p, c) at
//   c x 512 + p mod 512 holding the child code and, in its top 4 bits, p / 512 + 1 (so an empty
//   entry matches no code): of the codes sharing an entry, the first to need it gets it;
// - the children that found their window entry taken, in a hash table (multiplicative hash,
//   linear probing), their keys apart. On a photograph a few per cent of the lookups go there.
//   It has 8,192 slots for at most 4,093 codes, so a probe always ends.
// 8 bits: 128 + 256 + 16 KiB (+ 32 KiB of keys); the Encoder looks roots and deeper codes up
// in separate steps (FindRoot, FindDeep).
template <unsigned kBits>
class WindowTable {
public:
    static constexpr unsigned kColours = 1u << kBits;
    static constexpr unsigned kWindowBits = 9;
    static constexpr unsigned kWindow = 1u << kWindowBits;
    static constexpr unsigned kSpillBits = 13;
    static constexpr unsigned kSpillSlots = 1u << kSpillBits;
    static constexpr std::size_t kDeepBase = std::size_t{kColours} * kColours;
    static constexpr std::size_t kSpillBase = kDeepBase + std::size_t{kColours} * kWindow;
    static_assert(kCodeLimit / kWindow + 1 < 16, "the tag must fit above the 12-bit code");

    bool Allocate() {
        slots_ = AllocateZeroed<std::uint16_t>(kSpillBase + kSpillSlots);
        spillKeys_ = AllocateZeroed<std::uint32_t>(kSpillSlots);
        where_ = AllocateZeroed<std::uint32_t>(kCodeLimit);
        return slots_ && spillKeys_ && where_;
    }
    void Reset(unsigned next) {
        for (unsigned code = kFirstFreeCode<kBits>; code < next; ++code) slots_[where_[code]] = 0;
    }
    // The child of a root (a colour index).
    unsigned FindRoot(unsigned root, unsigned c, unsigned& where) const {
        where = (c << kBits) | root;
        return slots_[where];
    }
    // The child of a code given out since the last reset: true and the child in `code`, or
    // false (and `where` for AddDeep). `low` is prefix mod 512 and becomes the child's: taken
    // from the entry, whose low bits are the child's, it waits for one operation less than the
    // child's code itself.
    bool FindDeep(unsigned prefix, unsigned& low, unsigned c, unsigned& code,
                  unsigned& where) const {
        const std::uint16_t* column = slots_.get() + kDeepBase + (std::size_t{c} << kWindowBits);
        const unsigned entry = column[low];
        code = entry ^ Tag(prefix);
        if (code < kCodeLimit) [[likely]] {
            low = entry & (kWindow - 1);
            return true;
        }
        where = static_cast<unsigned>(kDeepBase) + ((c << kWindowBits) | low);
        if (entry == 0) return false;
        code = FindSpilled(prefix, c, where);
        low = code & (kWindow - 1);
        return code != 0;
    }
    void AddRoot(unsigned where, unsigned code) {
        where_[code] = where;
        slots_[where] = static_cast<std::uint16_t>(code);
    }
    void AddDeep(unsigned where, unsigned prefix, unsigned c, unsigned code) {
        where_[code] = where;
        if (where < kSpillBase) {
            slots_[where] = static_cast<std::uint16_t>(Tag(prefix) | code);
        } else {
            slots_[where] = static_cast<std::uint16_t>(code);
            spillKeys_[where - kSpillBase] = (prefix << 8) | c;
        }
    }

    // One lookup and one entry for either kind of prefix, as the other tables have them (the
    // Encoder takes the separate steps above).
    unsigned Find(unsigned prefix, unsigned c, unsigned& where) const {
        if (prefix < kColours) return FindRoot(prefix, c, where);
        unsigned code = 0, low = prefix & (kWindow - 1);
        return FindDeep(prefix, low, c, code, where) ? code : 0;
    }
    void Add(unsigned where, unsigned prefix, unsigned c, unsigned code) {
        if (where < kDeepBase)
            AddRoot(where, code);
        else
            AddDeep(where, prefix, c, code);
    }

private:
    static unsigned Tag(unsigned prefix) { return ((prefix >> kWindowBits) + 1) << 12; }

    unsigned FindSpilled(unsigned prefix, unsigned c, unsigned& where) const {
        const std::uint32_t key = (prefix << 8) | c;
        unsigned slot = (key * 2654435761u) >> (32 - kSpillBits);
        for (;;) {
            const unsigned code = slots_[kSpillBase + slot];
            if (code == 0) {
                where = static_cast<unsigned>(kSpillBase) + slot;
                return 0;
            }
            if (spillKeys_[slot] == key) return code;
            slot = (slot + 1) & (kSpillSlots - 1);
        }
    }

    ZeroedArray<std::uint16_t> slots_;
    ZeroedArray<std::uint32_t> spillKeys_;
    ZeroedArray<std::uint32_t> where_;
};

// Open addressing over 16,384 32-bit slots, each (prefix << bits | c) << 12 | code, 0 when
// empty; at most 4,095 are in use, so a quarter of the table at most. The slots in use are
// remembered so that a reset empties only those.
template <unsigned kBits>
class MultiplicativeHashTable {
public:
    static constexpr unsigned kSlotBits = 14;
    static constexpr unsigned kSlots = 1u << kSlotBits;

    bool Allocate() {
        slots_.reset(new (std::nothrow) std::uint32_t[kSlots]());
        used_.reset(new (std::nothrow) std::uint16_t[kCodeLimit]);
        return slots_ != nullptr && used_ != nullptr;
    }
    void Reset(unsigned /*next*/) {
        for (unsigned i = 0; i < usedCount_; ++i) slots_[used_[i]] = 0;
        usedCount_ = 0;
    }
    unsigned Find(unsigned prefix, unsigned c, unsigned& where) const {
        const std::uint32_t key = (prefix << kBits) | c;
        unsigned slot = (key * 2654435761u) >> (32 - kSlotBits);
        for (;;) {
            const std::uint32_t entry = slots_[slot];
            if (entry == 0) {
                where = slot;
                return 0;
            }
            if ((entry >> 12) == key) return entry & 0xFFFu;
            slot = (slot + 1) & (kSlots - 1);
        }
    }
    void Add(unsigned where, unsigned prefix, unsigned c, unsigned code) {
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

    bool Allocate() {
        slots_.reset(new (std::nothrow) Slot[kSlots]);
        return slots_ != nullptr;
    }
    void Reset(unsigned /*next*/) {
        for (unsigned i = 0; i < kSlots; ++i) slots_[i] = Slot{kNone, 0, kNone};
        // A root goes into the first empty slot of its probe sequence.
        for (unsigned c = 0; c < kRoots; ++c) {
            unsigned slot = (129 * c + 4 * kNone) % kSlots;
            while (slots_[slot].code != kNone) {
                slot += c + 1;
                if (slot >= kSlots) slot -= kSlots;
            }
            slots_[slot] = Slot{kNone, static_cast<std::uint8_t>(c), static_cast<std::uint16_t>(c)};
        }
    }
    unsigned Find(unsigned prefix, unsigned c, unsigned& where) const {
        unsigned slot = (129 * (c & 0xFFu) + 4 * prefix) % kSlots;
        for (;;) {
            const Slot& s = slots_[slot];
            if (s.prefix == prefix && s.colour == (c & 0xFFu)) return s.code;
            if (s.code == kNone) {
                where = slot;
                return 0;
            }
            slot += (c & 0xFFu) + 1;
            if (slot >= kSlots) slot -= kSlots;
        }
    }
    void Add(unsigned where, unsigned prefix, unsigned c, unsigned code) {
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
    static constexpr unsigned kInitialCodeSize = std::max(kBits, 2u);
    static constexpr unsigned kClear = 1u << kInitialCodeSize;
    static constexpr unsigned kEnd = kClear + 1;
    static constexpr unsigned kFirstFree = kClear + 2;
    static constexpr unsigned kMask = (1u << kBits) - 1;
    // Pixels coded between two checks of the data buffer: each pixel adds at most one code of
    // 12 bits, and the pixel after a full table two.
    static constexpr std::size_t kPixelsPerPass = 2048;
    static constexpr std::size_t kBytesPerPass = kPixelsPerPass * 12 / 8 + 8;
    static_assert(kBytesPerPass <= StreamBuffer::kMaxDataRequest);

    Encoder(StreamBuffer& stream, Table& table) : stream_(stream), table_(table) {}

    void Start() {
        Reset();
        std::uint8_t* out = stream_.DataCursor(8);
        Put(out, kClear, width_);
        stream_.DataAdvancedTo(out);
    }

    void Feed(const std::uint8_t* pixels, std::size_t count) {
        while (count > 0) {
            const std::size_t n = std::min(count, kPixelsPerPass);
            FeedPass(pixels, n);
            pixels += n;
            count -= n;
        }
    }

    void Finish() {
        std::uint8_t* out = stream_.DataCursor(16);
        if (hasPrefix_) Put(out, prefix_, width_);
        Put(out, kEnd, width_);
        if (bitCount_ > 0) ++out;  // the last partial byte, already stored with zero bits above
        stream_.DataAdvancedTo(out);
    }

    // Empties the string table for the next image coded with it.
    void ReleaseTable() {
        table_.Reset(next_);
        next_ = kFirstFree;
    }

private:
    // Adds a code to the bits pending and stores the pending bits as a 64-bit word; the whole
    // bytes among them are done, the cursor moves past them.
    void Put(std::uint8_t*& out, unsigned code, unsigned width) {
        bits_ |= std::uint64_t{code} << bitCount_;
        bitCount_ += width;
        StoreWord(out, bits_);
        out += bitCount_ >> 3;
        bits_ >>= bitCount_ & ~7u;
        bitCount_ &= 7;
    }

    static void StoreWord(std::uint8_t* out, std::uint64_t word) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(out, &word, 8);
        } else {
            for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(word >> (8 * i));
        }
    }

    void Reset() {
        table_.Reset(next_);
        next_ = kFirstFree;
        width_ = kInitialCodeSize + 1;
    }

    // Where a pass starts: the string the last pass left open goes on from the first pixel;
    // otherwise the first pixel is the string's start (after the clear owed when the table
    // filled up at the last pixel of the previous pass). Returns the prefix; `i` is the first
    // pixel still to look up.
    unsigned BeginPass(std::uint8_t*& out, const std::uint8_t* pixels, std::size_t& i) {
        const bool goesOn = hasPrefix_ && !pendingClear_;
        hasPrefix_ = true;
        if (goesOn) {
            i = 0;
            return prefix_;
        }
        if (pendingClear_) {
            pendingClear_ = false;
            Put(out, prefix_, width_);
            Put(out, kClear, width_);
            Reset();
        }
        i = 1;
        return pixels[0] & kMask;
    }

    void FeedPass(const std::uint8_t* pixels, std::size_t count) {
        if constexpr (requires(unsigned w) { table_.FindRoot(0u, 0u, w); }) {
            FeedPassSplit(pixels, count);
            return;
        }
        std::uint8_t* out = stream_.DataCursor(kBytesPerPass);
        std::size_t i = 0;
        unsigned prefix = BeginPass(out, pixels, i);

        // Locals, so that they stay in registers while bytes are stored through char pointers.
        std::uint64_t bits = bits_;
        unsigned bitCount = bitCount_;
        unsigned next = next_;
        unsigned width = width_;
        const auto put = [&](unsigned code) {
            bits |= std::uint64_t{code} << bitCount;
            bitCount += width;
            StoreWord(out, bits);
            out += bitCount >> 3;
            bits >>= bitCount & ~7u;
            bitCount &= 7;
        };

        for (; i < count; ++i) {
            if constexpr (requires { table_.FindTwo(0u, 0u, 0u); }) {
                // Two pixels at a time while the string goes on for both.
                while (i + 1 < count) {
                    const unsigned two =
                        table_.FindTwo(prefix, pixels[i] & kMask, pixels[i + 1] & kMask);
                    if (two == 0) break;
                    prefix = two;
                    i += 2;
                }
                if (i == count) break;
            }
            const unsigned c = pixels[i] & kMask;
            unsigned where = 0;
            const unsigned code = table_.Find(prefix, c, where);
            if (code != 0) {
                prefix = code;
                continue;
            }
            put(prefix);
            table_.Add(where, prefix, c, next);
            ++next;
            width += (next - 1) >> width;  // one more bit once next - 1 reaches 2^width
            prefix = c;
            if (next == kNoMoreCodes) {
                if (i + 1 == count) {
                    pendingClear_ = true;
                    break;
                }
                // The next pixel sends the prefix and a clear, both 12 bits wide, and starts
                // the next string.
                put(prefix);
                put(kClear);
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
        stream_.DataAdvancedTo(out);
    }

    // FeedPass for a table that looks roots and deeper codes up apart. Every string starts at
    // a root (the pixel after the last string), whose lookup needs only the pixels; then it goes
    // on through deeper codes, each lookup waiting for the one before. The two steps are
    // separate loops, so that no step asks which kind its prefix is.
    void FeedPassSplit(const std::uint8_t* pixels, std::size_t count) {
        std::uint8_t* out = stream_.DataCursor(kBytesPerPass);
        std::size_t i = 0;
        unsigned prefix = BeginPass(out, pixels, i);

        // Locals, so that they stay in registers while bytes are stored through char pointers.
        Table table = std::move(table_);
        std::uint64_t bits = bits_;
        unsigned bitCount = bitCount_;
        unsigned next = next_;
        unsigned width = width_;
        const auto put = [&](unsigned code) {
            bits |= std::uint64_t{code} << bitCount;
            bitCount += width;
            StoreWord(out, bits);
            out += bitCount >> 3;
            bits >>= bitCount & ~7u;
            bitCount &= 7;
        };

        // The pixels by pointer: one register less in the loops.
        const std::uint8_t* at = pixels + i;
        const std::uint8_t* const end = pixels + count;
        unsigned c = 0, where = 0;
        // A pass may begin inside a string that has grown past its root.
        if (prefix >= (1u << kBits)) goto deeper;
        for (;;) {
            // prefix is a root
            if (at == end) break;
            c = *at & kMask;
            {
                const unsigned code = table.FindRoot(prefix, c, where);
                if (code == 0) {
                    put(prefix);
                    table.AddRoot(where, next);
                    goto added;
                }
                prefix = code;
                ++at;
            }
        deeper:
            for (unsigned low = prefix & (Table::kWindow - 1);;) {
                if (at == end) goto done;
                c = *at & kMask;
                unsigned code = 0;
                if (!table.FindDeep(prefix, low, c, code, where)) break;
                prefix = code;
                ++at;
            }
            put(prefix);
            table.AddDeep(where, prefix, c, next);
        added:
            ++next;
            width += (next - 1) >> width;  // one more bit once next - 1 reaches 2^width
            prefix = c;
            ++at;
            if (next == kNoMoreCodes) {
                if (at == end) {
                    pendingClear_ = true;
                    break;
                }
                // The next pixel sends the prefix and a clear, both 12 bits wide, and starts
                // the next string.
                put(prefix);
                put(kClear);
                table.Reset(next);
                next = kFirstFree;
                width = kInitialCodeSize + 1;
                prefix = *at++ & kMask;
            }
        }
    done:
        table_ = std::move(table);
        bits_ = bits;
        bitCount_ = bitCount;
        next_ = next;
        width_ = width;
        prefix_ = prefix;
        stream_.DataAdvancedTo(out);
    }

    StreamBuffer& stream_;
    Table& table_;
    std::uint64_t bits_ = 0;
    unsigned bitCount_ = 0;  // below 8 between calls
    unsigned next_ = kFirstFree;
    unsigned width_ = kInitialCodeSize + 1;
    unsigned prefix_ = 0;
    bool hasPrefix_ = false;
    bool pendingClear_ = false;
};

inline void PutLittle16(StreamBuffer& stream, unsigned value) {
    stream.PutRaw({static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
}

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Codes one image (descriptor, an optional local colour table, LZW code size, data blocks and
// the block terminator) at one colour depth, with a string table kept for the next image.
class ImageCoder {
public:
    virtual ~ImageCoder() = default;
    virtual bool Allocate() = 0;
    virtual void Code(StreamBuffer& stream, const Rect& rect,
                      std::span<const std::uint8_t> localTable, unsigned localTableBits,
                      const std::vector<std::uint8_t>& pixels) = 0;
};

template <unsigned kBits>
class ImageCoderFor final : public ImageCoder {
public:
    using Table = std::conditional_t<kBits == 1, TwoColourTable, ColumnTable<kBits>>;
    using Coder = Encoder<kBits, Table>;

    bool Allocate() override { return table_.Allocate(); }

    // pixels holds rect.width x rect.height indices below 2^kBits.
    void Code(StreamBuffer& stream, const Rect& rect, std::span<const std::uint8_t> localTable,
              unsigned localTableBits, const std::vector<std::uint8_t>& pixels) override {
        stream.PutRaw({0x2C});
        PutLittle16(stream, static_cast<unsigned>(rect.left));
        PutLittle16(stream, static_cast<unsigned>(rect.top));
        PutLittle16(stream, static_cast<unsigned>(rect.width));
        PutLittle16(stream, static_cast<unsigned>(rect.height));
        if (localTable.empty()) {
            stream.PutRaw({0x00});
        } else {
            stream.PutRaw({static_cast<std::uint8_t>(0x80 | (localTableBits - 1))});
            stream.PutRaw(localTable.data(), localTable.size());
        }
        stream.PutRaw({static_cast<std::uint8_t>(Coder::kInitialCodeSize)});
        Coder coder(stream, table_);
        coder.Start();
        coder.Feed(pixels.data(), pixels.size());
        coder.Finish();
        coder.ReleaseTable();
        stream.EndImageData();
    }

private:
    Table table_;
};

inline std::unique_ptr<ImageCoder> MakeImageCoder(unsigned bits) {
    switch (bits) {
        case 1: return std::make_unique<ImageCoderFor<1>>();
        case 2: return std::make_unique<ImageCoderFor<2>>();
        case 3: return std::make_unique<ImageCoderFor<3>>();
        case 4: return std::make_unique<ImageCoderFor<4>>();
        case 5: return std::make_unique<ImageCoderFor<5>>();
        case 6: return std::make_unique<ImageCoderFor<6>>();
        case 7: return std::make_unique<ImageCoderFor<7>>();
        default: return std::make_unique<ImageCoderFor<8>>();
    }
}

// The fewest bits that hold every index up to maxIndex.
inline unsigned BitsFor(unsigned maxIndex) {
    return std::max(1u, static_cast<unsigned>(std::bit_width(maxIndex)));
}

}  // namespace gif::raw
