#pragma once
// A monotonic millisecond clock in place of the system tick counter: it never goes back, is not
// moved by changes of the wall-clock time and does not wrap within any real run (64 bits).

#include <QtGlobal>

#include <functional>

namespace platform {

// Milliseconds since a fixed point early in this run.
qint64 MonotonicMilliseconds();

// A clock as the code that measures waits sees it; tests hand in their own.
using MillisecondClock = std::function<qint64()>;

}  // namespace platform
