#pragma once
// The export run: every record of the options on all cores, a progress bar on a terminal, one
// line per failure, and the count at the end.

#include "exporter/options.h"

#include <cstdio>

namespace exporter {

inline constexpr int kAllExported = 0;
inline constexpr int kSomeFailed = 1;

struct RunCounts {
    int records = 0;
    int pictures = 0;  // files written
    int failures = 0;  // lines of failure printed
};

// Exports what the options ask for. Failures go to `errors` as one line each ("stonetrace: "
// and a sentence naming the file and what is wrong); the progress bar too when `errors` is a
// terminal and the options are not quiet; the closing count ("16 pictures written, 1 failure.")
// goes to `out` unless quiet. Needs a QGuiApplication. Returns kAllExported or kSomeFailed.
int RunExport(const ExportOptions& options, std::FILE* out, std::FILE* errors,
              RunCounts* counts = nullptr);

}  // namespace exporter
