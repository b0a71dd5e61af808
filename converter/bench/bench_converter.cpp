// Speed, size and memory of the converter against giflib's encoder, side by side in one run.
//
//   bench_converter [--inputs=DIR] [benchmark options]
//   bench_converter --make-inputs=DIR     (writes the generated inputs there and ends)
//   bench_converter --make-board=FILE     (writes only the board and ends)
//
// DIR holds board.bmp, photo4.bmp, photo8.bmp, tall1.bmp and short1.bmp (converter/bench/run-peers
// makes them from photographs); without it the inputs are generated: a 381 x 381 board and
// dithered photo-like pictures of 2048 x 4096 (4 and 8 bits), 2048 x 16384 (1 bit), and a
// 1-bit picture with fewer rows (short1, for the memory figure only).
//
// b2g/...       the converter's whole conversion of the file (header, palette, row reading,
//               writegif) into a counting output
// giflib/...    the same row reading, each row handed to giflib's EGifPutLine
// table/...     writegif with each of its string tables, rows from memory
// After the runs a summary prints the ratios and the peak resident memory of the b2g process
// converting each file.
#include "bitmap_reader.h"
#include "writegif.h"
#include "writegif_dictionaries.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace fs = std::filesystem;

namespace {

struct Input {
    std::string name;
    std::string path;
    int width = 0, height = 0, bits = 0;
};

std::vector<Input> gInputs;
std::string gWorkDir;

// ---- Generated inputs -----------------------------------------------------------------------

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Writes a bottom-up BMP of palette indices (rows top first in `pixels`).
void WriteBmp(const std::string& path, int w, int h, int bits,
              const std::vector<std::uint8_t>& palette, const std::vector<std::uint8_t>& pixels) {
    const unsigned stride = static_cast<unsigned>((w * bits + 31) / 32 * 4);
    const std::uint32_t colours = 1u << bits;
    const std::uint32_t offset = 54 + 4 * colours;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + stride * static_cast<unsigned>(h));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(bits));
    for (int i = 0; i < 6; ++i) Put32(out, i == 1 ? stride * static_cast<unsigned>(h) : 0);
    for (std::size_t i = 0; i < colours; ++i) {
        out.push_back(palette[3 * i + 2]);
        out.push_back(palette[3 * i + 1]);
        out.push_back(palette[3 * i]);
        out.push_back(0);
    }
    std::vector<std::uint8_t> row(stride);
    for (int y = h - 1; y >= 0; --y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < w; ++x) {
            const unsigned bit = static_cast<unsigned>(x * bits);
            row[bit / 8] |= static_cast<std::uint8_t>(pixels[static_cast<std::size_t>(y) * w + x]
                                                      << (8 - bits - bit % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size()) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fclose(f);
}

// The viewer's board: white, black grid, some black and white stones with black rims.
void MakeBoard(const std::string& path) {
    const int n = 381;
    std::vector<std::uint8_t> palette(48, 0);
    for (int i = 0; i < 3; ++i) palette[45 + i] = 255;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n, 15);
    auto at = [&](int x, int y) -> std::uint8_t& {
        return px[static_cast<std::size_t>(y) * n + x];
    };
    for (int i = 0; i < 15; ++i)
        for (int t = 0; t <= 336; ++t) {
            at(30 + t, 15 + 24 * i) = 0;
            at(30 + 24 * i, 15 + t) = 0;
        }
    std::mt19937 rng(5);
    for (int s = 0; s < 60; ++s) {
        const int cx = 30 + 24 * static_cast<int>(rng() % 15),
                  cy = 15 + 24 * static_cast<int>(rng() % 15);
        for (int y = -10; y <= 10; ++y)
            for (int x = -10; x <= 10; ++x) {
                const int d = x * x + y * y;
                if (d <= 100) at(cx + x, cy + y) = (d >= 81 || s % 2 == 0) ? 0 : 15;
            }
    }
    WriteBmp(path, n, n, 4, palette, px);
}

// A photo-like picture: smooth shapes, texture and noise, reduced to 2^bits colours with
// Floyd-Steinberg dithering, as an image program reduces a photograph.
void MakePhoto(const std::string& path, int w, int h, int bits, std::uint32_t seed) {
    const int colours = 1 << bits;
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> palette(static_cast<std::size_t>(colours) * 3);
    if (bits == 1) {
        palette = {0, 0, 0, 255, 255, 255};
    } else {
        for (auto& c : palette) c = static_cast<std::uint8_t>(rng());
    }
    std::normal_distribution<float> noise(0.0f, 6.0f);
    std::vector<float> err0(static_cast<std::size_t>(w + 2) * 3), err1(err0.size());
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        std::fill(err1.begin(), err1.end(), 0.0f);
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
            float rgb[3] = {
                128 + 100 * std::sin(6 * fx + 3 * fy) * std::cos(4 * fy) +
                    20 * std::sin(90 * fx * fy),
                128 + 90 * std::cos(5 * fx - 7 * fy) + 25 * std::sin(60 * fy + 13 * fx),
                128 + 110 * std::sin(2 + 3 * fx * fx - 5 * fy) + 15 * std::cos(150 * fx),
            };
            int best = 0;
            float bestD = 1e30f;
            float want[3];
            for (int c = 0; c < 3; ++c)
                want[c] = rgb[c] + noise(rng) + err0[static_cast<std::size_t>(x + 1) * 3 + c];
            for (int i = 0; i < colours; ++i) {
                float d = 0;
                for (int c = 0; c < 3; ++c) {
                    const float e = want[c] - palette[static_cast<std::size_t>(i) * 3 + c];
                    d += e * e;
                }
                if (d < bestD) {
                    bestD = d;
                    best = i;
                }
            }
            px[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(best);
            for (int c = 0; c < 3; ++c) {
                const float e = want[c] - palette[static_cast<std::size_t>(best) * 3 + c];
                err0[static_cast<std::size_t>(x + 2) * 3 + c] += e * 7 / 16;
                err1[static_cast<std::size_t>(x) * 3 + c] += e * 3 / 16;
                err1[static_cast<std::size_t>(x + 1) * 3 + c] += e * 5 / 16;
                err1[static_cast<std::size_t>(x + 2) * 3 + c] += e * 1 / 16;
            }
        }
        std::swap(err0, err1);
    }
    WriteBmp(path, w, h, bits, palette, px);
}

// ---- The two encoders ------------------------------------------------------------------------

class CountingOutput final : public gif::Output {
public:
    bool Write(const std::uint8_t* data, std::size_t size) override {
        benchmark::DoNotOptimize(data);
        bytes += size;
        return true;
    }
    std::size_t bytes = 0;
};

std::map<std::string, double> gSize;  // output bytes by benchmark family/input

void BM_B2g(benchmark::State& state, const Input* input) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(input->path.c_str(), "rb");
        std::setvbuf(f, nullptr, _IONBF, 0);
        CountingOutput out;
        if (b2g::ConvertBitmap(f, out, "")) state.SkipWithError("conversion failed");
        std::fclose(f);
        bytes = out.bytes;
    }
    state.SetItemsProcessed(state.iterations() * input->width * input->height);
    state.counters["gif_bytes"] = static_cast<double>(bytes);
    gSize["b2g/" + input->name] = static_cast<double>(bytes);
}

int CountBytes(GifFileType* gif, const GifByteType* data, int size) {
    benchmark::DoNotOptimize(data);
    *static_cast<std::size_t*>(gif->UserData) += static_cast<std::size_t>(size);
    return size;
}

void BM_Giflib(benchmark::State& state, const Input* input) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(input->path.c_str(), "rb");
        std::setvbuf(f, nullptr, _IONBF, 0);
        b2g::BitmapInfo info;
        b2g::Palette palette{};
        if (b2g::ReadBitmapHeader(f, info) || b2g::ReadPalette(f, info, palette)) {
            state.SkipWithError("bad input");
            std::fclose(f);
            break;
        }
        b2g::RowReader reader(f, info);
        std::size_t count = 0;
        int error = 0;
        GifFileType* gif = EGifOpen(&count, CountBytes, &error);
        const int colours = 1 << info.bits;
        ColorMapObject* map =
            GifMakeMapObject(colours, reinterpret_cast<const GifColorType*>(palette.data()));
        EGifSetGifVersion(gif, false);
        EGifPutScreenDesc(gif, info.width, info.height, info.bits, 0, map);
        EGifPutImageDesc(gif, 0, 0, info.width, info.height, false, nullptr);
        std::uint8_t row[b2g::kMaxWidth];
        for (int y = 0; y < info.height; ++y) {
            b2g::ReadBitmapRow(reader, row);
            EGifPutLine(gif, row, info.width);
        }
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
        std::fclose(f);
        bytes = count;
    }
    state.SetItemsProcessed(state.iterations() * input->width * input->height);
    state.counters["gif_bytes"] = static_cast<double>(bytes);
    gSize["giflib/" + input->name] = static_cast<double>(bytes);
}

// writegif alone with each string table; the rows come from memory.
void BM_Table(benchmark::State& state, const Input* input, gif::StringTable table) {
    std::FILE* f = std::fopen(input->path.c_str(), "rb");
    b2g::BitmapInfo info;
    b2g::Palette palette{};
    b2g::ReadBitmapHeader(f, info);
    b2g::ReadPalette(f, info, palette);
    b2g::RowReader reader(f, info);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(info.width) * info.height);
    for (int y = 0; y < info.height; ++y)
        b2g::ReadBitmapRow(reader,
                           std::span(pixels).subspan(static_cast<std::size_t>(y) * info.width));
    std::fclose(f);
    std::uint8_t row[b2g::kMaxWidth];
    for (auto _ : state) {
        std::size_t pos = 0;
        CountingOutput out;
        gif::writegifWithTable(
            table, out,
            {.width = info.width,
             .height = info.height,
             .bits = info.bits,
             .palette = std::span<const std::uint8_t>(palette.data(), std::size_t{3} << info.bits)},
            row, [&](std::span<std::uint8_t> r) {
                std::memcpy(r.data(), pixels.data() + pos, static_cast<std::size_t>(info.width));
                pos += static_cast<std::size_t>(info.width);
                return info.width;
            });
    }
    state.SetItemsProcessed(state.iterations() * input->width * input->height);
}

// Peak resident memory (KiB) of the real program converting the file: its VmHWM, read while
// the process is held at its exit under ptrace. (getrusage's ru_maxrss of a child also counts
// the pages the child shared with this process between fork and exec.)
long PeakRssOfB2g(const Input& input) {
    const std::string out = gWorkDir + "/rss-" + input.name + ".gif";
    const pid_t pid = fork();
    if (pid == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execl(B2G_PATH, "b2g", input.path.c_str(), out.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    long peak = -1;
    int status = 0;
    waitpid(pid, &status, 0);  // stopped after exec
    if (WIFSTOPPED(status)) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the kernel reads the value, never a pointer
        ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
        ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
            if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
                std::FILE* proc =
                    std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
                char line[256];
                while (proc && std::fgets(line, sizeof line, proc))
                    if (std::strncmp(line, "VmHWM:", 6) == 0)
                        peak = std::strtol(line + 6, nullptr, 10);
                if (proc) std::fclose(proc);
            }
            const int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
            // NOLINTNEXTLINE(performance-no-int-to-ptr): ptrace's data is the signal to deliver
            ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
        }
    }
    std::remove(out.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return peak;
}

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const auto items = run.counters.find("items_per_second");
                if (items != run.counters.end()) speed_[run.benchmark_name()] = items->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> speed_;
};

std::string Join(const std::string& a, const std::string& b) { return a + "/" + b; }

}  // namespace

int main(int argc, char** argv) {
    std::string inputs, makeInputs;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--inputs=", 9) == 0)
            inputs = argv[i] + 9;
        else if (std::strncmp(argv[i], "--make-inputs=", 14) == 0)
            makeInputs = argv[i] + 14;
        else if (std::strncmp(argv[i], "--make-board=", 13) == 0) {
            MakeBoard(argv[i] + 13);
            return 0;
        } else
            args.push_back(argv[i]);
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-converter-XXXXXX";
    gWorkDir = mkdtemp(tmpl.data());
    if (inputs.empty()) {
        inputs = makeInputs.empty() ? gWorkDir : makeInputs;
        std::fprintf(stderr, "bench_converter: generating inputs in %s\n", inputs.c_str());
        MakeBoard(inputs + "/board.bmp");
        MakePhoto(inputs + "/photo4.bmp", 2048, 4096, 4, 1);
        MakePhoto(inputs + "/photo8.bmp", 2048, 4096, 8, 2);
        MakePhoto(inputs + "/tall1.bmp", 2048, 16384, 1, 3);
        MakePhoto(inputs + "/short1.bmp", 2048, 1024, 1, 4);
        if (!makeInputs.empty()) {
            std::error_code ec;
            fs::remove_all(gWorkDir, ec);
            return 0;
        }
    }
    for (const char* name : {"board", "photo4", "photo8", "tall1"}) {
        Input in;
        in.name = name;
        in.path = inputs + "/" + name + ".bmp";
        std::FILE* f = std::fopen(in.path.c_str(), "rb");
        b2g::BitmapInfo info;
        if (!f || b2g::ReadBitmapHeader(f, info)) {
            std::fprintf(stderr, "bench_converter: cannot read %s\n", in.path.c_str());
            return 1;
        }
        std::fclose(f);
        in.width = info.width;
        in.height = info.height;
        in.bits = info.bits;
        gInputs.push_back(in);
    }

    for (const Input& in : gInputs) {
        benchmark::RegisterBenchmark(Join("b2g", in.name).c_str(), BM_B2g, &in)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Join("giflib", in.name).c_str(), BM_Giflib, &in)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Input& in : gInputs) {
        const std::pair<const char*, gif::StringTable> tables[] = {
            {"two-colours", gif::StringTable::kTwoColours},
            {"columns", gif::StringTable::kColumns},
            {"direct", gif::StringTable::kDirect},
            {"multiplicative-hash", gif::StringTable::kMultiplicativeHash},
            {"prime-hash", gif::StringTable::kPrimeHash},
            {"window", gif::StringTable::kWindow}};
        for (const auto& [label, table] : tables)
            benchmark::RegisterBenchmark(Join(Join("table", in.name), label).c_str(), BM_Table, &in,
                                         table)
                ->Unit(benchmark::kMillisecond);
    }

    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-8s %10s %10s %7s %11s %11s %9s %12s\n", "input", "b2g Mpx/s", "giflib",
                "ratio", "b2g bytes", "giflib", "size", "b2g peak RSS");
    for (const Input& in : gInputs) {
        const double ours = reporter.speed_[Join("b2g", in.name)] / 1e6;
        const double theirs = reporter.speed_[Join("giflib", in.name)] / 1e6;
        const double ourSize = gSize[Join("b2g", in.name)],
                     theirSize = gSize[Join("giflib", in.name)];
        const long rss = PeakRssOfB2g(in);
        std::printf("%-8s %10.1f %10.1f %6.2fx %11.0f %11.0f %+8.3f%% %8ld KiB\n", in.name.c_str(),
                    ours, theirs, theirs > 0 ? ours / theirs : 0.0, ourSize, theirSize,
                    theirSize > 0 ? 100.0 * (ourSize - theirSize) / theirSize : 0.0, rss);
    }
    // The same colour depth at a quarter of the height (or less): the memory must not change.
    Input shortInput{"short1", inputs + "/short1.bmp"};
    if (fs::exists(shortInput.path))
        std::printf(
            "%-8s %10s %10s %7s %11s %11s %9s %8ld KiB  (the tall picture's depth, fewer rows)\n",
            "short1", "", "", "", "", "", "", PeakRssOfB2g(shortInput));
    std::error_code ec;
    fs::remove_all(gWorkDir, ec);
    return 0;
}
