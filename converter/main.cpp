// b2g: converts 2-, 16- and 256-colour BMP files into GIF files.
//   b2g INPUT[.bmp] [OUTPUT[.gif]] [-tk|-tw|-tg|-tr|-tb|-ty|-tNNN]
//   b2g --help | --version
// Prints nothing on success; a failure prints a message line and a detail line on standard
// output and ends with exit status 1. --help and --version print on standard output and end
// with exit status 0.
#include "driver.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#ifndef B2G_VERSION
#error "B2G_VERSION (the project's version) must be defined by the build"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: b2g INPUT[.bmp] [OUTPUT[.gif]] [-tk|-tw|-tg|-tr|-tb|-ty|-tNNN]\n"
    "  or:  b2g --help | --version\n"
    "Convert an uncompressed 2-, 16- or 256-colour BMP file into a GIF file.\n"
    "\n"
    "INPUT gets the extension .bmp when it has none. It may hold the wildcards * and ?\n"
    "in its last part, and every matching file is converted; names are found regardless\n"
    "of case. Without OUTPUT the GIF is named after the input up to its first dot, with\n"
    "the extension .gif, in the current directory; an OUTPUT ending in / names the\n"
    "directory only. An existing output is replaced only once the new GIF is complete.\n"
    "\n"
    "Options (at most one; the last one given counts):\n"
    "  -tk  -tw  -tg  -tr  -tb  -ty  make the first palette entry that is black, white,\n"
    "                                grey (192,192,192), red, blue or yellow transparent\n"
    "                                (entry 0 when there is none); writes GIF89a\n"
    "  -tNNN                         make colour index NNN (modulo 256) transparent\n"
    "      --help                    display this help and exit\n"
    "      --version                 output version information and exit\n"
    "\n"
    "Exit status: 0 when every file was converted, 1 after a failure, which is\n"
    "reported in two lines on standard output.\n";

[[noreturn]] void ExitWithMessage(const std::string& message, const std::string& detail) {
    std::printf("%s\n%s\n", message.c_str(), detail.c_str());
    std::exit(1);
}

// --help or --version anywhere among the arguments, the first of them counting, as GNU
// programs do; false when there is neither.
bool PrintedInformation(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return true;
        }
        if (argument == "--version") {
            std::fputs("b2g (Stonetrace) " B2G_VERSION
                       "\n"
                       "Converts BMP pictures into GIF files; standard library only.\n",
                       stdout);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        if (PrintedInformation(arguments)) return std::fflush(stdout) == 0 ? 0 : 1;
        if (const auto failure = b2g::Run(arguments))
            ExitWithMessage(failure->message, failure->detail);
    } catch (const std::bad_alloc&) { ExitWithMessage("Out of memory.", ""); }
    return 0;
}
