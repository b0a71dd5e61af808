// GIF writer: turns a picture handed over row by row into a GIF87a/GIF89a stream.
//
// The writer knows nothing of where the pixels come from. The caller gives the picture's size,
// its colour depth, the colour table and a row source; the writer asks the row source for rows,
// top row first, until width x height pixels have been delivered, and writes the whole stream:
// header, logical screen descriptor, global colour table, an optional graphic control extension
// for a transparent colour, the image descriptor and the LZW-compressed image data.
//
// The LZW coding is fixed so that the output is the same byte for byte for the same input:
// the clear code is the first code; every code, the clear and end codes included, is written
// with as many bits as (next free code - 1) needs; codes up to 4094 are given out, and the pixel
// after code 4094 was given out first sends the current prefix and a clear code.
//
// Standard library only; no global state, so concurrent calls on different outputs are safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>

namespace gif {

// Where the GIF bytes go.
class Output {
public:
    virtual ~Output() = default;
    // Writes all size bytes, or returns false.
    virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
    // Called once after the last byte; returns false when buffered bytes could not be written.
    virtual bool Flush() { return true; }
};

// Writes to a C stdio stream opened for binary writing. The stream is not closed.
class FileOutput final : public Output {
public:
    explicit FileOutput(std::FILE* file) : file_(file) {}
    bool Write(const std::uint8_t* data, std::size_t size) override;
    bool Flush() override;

private:
    std::FILE* file_;
};

// Handed to writegif only when an option was given.
struct GifOptions {
    std::uint8_t transparentFlag = 0;   // 1: write GIF89a with a graphic control extension
    std::uint8_t transparentIndex = 0;  // the colour index shown as transparent
};

// Fills the pixel row with one colour index per byte, left to right, and returns how many
// pixels it put there; a result of 0 or less means the source failed and ends the writing.
using RowSource = std::function<int(std::span<std::uint8_t> pixelRow)>;

// Results of writegif.
enum Status : int {
    kDone = 0,
    kBadBits = 1,          // bits outside 1 to 8; nothing written
    kNoMemory = 2,         // no memory for the string table; nothing written
    kWriteFailed = 3,      // a write to the output failed
    kRowSourceFailed = 4,  // the row source returned 0 or less (or more than the row holds)
    kBadSize = 5,          // width or height outside 1 to 65535, a pixel row shorter than the
                           // width, or a palette shorter than 2^bits entries; nothing written
};

// Writes the GIF. palette holds 2^bits entries of red, green, blue. Pixel values are masked
// with 2^bits - 1. When the row source fails, the data blocks completed so far are written out
// (so the output holds a truncated GIF) and kRowSourceFailed is returned.
int writegif(Output& output, int height, int width, int bits, std::span<const std::uint8_t> palette,
             const GifOptions* options, std::span<std::uint8_t> pixelRow,
             const RowSource& rowSource);

}  // namespace gif
