#include "platform/stale_saves.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <string>

namespace platform {

bool MarkSaveInProgress(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

int RemoveStaleSaveFiles(const QByteArray& dir) {
    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return 0;
    DIR* d = ::fdopendir(dirFd);
    if (!d) {
        ::close(dirFd);
        return 0;
    }
    const std::time_t now = std::time(nullptr);
    const size_t prefix = sizeof kSaveFilePrefix - 1;
    int removed = 0;
    while (const dirent* entry = ::readdir(d)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, kSaveFilePrefix, prefix) != 0) continue;
        // The file itself: O_NOFOLLOW refuses a link of that name, O_NONBLOCK a pipe's wait.
        const int fd =
            ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat st {};
        struct stat named {};
        // Removed only while its lock is ours, and only when the name still is that file.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime > kStaleSaveSeconds && MarkSaveInProgress(fd) &&
            ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino &&
            named.st_dev == st.st_dev && ::unlinkat(dirFd, name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(d);
    return removed;
}

void RemoveStaleSaveFilesOnce(const QByteArray& dir) {
    // A batch writes folder after folder, each many times: the folder this thread saw last needs
    // no lock.
    thread_local QByteArray last;
    if (dir == last) return;
    last = dir;
    static std::mutex mutex;
    static std::set<std::string> seen;
    {
        const std::lock_guard lock(mutex);
        if (!seen.insert(dir.toStdString()).second) return;
    }
    RemoveStaleSaveFiles(dir);
}

}  // namespace platform
