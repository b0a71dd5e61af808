#pragma once
// The export run: every record of the options on all cores, a progress bar on a terminal, one
// line per failure, and the count at the end.

#include "exporter/options.h"

#include <atomic>
#include <cstdio>

namespace exporter {

inline constexpr int kAllExported = 0;
inline constexpr int kSomeFailed = 1;

struct RunCounts {
    int records = 0;
    int pictures = 0;     // files written
    int failures = 0;     // lines of failure printed
    int notExported = 0;  // records not begun because the run was asked to stop
};

// Exports what the options ask for. Failures go to `errors` as one line each ("stonetrace: "
// and a sentence naming the file and what is wrong); the progress bar too when `errors` is a
// terminal and the options are not quiet; the closing count ("16 pictures written, 1 failure.")
// goes to `out` unless quiet. Needs a QGuiApplication. Returns kAllExported or kSomeFailed.
//
// When `stop` becomes true, no further record is begun; those being exported are finished, so
// every file is either written whole or not at all. The count then says how many records were
// left out, and the run returns kSomeFailed.
int RunExport(const ExportOptions& options, std::FILE* out, std::FILE* errors,
              RunCounts* counts = nullptr, const std::atomic<bool>* stop = nullptr);

}  // namespace exporter
