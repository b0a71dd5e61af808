#include "platform/files.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace platform {

bool IsOrdinaryFile(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    // isFile() holds for regular files only (links followed); FIFOs, devices and sockets fail it,
    // which also keeps the viewer from blocking on a pipe that nobody writes.
    return info.isFile() && !info.fileName().startsWith(QLatin1Char('.'));
}

void LastLineScanner::Append(QByteArrayView bytes) {
    if (!open_) {
        open_ = true;
        current_.clear();
        currentTruncated_ = false;
    }
    const qsizetype room = std::max<qsizetype>(keep_ - current_.size(), 0);
    if (bytes.size() > room) currentTruncated_ = true;
    current_.append(bytes.first(std::min(room, bytes.size())));
}

void LastLineScanner::EndLine() {
    if (!open_) {
        current_.clear();
        currentTruncated_ = false;
    }
    last_ = std::move(current_);
    lastTruncated_ = currentTruncated_;
    current_ = QByteArray();
    currentTruncated_ = false;
    open_ = false;
}

void LastLineScanner::Feed(QByteArrayView bytes) {
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    if (n == 0) return;
    if (afterCr_) {
        afterCr_ = false;
        if (bytes[0] == '\n') i = 1;
    }
    while (i < n) {
        const qsizetype cr = bytes.indexOf('\r', i);
        if (cr < 0) {
            Append(bytes.sliced(i));
            return;
        }
        if (cr > i) Append(bytes.sliced(i, cr - i));
        EndLine();
        i = cr + 1;
        if (i == n) {
            afterCr_ = true;
        } else if (bytes[i] == '\n') {
            ++i;
        }
    }
}

LastTextLine ReadLastTextLine(const QString& path, qsizetype keepBytes) {
    LastTextLine result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot open the file %1: %2.").arg(path, file.errorString());
        return result;
    }
    LastLineScanner scanner(keepBytes);
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0) {
            result.error =
                QStringLiteral("Cannot read the file %1: %2.").arg(path, file.errorString());
            return result;
        }
        if (got == 0) break;
        scanner.Feed(QByteArrayView(chunk.constData(), got));
    }
    result.line = scanner.Line();
    result.truncated = scanner.Truncated();
    return result;
}

}  // namespace platform
