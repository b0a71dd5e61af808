#include "output/export.h"

#include "platform/event_wait.h"
#include "platform/process.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace output {

QString GifTargetPath(const QString& chosen) {
    if (chosen.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) return chosen;
    return chosen + QLatin1String(".gif");
}

namespace {

// Characters the shell takes literally anywhere in a word. "~" only counts after the first
// character (at the start it names a home directory); "=" is left out, since a first word
// holding it could be taken as a variable assignment.
bool PlainShellCharacter(char c, bool first) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '/':
        case '.':
        case '_':
        case '-':
        case '+':
        case ',':
        case ':':
        case '@':
        case '%': return true;
        case '~': return !first;
        default: return false;
    }
}

}  // namespace

QByteArray ShellWord(const QByteArray& word) {
    bool plain = !word.isEmpty();
    for (qsizetype i = 0; plain && i < word.size(); ++i)
        plain = PlainShellCharacter(word[i], i == 0);
    if (plain) return word;
    QByteArray quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

QByteArray BatchLine(const QString& converter, const QString& bitmap, const QString& gif) {
    // Absolute paths: a bare name as the first word would be looked up in PATH.
    auto word = [](const QString& path) {
        return ShellWord(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
    };
    return word(converter) + ' ' + word(bitmap) + ' ' + word(gif);
}

namespace {

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= n;
    }
    return true;
}

// Writes `bytes` as a new file at `path` with `mode`, replacing a file that is there.
bool WriteNewFile(const QString& path, const QByteArray& bytes, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    // Removing first also works for an executable that still runs, which cannot be opened
    // for writing.
    if (::unlink(name.constData()) != 0 && errno != ENOENT) return false;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace

bool ExtractResource(std::span<const platform::Resource> table, int id, const QString& type,
                     const QString& path) {
    const std::optional<QByteArray> bytes = platform::LoadResource(table, type, id);
    if (!bytes) return false;
    return WriteNewFile(path, *bytes, S_IRWXU);
}

void WaitMilliseconds(int milliseconds, const platform::MillisecondClock& clock,
                      const std::function<bool()>& stop) {
    const qint64 start = clock();
    for (;;) {
        const qint64 elapsed = clock() - start;
        if (elapsed >= milliseconds) return;
        if (stop && stop()) return;
        platform::WaitForEvents(milliseconds - elapsed);
    }
}

bool GifEndsWithTrailer(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 1) return false;
    char last = 0;
    return file.seek(file.size() - 1) && file.getChar(&last) && last == '\x3B';
}

namespace {

// Copies `from` over `to` through a new file beside `to` that replaces it only when complete,
// so a failed copy leaves the old file as it was.
bool CopyOver(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) return false;
    QSaveFile target(to);
    // Without a commit the new file is discarded and `to` stays untouched.
    return target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size() &&
           target.commit();
}

bool RemoveIfPresent(const QString& path) {
    return !QFileInfo(path).isFile() || QFile::remove(path);
}

}  // namespace

bool ConvertBmpToGif(const ExportSettings& settings, const QString& bitmap, const QString& tempGif,
                     const QString& target) {
    const QString converter = settings.tempDir + QLatin1String(kConverterFileName);
    if (!ExtractResource(settings.resources, kConverterResourceId,
                         QLatin1String(kConverterResourceType), converter))
        return false;

    const QString batch = settings.tempDir + QLatin1String(kBatchFileName);
    bool result = false;
    {
        platform::ScriptProcess process(settings.shell);
        // One line ended by LF, the shell's line end.
        if (WriteNewFile(batch, BatchLine(converter, bitmap, tempGif) + '\n', 0600) &&
            process.Start(batch)) {
            const auto abandoned = [&settings] {
                return settings.abandoned && settings.abandoned();
            };
            for (int pass = 0; pass < kWaitPasses && !abandoned(); ++pass) {
                WaitMilliseconds(kWaitPassMilliseconds, settings.clock, abandoned);
                if (abandoned()) break;
                if (process.HasEnded()) {
                    // The shell ends after the converter, which has then closed the GIF.
                    result = process.Succeeded() && GifEndsWithTrailer(tempGif) &&
                             CopyOver(tempGif, target);
                    break;
                }
            }
            // Still running after the last pass, or the window is closing.
            process.Kill();
        }
    }

    for (const QString& path : {batch, converter, bitmap, tempGif})
        if (!RemoveIfPresent(path)) return false;
    return result;
}

}  // namespace output
