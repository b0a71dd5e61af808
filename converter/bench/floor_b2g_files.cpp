// b2g's file work on the board without its conversion: the same system calls b2g makes for
// `b2g board.bmp new.gif` (the input looked at and opened, the output's name looked at three
// times, a temporary file made with O_EXCL beside it, the input read in b2g's three chunks,
// 5,300 bytes written, the temporary file closed and renamed into place), and no decoding or
// coding. Linked statically like b2g, it is the least a whole run of b2g can take, for
// bench_start to time beside b2g and the program that does nothing.
//
//   floor_b2g_files INPUT OUTPUT

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: floor_b2g_files INPUT OUTPUT\n", stderr);
        return 2;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    struct stat st {};
    if (::stat(input.c_str(), &st) != 0) return 1;
    const int in = ::open(input.c_str(), O_RDONLY);
    if (in < 0 || ::stat(input.c_str(), &st) != 0) return 1;
    for (int look = 0; look < 3; ++look) ::stat(output.c_str(), &st);
    const std::size_t slash = output.rfind('/') + 1;  // 0 when there is none
    const std::string temp = output.substr(0, slash) + "." + output.substr(slash) + "." +
                             std::to_string(::getpid()) + ".floor.tmp";
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) return 1;
    static char buffer[32640];
    bool ok = ::read(in, buffer, 54) == 54 && ::read(in, buffer, 64) == 64;
    for (off_t at : {off_t(40630), off_t(7990), off_t(118)})
        ok = ok && ::lseek(in, at, SEEK_SET) == at && ::read(in, buffer, sizeof buffer) > 0;
    std::memcpy(buffer, "GIF87a", 6);  // never taken for a bitmap b2g must not replace
    ok = ok && ::write(out, buffer, 5300) == 5300;
    ok = ::close(out) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), output.c_str()) == 0;
    ::close(in);
    if (!ok) ::unlink(temp.c_str());
    return ok ? 0 : 1;
}
