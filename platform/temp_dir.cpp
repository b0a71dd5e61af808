#include "platform/temp_dir.h"

#include <QFile>
#include <QStringDecoder>

#include <dirent.h>
#include <fcntl.h>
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
        if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        if (EmptyDirectory(fd, 0) && ::unlinkat(rootFd, entry->d_name, AT_REMOVEDIR) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

PrivateTempDir::PrivateTempDir() {
    const QString root = SystemTempDir();
    RemoveStaleTempDirs(root);
    QByteArray templ =
        QFile::encodeName(root) + '/' + kPrefix + QByteArray::number(::getpid()) + "-XXXXXX";
    // mkdtemp creates the directory with mode 0700 and a name nobody could have guessed.
    if (char* made = ::mkdtemp(templ.data())) {
        ::chmod(made, S_IRWXU);
        path_ = QFile::decodeName(made) + QLatin1Char('/');
    }
}

PrivateTempDir::~PrivateTempDir() { Remove(); }

void PrivateTempDir::Remove() {
    if (path_.isEmpty()) return;
    const QByteArray path = QFile::encodeName(path_.chopped(1));  // without the final "/"
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && EmptyDirectory(fd, 0)) ::rmdir(path.constData());
    path_.clear();
}

}  // namespace platform
