#include "exporter/safe_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace exporter {

namespace {

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString CannotWrite(int error) {
    return QStringLiteral("cannot be written: %1").arg(SystemReason(error));
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, std::size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        left -= n;
    }
    return true;
}

// Renames `from` to `to` unless `to` exists; -1 with errno EEXIST when it does.
int RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the no-replace rename: a hard link fails when `to` exists.
    if (::link(from, to) != 0) return -1;
    ::unlink(from);
    return 0;
}

// The process's umask, read without changing it (umask() would change it for every thread
// meanwhile); 022 where the system does not say.
mode_t ProcessUmask() {
    static const mode_t mask = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("Umask:")) {
                    bool ok = false;
                    const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                    if (ok) return mode_t(value);
                }
        return mode_t(022);
    }();
    return mask;
}

}  // namespace

QString WriteFileSafely(const QString& path, const QByteArray& bytes, Replace replace) {
    const QFileInfo target(path);
    if (replace == Replace::Never && (target.exists() || target.isSymLink()))
        return QStringLiteral("exists already");
    if (target.isDir()) return QStringLiteral("is a directory");
    const QString dir = target.absolutePath();
    if (!QDir().mkpath(dir))
        return QStringLiteral("cannot be written: its directory cannot be made");

    QByteArray temp = QFile::encodeName(dir + QStringLiteral("/.") + target.fileName() +
                                        QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return CannotWrite(errno);
    // The mode an ordinary new file gets: 0666 less the umask.
    ::fchmod(fd, 0666 & ~ProcessUmask());
    const bool written = WriteAll(fd, bytes);
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(temp.constData());
        return CannotWrite(error);
    }
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    const int renamed = replace == Replace::Always
                            ? std::rename(temp.constData(), to.constData())
                            : RenameNoReplace(temp.constData(), to.constData());
    if (renamed != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        if (error == EEXIST) return QStringLiteral("exists already");
        return CannotWrite(error);
    }
    return {};
}

}  // namespace exporter
