// The batch's file work alone: FILES new files of BYTES bytes each written into one new folder by
// JOBS threads, each the way the export writes a new picture (a file with no name in the folder,
// O_TMPFILE, its bytes written, then linked under its own name through /proc/self/fd), with no
// drawing or coding. Every new name in a folder is made under that folder's lock, so this is
// the least time any number of jobs can take to put that many pictures into one folder; beside
// it, the same files written without names (nothing made in the folder).
//
//   bench_folder_floor [FILES] [BYTES] [JOBS...]     (default 16000 2300 1 and every core)
//
// The folder is made in TMPDIR (default /tmp), on the disk the batch's benchmark writes to.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class Way { Linked, Unnamed };

// Milliseconds for `jobs` threads to write `files` files into a new folder inside `work`.
double Write(const std::string& work, int files, int bytes, int jobs, Way way) {
    const std::string folder = work + "/out";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::vector<char> data(static_cast<std::size_t>(bytes), 'x');
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back([&] {
            for (int i; (i = next++) < files;) {
                const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
                if (fd < 0 || ::write(fd, data.data(), data.size()) != bytes) failed = true;
                if (way == Way::Linked && fd >= 0) {
                    char self[64], name[64];
                    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
                    std::snprintf(name, sizeof name, "/r%05d.png", i);
                    if (::linkat(AT_FDCWD, self, AT_FDCWD, (folder + name).c_str(),
                                 AT_SYMLINK_FOLLOW) != 0)
                        failed = true;
                }
                if (fd >= 0) ::close(fd);
            }
        });
    for (std::thread& t : threads) t.join();
    const auto end = std::chrono::steady_clock::now();
    if (failed) {
        std::perror("bench_folder_floor: a file could not be written");
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::atoi(argv[1]) : 16000;
    const int bytes = argc > 2 ? std::atoi(argv[2]) : 2300;
    std::vector<int> jobs;
    for (int i = 3; i < argc; ++i) jobs.push_back(std::atoi(argv[i]));
    if (jobs.empty()) jobs = {1, static_cast<int>(std::thread::hardware_concurrency())};
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-folder-XXXXXX";
    if (!::mkdtemp(tmpl.data())) {
        std::perror("bench_folder_floor");
        return 1;
    }
    std::printf("%d files of %d bytes into one folder in %s, best of 3:\n", files, bytes,
                tmp && *tmp ? tmp : "/tmp");
    for (const int j : jobs) {
        double linked = 1e300, unnamed = 1e300;
        for (int round = 0; round < 3; ++round) {
            linked = std::min(linked, Write(tmpl, files, bytes, j, Way::Linked));
            unnamed = std::min(unnamed, Write(tmpl, files, bytes, j, Way::Unnamed));
        }
        std::printf(
            "  %2d jobs: linked under their names %7.1f ms (%.2f us a file), "
            "without names %7.1f ms\n",
            j, linked, linked * 1000 / files, unnamed);
    }
    std::filesystem::remove_all(tmpl);
    return 0;
}
