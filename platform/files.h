#pragma once
// Files as the viewer reads them: whether an ordinary file of a given name exists, and the last
// line of a text file.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// True when `path` names an ordinary file: a regular file (or a link to one) that is not hidden,
// i.e. whose name does not start with a dot. Directories, devices, pipes and sockets are not
// ordinary files.
bool IsOrdinaryFile(const QString& path);

// Finds the last line of a text that arrives in pieces. CR LF or a lone CR ends a line and is not
// part of it; a lone LF is an ordinary character. A text that ends with a line end has no empty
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
    QByteArray line;  // the bytes of the last line (at most keepBytes of them)
    bool truncated = false;
};

// Reads the text file `path` to its end and returns its last line as LastLineScanner finds it.
// The file is closed again before the call returns.
LastTextLine ReadLastTextLine(const QString& path, qsizetype keepBytes);

}  // namespace platform
