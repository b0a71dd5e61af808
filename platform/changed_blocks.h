#pragma once
// Which pixels of a picture may have changed since it was a copy of another: each row divided
// into blocks of 8 pixels, a bit for each block. A drawing surface marks what it draws over its
// background picture, so that restoring the background copies those blocks alone and an encoder
// that knows the background's encoding takes the rest from it.

#include <QRect>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace platform {

class ChangedBlocks {
public:
    static constexpr int kBlockPixels = 8;

    // A picture of `width` x `height` pixels with nothing changed.
    void Reset(int width, int height) {
        width_ = std::max(width, 0);
        height_ = std::max(height, 0);
        words_ = (Blocks() + 63) / 64;
        bits_.assign(std::size_t(words_) * std::size_t(height_), 0);
        top_ = height_;
        bottom_ = -1;
    }
    // Nothing changed, the size kept.
    void Clear() {
        if (top_ <= bottom_)
            std::fill(bits_.begin() + std::ptrdiff_t(top_) * words_,
                      bits_.begin() + std::ptrdiff_t(bottom_ + 1) * words_, 0);
        top_ = height_;
        bottom_ = -1;
    }

    // The pixels `left` to `right` and `top` to `bottom` (inclusive, any values: what lies off
    // the picture is left out) may have changed.
    void Mark(long long left, long long top, long long right, long long bottom) {
        left = std::max(left, 0LL);
        top = std::max(top, 0LL);
        right = std::min(right, (long long)width_ - 1);
        bottom = std::min(bottom, (long long)height_ - 1);
        if (left > right || top > bottom) return;
        const int first = int(left) / kBlockPixels, last = int(right) / kBlockPixels;
        for (int y = int(top); y <= int(bottom); ++y) {
            std::uint64_t* row = bits_.data() + std::size_t(y) * std::size_t(words_);
            for (int w = first / 64; w <= last / 64; ++w) {
                const int from = std::max(first, w * 64) - w * 64;
                const int to = std::min(last, w * 64 + 63) - w * 64;
                const std::uint64_t upTo = to == 63 ? ~0ULL : (1ULL << (to + 1)) - 1;
                row[w] |= upTo & ~((1ULL << from) - 1);
            }
        }
        top_ = std::min(top_, int(top));
        bottom_ = std::max(bottom_, int(bottom));
    }
    void Mark(const QRect& r) {
        if (!r.isEmpty()) Mark(r.left(), r.top(), r.right(), r.bottom());
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Any() const { return top_ <= bottom_; }
    // Whether the block of pixel x, y is marked.
    bool Contains(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
        const int block = x / kBlockPixels;
        return (bits_[std::size_t(y) * std::size_t(words_) + std::size_t(block / 64)] >>
                (block % 64)) &
               1;
    }
    // The first marked pixel in raster order (top row first) as y * width + x; -1 when none is.
    long long FirstIndex() const {
        for (int y = top_; y <= bottom_; ++y) {
            const std::uint64_t* row = bits_.data() + std::size_t(y) * std::size_t(words_);
            for (int w = 0; w < words_; ++w)
                if (row[w])
                    return (long long)y * width_ +
                           (long long)(w * 64 + std::countr_zero(row[w])) * kBlockPixels;
        }
        return -1;
    }

    // Calls f(y, firstPixel, endPixel) for every run of marked blocks, top row first and left to
    // right: the pixels firstPixel to endPixel - 1 of row y (endPixel at most the width).
    template <typename F>
    void ForEachRun(F f) const {
        const int blocks = Blocks();
        for (int y = top_; y <= bottom_; ++y) {
            const std::uint64_t* row = bits_.data() + std::size_t(y) * std::size_t(words_);
            for (int b = Next(row, 0, false); b < blocks;) {
                const int end = std::min(Next(row, b, true), blocks);
                f(y, b * kBlockPixels, std::min(end * kBlockPixels, width_));
                b = Next(row, end, false);
            }
        }
    }

private:
    int Blocks() const { return (width_ + kBlockPixels - 1) / kBlockPixels; }
    // The first block from `from` on whose bit is set (or clear, when `clear`); words_ * 64 when
    // there is none. The bits past the last block are clear.
    int Next(const std::uint64_t* row, int from, bool clear) const {
        int w = from / 64;
        if (w >= words_) return words_ * 64;
        std::uint64_t word = (clear ? ~row[w] : row[w]) & (~0ULL << (from % 64));
        while (word == 0) {
            if (++w >= words_) return words_ * 64;
            word = clear ? ~row[w] : row[w];
        }
        return w * 64 + std::countr_zero(word);
    }

    int width_ = 0;
    int height_ = 0;
    int words_ = 0;
    std::vector<std::uint64_t> bits_;
    // The rows with marks lie within top_ to bottom_ (none when top_ > bottom_).
    int top_ = 0;
    int bottom_ = -1;
};

}  // namespace platform
