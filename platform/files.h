#pragma once
// Files as the viewer reads them: whether an ordinary file of a given name exists, the last line
// of a text file, and a file's bytes read with a bound. Every read opens without blocking (a pipe
// or a device put in a record's place cannot stall the window) and reads regular files only.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// True when `path` names an ordinary file: a regular file (or a link to one) that is not hidden,
// i.e. whose name does not start with a dot. Directories, devices, pipes and sockets are not
// ordinary files.
bool IsOrdinaryFile(const QString& path);

// Finds the last line of a text that arrives in pieces. CR LF, a lone CR or a lone LF ends a line
// and is not part of it. A text that ends with a line end has no empty
// line after it; an empty text has one empty line. Only the first `keepBytes` bytes of the line
// being read are kept, so a huge line costs no memory; Truncated() says that more were dropped.
class LastLineScanner {
public:
    explicit LastLineScanner(qsizetype keepBytes) : keep_(keepBytes) {}

    void Feed(QByteArrayView bytes);

    // The last line so far (the one being read, or the last finished one when none is begun).
    QByteArray Line() const { return open_ ? current_ : last_; }
    bool Truncated() const { return open_ ? currentTruncated_ : lastTruncated_; }

private:
    void Append(QByteArrayView bytes);
    void EndLine();

    qsizetype keep_;
    QByteArray current_;
    QByteArray last_;
    bool open_ = false;  // characters have come since the last line end
    bool currentTruncated_ = false;
    bool lastTruncated_ = false;
    bool afterCr_ = false;  // the last byte seen was a CR, so an LF now belongs to it
};

struct LastTextLine {
    QString error;    // empty on success, else what went wrong in plain words, naming the path
    QByteArray line;  // the bytes of the last line (empty when truncated)
    bool truncated = false;  // the last line is longer than keepBytes
};

// Returns the last line of the text file `path`, by LastLineScanner's rules. The file is read
// backwards from its end in blocks and only as far as the start of its last line, or until more
// than `keepBytes` bytes of that line are seen, so a huge file costs no more than its last line.
// A truncated line is not kept. The size the system reports counts: a file that reports none
// (such as those of /proc) reads as empty. The file is closed again before the call returns.
LastTextLine ReadLastTextLine(const QString& path, qsizetype keepBytes);

enum class ReadFailure {
    None,
    Open,            // the system refused to open the file
    NotRegularFile,  // a directory, a device, a pipe or a socket
    TooLarge,        // more than maxBytes (ReadWholeFile only)
    Read,            // the system refused a read
};

struct FileBytes {
    ReadFailure failure = ReadFailure::None;
    QString reason;  // on failure the system's reason in plain words ("No such file or directory")
    QByteArray bytes;
    qint64 fileSize = 0;  // the size the system reports for the file

    bool ok() const { return failure == ReadFailure::None; }
};

// The first min(maxBytes, size) bytes of the file `path`.
FileBytes ReadFileHead(const QString& path, qsizetype maxBytes);

// All bytes of the file `path`, or TooLarge when it holds more than `maxBytes` (nothing more
// than maxBytes + 1 bytes is read, whatever size the file reports).
FileBytes ReadWholeFile(const QString& path, qsizetype maxBytes);

}  // namespace platform
