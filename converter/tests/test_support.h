// Helpers of the converter's tests: making BMP files, running the real program, reading files,
// an in-memory GIF output, and a plain reference LZW coder written straight from the GIF coding
// rules.
#pragma once

#include "writegif.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace b2gtest {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t r, g, b;
};

// A picture as the tests describe it: rows top first, one colour index per pixel.
struct Picture {
    int width = 0;
    int height = 0;
    int bits = 4;
    std::vector<Rgb> palette;          // 2^bits entries (fewer to make a short file)
    std::vector<std::uint8_t> pixels;  // width * height, row by row from the top
};

// Layout choices for the BMP file made from a Picture.
struct BmpLayout {
    std::uint32_t headerSize = 40;  // 40, 52, 56, 108, 124, or anything to test refusals
    bool topDown = false;           // store the rows top first and the height negative
    std::uint32_t gap = 0;          // bytes between the palette and the pixel data
    std::uint32_t compression = 0;
    int bitsField = 0;         // bits per pixel written into the header; 0: picture.bits
    std::uint8_t padding = 0;  // value of the padding bytes at the end of each row
};

Bytes MakeBmp(const Picture& picture, const BmpLayout& layout = {});

// A picture with pseudo-random pixels (or a few long runs when `runs` is set) and a palette of
// distinct, non-grey colours.
Picture RandomPicture(int width, int height, int bits, std::uint32_t seed, bool runs = false);

Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);
bool FileExists(const std::string& path);

// A fresh empty directory under TMPDIR, removed again by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct RunResult {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string output;   // what it printed on standard output
};

// Runs the built b2g in `directory` with the arguments as given (no shell involved). A run that
// takes longer than timeoutSeconds is killed (SIGALRM) and has exit status -1.
RunResult RunB2g(const std::string& directory, const std::vector<std::string>& arguments,
                 unsigned timeoutSeconds = 60);

// The path of the built program under test.
std::string B2gPath();

// Reference coder: the codes and their widths for a pixel stream, and the packed data bytes.
struct Code {
    unsigned value;
    unsigned width;
    bool operator==(const Code&) const = default;
};
std::vector<Code> ReferenceCodes(const std::vector<std::uint8_t>& pixels, int bits);
Bytes PackCodes(const std::vector<Code>& codes);
// The whole GIF stream as the converter writes it, built from the reference codes.
Bytes ReferenceGif(const Picture& picture, int transparentIndex = -1);

// A GIF writer's output kept in memory; FailAfter(n) makes every write past n bytes fail, and
// `flushes` counts the flushes.
class VectorOutput final : public gif::Output {
public:
    bool Write(const std::uint8_t* data, std::size_t size) override {
        if (failAfter_ >= 0 && bytes.size() + size > static_cast<std::size_t>(failAfter_))
            return false;
        bytes.insert(bytes.end(), data, data + size);
        return true;
    }
    bool Flush() override {
        ++flushes;
        return true;
    }
    void FailAfter(long n) { failAfter_ = n; }
    Bytes bytes;
    int flushes = 0;

private:
    long failAfter_ = -1;
};

}  // namespace b2gtest
