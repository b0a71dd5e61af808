#include "platform/temp_dir.h"

#include <QFile>
#include <QStringDecoder>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr char kPrefix[] = "stonetrace-";

bool IsDirectory(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The pid in a name "stonetrace-<pid>-XXXXXX" (mkdtemp's six characters), or 0 for any other
// name.
pid_t OwnerOf(const char* name) {
    const size_t prefix = sizeof kPrefix - 1;
    if (std::strncmp(name, kPrefix, prefix) != 0) return 0;
    const char* p = name + prefix;
    long long pid = 0;
    const char* digits = p;
    while (*p >= '0' && *p <= '9' && p - digits < 10) pid = pid * 10 + (*p++ - '0');
    if (p == digits || *p != '-' || std::strlen(p + 1) != 6) return 0;
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// The lock a process holds on its directory for its whole life: an flock on the directory
// itself, so nothing is added inside. It goes with the process however that ends, and unlike
// the pid in the name it is seen from every pid namespace, and across hosts where the file
// system passes locks on. Only a directory nobody holds may be removed; one made by an older
// version, which never held it, goes by its pid alone, as before.
bool TakeDirectoryLock(int dirFd) { return ::flock(dirFd, LOCK_EX | LOCK_NB) == 0; }

// Removes everything in the open directory `fd` (which it closes), through descriptors only:
// every entry is unlinked where it is, so a link is removed as a link and no path is followed.
bool EmptyDirectory(int fd, int depth) {
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    while (dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (::unlinkat(fd, name, 0) == 0) continue;
        if (errno != EISDIR && errno != EPERM) {
            ok = false;
            continue;
        }
        const int sub =
            depth < 32 ? ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
        if (sub < 0 || !EmptyDirectory(sub, depth + 1) || ::unlinkat(fd, name, AT_REMOVEDIR) != 0)
            ok = false;
    }
    ::closedir(dir);
    return ok;
}

}  // namespace

QString SystemTempDir() {
    const QByteArray env = qgetenv("TMPDIR");
    if (env.startsWith('/') && IsDirectory(env)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(env);
        if (!utf8.hasError()) {
            QString path = decoded;
            while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
            return path;
        }
    }
    return QStringLiteral("/tmp");
}

int RemoveStaleTempDirs(const QString& tempDir) {
    const QByteArray root = QFile::encodeName(tempDir.isEmpty() ? SystemTempDir() : tempDir);
    const int rootFd = ::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) return 0;
    DIR* dir = ::fdopendir(rootFd);
    if (!dir) {
        ::close(rootFd);
        return 0;
    }
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        const pid_t pid = OwnerOf(entry->d_name);
        if (pid == 0 || pid == ::getpid() || !ProcessIsGone(pid)) continue;
        // The directory itself: O_NOFOLLOW refuses a link of that name, and the owner is read
        // from what was opened.
        const int fd =
            ::openat(rootFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || !TakeDirectoryLock(fd)) {
            ::close(fd);
            continue;
        }
        // The lock is kept until the directory is gone (EmptyDirectory closes its descriptor),
        // so a process that has just made this directory cannot take it meanwhile.
        const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (held >= 0 && EmptyDirectory(fd, 0) &&
            ::unlinkat(rootFd, entry->d_name, AT_REMOVEDIR) == 0)
            ++removed;
        if (held >= 0)
            ::close(held);
        else
            ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

PrivateTempDir::PrivateTempDir() {
    const QString root = SystemTempDir();
    RemoveStaleTempDirs(root);
    // A start elsewhere (another pid namespace, another host) that sees the new directory before
    // it is locked may take it for a stale one and remove it: then it is found gone once
    // locked, and another is made.
    for (int attempt = 0; attempt < 3 && path_.isEmpty(); ++attempt) {
        QByteArray templ =
            QFile::encodeName(root) + '/' + kPrefix + QByteArray::number(::getpid()) + "-XXXXXX";
        // mkdtemp creates the directory with mode 0700 and a name nobody could have guessed.
        char* made = ::mkdtemp(templ.data());
        if (!made) return;
        ::chmod(made, S_IRWXU);
        const int fd = ::open(made, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && TakeDirectoryLock(fd) && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            lockFd_ = fd;
            path_ = QFile::decodeName(made) + QLatin1Char('/');
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
}

PrivateTempDir::~PrivateTempDir() { Remove(); }

void PrivateTempDir::Remove() {
    if (path_.isEmpty()) return;
    // The lock goes first: whoever takes it from here on can only help remove the directory.
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    const QByteArray path = QFile::encodeName(path_.chopped(1));  // without the final "/"
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && EmptyDirectory(fd, 0)) ::rmdir(path.constData());
    path_.clear();
}

}  // namespace platform
