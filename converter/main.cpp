// b2g: converts 2-, 16- and 256-colour BMP files into GIF files.
//   b2g INPUT[.bmp] [OUTPUT[.gif]] [-tk|-tw|-tg|-tr|-tb|-ty|-tNNN]
// Prints nothing on success; a failure prints a message line and a detail line on standard
// output and ends with exit status 1.
#include "driver.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

[[noreturn]] void ExitWithMessage(const std::string& message, const std::string& detail) {
    std::printf("%s\n%s\n", message.c_str(), detail.c_str());
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        if (const auto failure = b2g::Run(arguments))
            ExitWithMessage(failure->message, failure->detail);
    } catch (const std::bad_alloc&) { ExitWithMessage("Out of memory.", ""); }
    return 0;
}
