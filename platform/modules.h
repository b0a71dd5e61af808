#pragma once
// Parts of the program kept in modules of their own beside the executable, loaded only when they
// are wanted. The window needs Qt Widgets, Print Support and Network, and SVG output needs Qt
// Svg; a diagram made from the command line loads neither and starts in about two thirds of the
// time.

#include <QString>
#include <QtGlobal>

namespace platform {

// The folder of the program's modules: the running executable's folder, then the path between
// the installed program and its modules (STONETRACE_MODULE_DIR, set by the build). Empty when
// the running executable cannot be found.
QString ModuleDirectory();

struct ModuleFunction {
    QFunctionPointer address = nullptr;  // null when it could not be loaded
    QString problem;                     // then why: the file and the loader's reason
};

// The function `symbol` of the module `name` ("stonetrace-window": the file
// stonetrace-window.so in ModuleDirectory()). The module stays loaded for the rest of the run;
// it may be called from any thread.
ModuleFunction LoadModuleFunction(const QString& name, const char* symbol);

}  // namespace platform
