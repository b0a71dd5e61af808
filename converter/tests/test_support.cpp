#include "test_support.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace b2gtest {

namespace {

void Put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

Bytes MakeBmp(const Picture& p, const BmpLayout& layout) {
    const unsigned stride = static_cast<unsigned>((p.width * p.bits + 31) / 32 * 4);
    const std::uint32_t paletteBytes = static_cast<std::uint32_t>(p.palette.size() * 4);
    const std::uint32_t offset = 14 + layout.headerSize + paletteBytes + layout.gap;
    const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(p.height);

    Bytes out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageBytes);
    Put32(out, 0);
    Put32(out, offset);
    // Information header: the 40-byte fields, then zeros up to the header size.
    Put32(out, layout.headerSize);
    Put32(out, static_cast<std::uint32_t>(p.width));
    Put32(out, static_cast<std::uint32_t>(layout.topDown ? -p.height : p.height));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(layout.bitsField != 0 ? layout.bitsField : p.bits));
    Put32(out, layout.compression);
    Put32(out, imageBytes);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    while (out.size() < 14 + layout.headerSize) out.push_back(0);
    out.resize(14 + layout.headerSize);
    for (const Rgb& c : p.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    out.insert(out.end(), layout.gap, 0xEE);

    for (int i = 0; i < p.height; ++i) {
        const int y = layout.topDown ? i : p.height - 1 - i;
        Bytes row(stride, 0);
        for (int x = 0; x < p.width; ++x) {
            const unsigned v = p.pixels[static_cast<std::size_t>(y) * p.width + x];
            const unsigned bit = static_cast<unsigned>(x * p.bits);
            row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - p.bits - bit % 8));
        }
        // Fill the padding after the last pixel with the chosen value; it must be ignored.
        const unsigned usedBits = static_cast<unsigned>(p.width * p.bits);
        for (unsigned bit = usedBits; bit < stride * 8; ++bit)
            if ((layout.padding >> (7 - bit % 8)) & 1)
                row[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Picture RandomPicture(int width, int height, int bits, std::uint32_t seed, bool runs) {
    std::mt19937 rng(seed);
    Picture p;
    p.width = width;
    p.height = height;
    p.bits = bits;
    const int colours = 1 << bits;
    for (int i = 0; i < colours; ++i) {
        // Distinct colours with red != green, so no decoder takes the palette for grey levels.
        p.palette.push_back(Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                static_cast<std::uint8_t>((i * 37 + 11) & 0xFF)});
    }
    p.pixels.resize(static_cast<std::size_t>(width) * height);
    std::uint8_t current = 0;
    for (auto& px : p.pixels) {
        if (!runs || rng() % 61 == 0) current = static_cast<std::uint8_t>(rng() % colours);
        px = current;
    }
    return p;
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/b2g-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string B2gPath() { return B2G_PATH; }

RunResult RunB2g(const std::string& directory, const std::vector<std::string>& arguments,
                 unsigned timeoutSeconds) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const std::string program = B2gPath();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("b2g"));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (chdir(directory.c_str()) != 0) _exit(126);
        alarm(timeoutSeconds);  // kept across exec: a hanging run is killed, not waited for
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    RunResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            result.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    return result;
}

std::vector<Code> ReferenceCodes(const std::vector<std::uint8_t>& pixels, int bits) {
    const unsigned initial = bits < 2 ? 2u : static_cast<unsigned>(bits);
    const unsigned clear = 1u << initial;
    const unsigned end = clear + 1;
    const unsigned mask = (1u << bits) - 1;
    std::map<std::pair<unsigned, unsigned>, unsigned> table;
    unsigned next = clear + 2;
    std::vector<Code> codes;
    const auto emit = [&](unsigned code) {
        codes.push_back(Code{code, static_cast<unsigned>(std::bit_width(next - 1))});
    };

    emit(clear);
    bool havePrefix = false;
    unsigned prefix = 0;
    for (std::uint8_t pixel : pixels) {
        const unsigned c = pixel & mask;
        if (next == 4095) {
            emit(prefix);
            emit(clear);
            table.clear();
            next = clear + 2;
            havePrefix = false;
        }
        if (!havePrefix) {
            prefix = c;
            havePrefix = true;
            continue;
        }
        const auto found = table.find({prefix, c});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        emit(prefix);
        if (next < 4095) table[{prefix, c}] = next++;
        prefix = c;
    }
    if (havePrefix) emit(prefix);
    emit(end);
    return codes;
}

Bytes PackCodes(const std::vector<Code>& codes) {
    Bytes out;
    std::uint32_t acc = 0;
    unsigned count = 0;
    for (const Code& c : codes) {
        acc |= c.value << count;
        count += c.width;
        while (count >= 8) {
            out.push_back(static_cast<std::uint8_t>(acc));
            acc >>= 8;
            count -= 8;
        }
    }
    if (count > 0) out.push_back(static_cast<std::uint8_t>(acc));
    return out;
}

Bytes ReferenceGif(const Picture& p, int transparentIndex) {
    const char* signature = transparentIndex >= 0 ? "GIF89a" : "GIF87a";
    Bytes out(signature, signature + 6);
    Put16(out, static_cast<unsigned>(p.width));
    Put16(out, static_cast<unsigned>(p.height));
    out.push_back(static_cast<std::uint8_t>(0x80 | ((p.bits - 1) << 4) | (p.bits - 1)));
    out.push_back(0);
    out.push_back(0);
    for (int i = 0; i < (1 << p.bits); ++i) {
        out.push_back(p.palette[i].r);
        out.push_back(p.palette[i].g);
        out.push_back(p.palette[i].b);
    }
    if (transparentIndex >= 0)
        out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00,
                               static_cast<std::uint8_t>(transparentIndex), 0x00});
    out.insert(out.end(), {0x2C, 0, 0, 0, 0});
    Put16(out, static_cast<unsigned>(p.width));
    Put16(out, static_cast<unsigned>(p.height));
    out.push_back(static_cast<std::uint8_t>(p.bits - 1));
    out.push_back(static_cast<std::uint8_t>(p.bits < 2 ? 2 : p.bits));
    const Bytes data = PackCodes(ReferenceCodes(p.pixels, p.bits));
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - i);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                   data.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    out.push_back(0x00);
    out.push_back(0x3B);
    return out;
}

}  // namespace b2gtest
