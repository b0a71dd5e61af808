#pragma once
// A private temporary directory (mode 0700) inside the system's temporary directory, made when
// the program starts and removed with everything in it when the program ends. Files written
// there under fixed names cannot be planted or swapped by another user.
//
// Its name "stonetrace-<pid>-XXXXXX" tells which process made it, so the directory of a process
// that was killed (and so never removed its own) is recognised and removed by the next start.
// The process also holds an flock on the directory for its whole life: a directory that is
// locked is never removed, even when its pid means nothing here (a copy in another pid
// namespace, or on another host sharing the temporary directory).

#include <QString>

namespace platform {

// The system's temporary directory: $TMPDIR when it is an absolute path of a directory written
// in valid UTF-8, else /tmp, as the system's own tools do. Never empty, never relative.
QString SystemTempDir();

// Removes the directories "stonetrace-<pid>-XXXXXX" in `tempDir` (SystemTempDir() when empty)
// whose process is gone (no process has that pid here, and nobody holds the directory's
// flock): only directories themselves (never through a link), owned by this
// user, with everything in them, links removed as links and never followed. Anything else is
// left as it is. Returns how many directories were removed.
int RemoveStaleTempDirs(const QString& tempDir = {});

class PrivateTempDir {
public:
    // Removes the stale directories of ended processes (RemoveStaleTempDirs), then makes this
    // process's own.
    PrivateTempDir();
    ~PrivateTempDir();
    PrivateTempDir(const PrivateTempDir&) = delete;
    PrivateTempDir& operator=(const PrivateTempDir&) = delete;

    // The directory ending with "/", or empty when it could not be made (or has been removed).
    const QString& Path() const { return path_; }

    // Removes the directory with everything in it now; Path() is empty afterwards. The
    // destructor does the same, so a normal close (the close box, a SIGTERM turned into one)
    // needs nothing more. Calling it twice is harmless.
    void Remove();

private:
    QString path_;
    int lockFd_ = -1;  // the directory, opened and flocked while it is this process's
};

}  // namespace platform
