#pragma once
// The window lives in a module of its own, stonetrace-window, which the program loads when the
// window is wanted: Qt Widgets, Print Support and Network come with it, and a diagram made from
// the command line does without them. The executable keeps the program's own resources (the
// converter, the button pictures) and hands them in.

#include "platform/resources.h"

#include <QString>

#include <optional>
#include <span>

namespace viewer {

// What the executable read from its command line for the window.
struct WindowStart {
    // For the QApplication, which takes Qt's own options (-platform, -display, ...) from them.
    int argc = 0;
    char** argv = nullptr;
    // The resources the executable carries; the GIF export takes the converter from here.
    std::span<const platform::Resource> resources;
    // The record to open, made absolute; Qt's options that decide where the window appears.
    std::optional<QString> recordPath;
    QString qtPlatform;
    QString qtDisplay;
};

// The entry's name carries the version of WindowStart: a module of another build is refused when
// it is loaded, never called with the wrong layout.
inline constexpr char kWindowModule[] = "stonetrace-window";
inline constexpr char kWindowEntry[] = "stonetrace_window_main_1";
// Runs the window (or hands the record to the copy already running); the program's exit status.
using WindowEntry = int (*)(const WindowStart& start);

}  // namespace viewer
