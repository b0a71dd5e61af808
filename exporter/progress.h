#pragma once
// The progress bar of an export on a terminal: records done of all, the rate and the time left,
// redrawn in place at most ten times a second. Lines printed above it leave it intact.

#include <QString>

#include <chrono>
#include <cstdio>

namespace exporter {

class Progress {
public:
    // Shows nothing unless `shown`; `total` records are to be done.
    Progress(std::FILE* stream, bool shown, int total);

    void Update(int done);
    // Prints `line` (and a line end) to the stream, the bar below it again.
    void PrintAbove(const QString& line);
    // Removes the bar.
    void Finish();

    // The bar's text for `done` of `total` after `seconds`: "[#####.....]  5/10  2.5/s  0:02 left".
    static QString Text(int done, int total, double seconds);

private:
    void Draw();

    std::FILE* stream_;
    bool shown_;
    int total_;
    int done_ = 0;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace exporter
