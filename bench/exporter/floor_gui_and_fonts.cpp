// A yardstick of the short animation: a program linked with Qt Core and Gui as the command line
// is, and nothing else. Without arguments it returns at once: what loading those libraries costs
// a run. With --fonts it also starts fontconfig (its configuration and caches read) and matches
// one font, which any run that draws a number or a label pays, whatever then draws the text.
#include <QImage>

#include <dlfcn.h>

#include <cstring>

int main(int argc, char** argv) {
    // Never taken: it keeps the program's need of Qt Gui, as the linker drops unused libraries.
    if (argc > 1000) return QImage(1, 1, QImage::Format_RGB32).width();
    if (argc < 2 || std::strcmp(argv[1], "--fonts") != 0) return 0;
    // fontconfig is loaded with Qt Gui; looked up, as the program's font warm-up does.
    using Init = int (*)();
    using Parse = void* (*)(const unsigned char*);
    using Substitute = int (*)(void*, void*, int);
    using Defaults = void (*)(void*);
    using Match = void* (*)(void*, void*, int*);
    const auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit"));
    const auto parse = reinterpret_cast<Parse>(::dlsym(RTLD_DEFAULT, "FcNameParse"));
    const auto substitute =
        reinterpret_cast<Substitute>(::dlsym(RTLD_DEFAULT, "FcConfigSubstitute"));
    const auto defaults = reinterpret_cast<Defaults>(::dlsym(RTLD_DEFAULT, "FcDefaultSubstitute"));
    const auto match = reinterpret_cast<Match>(::dlsym(RTLD_DEFAULT, "FcFontMatch"));
    if (!init || !parse || !substitute || !defaults || !match || !init()) return 1;
    void* pattern = parse(reinterpret_cast<const unsigned char*>("sans-serif"));
    substitute(nullptr, pattern, 0);  // FcMatchPattern
    defaults(pattern);
    int result = 0;
    return pattern && match(nullptr, pattern, &result) ? 0 : 1;
}
