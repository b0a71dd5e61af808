#pragma once
// Writing a file of our own in one go: the converter, its batch line and the board bitmap.

#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

namespace platform {

// Writes `bytes` as a new file at `path` with exactly `mode`, replacing a file that is there
// (removed first, which also works for a program that still runs and cannot be opened for
// writing). Every write and the close are checked; a file that could not be written whole is
// removed again. Returns 0, or the system's error code.
int WriteNewFile(const QString& path, QByteArrayView bytes, mode_t mode);

}  // namespace platform
