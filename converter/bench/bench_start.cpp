// The whole b2g process on the 381 x 381 board against starting a process that does nothing.
//
//   bench_start [--runs=N] [--board=FILE] [--b2g=PROGRAM]
//
// Runs, taking turns so that a busy moment of the machine falls on all of them: the static
// program that does nothing (bench_noop), b2g converting the board into a new GIF (a new name
// each run, as the window's GIF export writes into a fresh temporary directory), and b2g
// replacing an existing GIF, and floor_b2g_files doing b2g's file work for both (the same system
// calls, no conversion: the least a whole run of b2g can take). Prints the best and the median
// time of each and their ratios to the program that does nothing. Without --board the board is
// generated (bench_converter's);
// --b2g (which may be given more than once) times other builds of b2g (an older one, say)
// instead of this build's, all of them taking turns too.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Milliseconds from starting the program to its end; exits when it fails.
double Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_start: %s failed\n", argv[0]);
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Figures {
    double best, median;
};

Figures Summary(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 300;
    std::string board;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--board=", 8) == 0)
            board = argv[i] + 8;
        else if (std::strncmp(argv[i], "--b2g=", 6) == 0)
            programs.push_back(argv[i] + 6);
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-start-XXXXXX";
    const std::string work = mkdtemp(tmpl.data());
    if (board.empty()) {
        board = work + "/board.bmp";
        Run({BENCH_CONVERTER_PATH, "--make-board=" + board});
    }
    if (programs.empty()) programs.push_back(B2G_PATH);
    const std::string replaced = work + "/replaced.gif";
    Run({programs.front(), board, replaced});

    // The file work alone is timed as one more program, taking its turns like the others.
    programs.insert(programs.begin(), FLOOR_PATH);
    std::vector<double> noop;
    std::vector<std::vector<double>> fresh(programs.size()), replacing(programs.size());
    // The new GIFs first, then the replacements: a replacement flushes its file to disk, and a
    // file made just after that flush waits on the file system's commit (a new GIF run right
    // after one took up to twice as long), which would be charged to whichever program came next.
    for (int r = 0; r < runs; ++r) {
        noop.push_back(Run({NOOP_PATH}));
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const std::string name = work + "/new-" + std::to_string(p) + "-" + std::to_string(r);
            fresh[p].push_back(Run({programs[p], board, name + ".gif"}));
        }
    }
    for (int r = 0; r < runs; ++r) {
        noop.push_back(Run({NOOP_PATH}));
        for (std::size_t p = 0; p < programs.size(); ++p)
            replacing[p].push_back(Run({programs[p], board, replaced}));
    }
    const Figures n = Summary(noop);
    std::printf("%d runs each (the program that does nothing twice as many), %ld cores\n", runs,
                sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-34s best %7.3f ms  median %7.3f ms\n", "a static program doing nothing", n.best,
                n.median);
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("%s%s:\n", programs[p].c_str(),
                    p == 0 ? " (b2g's file work alone, no conversion)" : "");
        const Figures f = Summary(fresh[p]), e = Summary(replacing[p]);
        std::printf("  %-32s best %7.3f ms  median %7.3f ms  ratio best %.2fx, median %.2fx\n",
                    "board.bmp into a new GIF", f.best, f.median, f.best / n.best,
                    f.median / n.median);
        std::printf("  %-32s best %7.3f ms  median %7.3f ms  ratio best %.2fx, median %.2fx\n",
                    "board.bmp over an existing GIF", e.best, e.median, e.best / n.best,
                    e.median / n.median);
    }
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    return 0;
}
