#include "records/formats/renlib_reader.h"

#include "records/formats/board_filling.h"
#include "records/formats/text_decoding.h"

#include <QByteArray>

namespace records {

namespace {

constexpr qsizetype kHeaderSize = 20;
constexpr unsigned char kHeadlessFirstByte = 0x78;  // H8, the usual first move

// The node's flag byte. 0x80 (a later sibling follows the node's subtree), 0x10 (a mark) and
// 0x04 (a start position) do not change the main line.
constexpr unsigned kNoChild = 0x40;
constexpr unsigned kOldComment = 0x20;
constexpr unsigned kComment = 0x08;
constexpr unsigned kLabelOnly = 0x02;
constexpr unsigned kExtension = 0x01;  // two more flag bytes follow the node
// The second extension byte's.
constexpr unsigned kBoardText = 0x01;

FormatError AtByte(qsizetype offset, QString problem) {
    return FormatError{QStringLiteral("byte %1").arg(offset + 1), std::move(problem)};
}

FormatError CutShort(qsizetype offset) {
    return AtByte(offset, QStringLiteral("is cut short inside a node"));
}

bool HasHeader(QByteArrayView bytes) {
    return bytes.size() >= 8 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           bytes.sliced(1, 6) == "RenLib" && static_cast<unsigned char>(bytes[7]) == 0xFF;
}

// Comment text is in a Windows code page; GBK and CP1252 occur. Line breaks become "\n".
QString CommentText(QByteArrayView bytes) {
    QByteArray text = bytes.toByteArray();
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return formats::DecodeFirstValid(text, {"GBK", "windows-1252"}).trimmed();
}

// A NUL-ended text read two bytes at a time from `at`: the text and the offset after it, or
// nothing when the file ends first.
std::optional<std::pair<QByteArrayView, qsizetype>> PaddedText(QByteArrayView bytes, qsizetype at) {
    for (qsizetype i = at; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] == 0) return std::pair{bytes.sliced(at, i - at), i + 2};
        if (bytes[i + 1] == 0) return std::pair{bytes.sliced(at, i + 1 - at), i + 2};
    }
    return std::nullopt;
}

// "one-line part" 0x08 "multi-line part" as one text.
QString Comment(QByteArrayView raw) {
    const qsizetype split = raw.indexOf('\x08');
    if (split < 0) return CommentText(raw);
    const QString line = CommentText(raw.first(split));
    const QString lines = CommentText(raw.sliced(split + 1));
    if (line.isEmpty()) return lines;
    if (lines.isEmpty()) return line;
    return line + u'\n' + lines;
}

}  // namespace

ParseResult ReadRenLib(QByteArrayView bytes) {
    qsizetype pos = 0;
    bool nullRoot = false;
    if (HasHeader(bytes)) {
        if (bytes.size() < kHeaderSize)
            return FormatError{QString(), QStringLiteral("is cut short inside its header")};
        const int major = static_cast<unsigned char>(bytes[8]);
        const int minor = static_cast<unsigned char>(bytes[9]);
        if (major > 3 || (major == 3 && minor > 4))
            return FormatError{QString(),
                               QStringLiteral("is a RenLib library of version %1.%2; only "
                                              "versions up to 3.4 can be read")
                                   .arg(major)
                                   .arg(minor)};
        nullRoot = major == 3 && minor == 4;
        pos = kHeaderSize;
    } else if (bytes.isEmpty() || static_cast<unsigned char>(bytes[0]) != kHeadlessFirstByte) {
        return FormatError{QString(), QStringLiteral("is not a RenLib library")};
    }

    Game game;
    formats::BoardFilling board(kStandardBoard);
    bool first = true;
    while (pos < bytes.size()) {
        const qsizetype nodeStart = pos;
        if (pos + 2 > bytes.size()) return CutShort(nodeStart);
        const unsigned position = static_cast<unsigned char>(bytes[pos]);
        const unsigned flags = static_cast<unsigned char>(bytes[pos + 1]);
        pos += 2;
        unsigned extension = 0;
        if (flags & kExtension) {
            if (pos + 2 > bytes.size()) return CutShort(nodeStart);
            extension = static_cast<unsigned char>(bytes[pos + 1]);
            pos += 2;
        }
        QString comment;
        const auto addComment = [&comment](const QString& part) {
            if (part.isEmpty()) return;
            if (!comment.isEmpty()) comment += u'\n';
            comment += part;
        };
        if (flags & kOldComment) {
            // Seven-bit text whose last byte has the high bit set.
            QByteArray text;
            for (;; ++pos) {
                if (pos >= bytes.size()) return CutShort(nodeStart);
                const unsigned char c = static_cast<unsigned char>(bytes[pos]);
                text += static_cast<char>(c & 0x7F);
                if (c & 0x80) break;
            }
            ++pos;
            addComment(CommentText(text));
        }
        if (flags & kComment) {
            const auto text = PaddedText(bytes, pos);
            if (!text) return CutShort(nodeStart);
            addComment(Comment(text->first));
            pos = text->second;
        }
        if (extension & kBoardText) {
            const auto text = PaddedText(bytes, pos);
            if (!text) return CutShort(nodeStart);
            addComment(CommentText(text->first));
            pos = text->second;
        }

        if (first && nullRoot && position == 0) {
            game.comment = comment;
        } else if (!(flags & kLabelOnly)) {
            Move move;
            move.stone = AlternatingStone(game.moves.size());
            move.comment = comment;
            if (position != 0) {
                const int row = static_cast<int>(position >> 4);
                const int column = static_cast<int>(position & 0x0F) - 1;
                const auto written = [position] {
                    return QStringLiteral("0x%1")
                        .arg(position, 2, 16, QChar(u'0'))
                        .toUpper()
                        .replace(u'X', u'x');
                };
                if (auto problem = board.Place(column, row, written))
                    return AtByte(nodeStart, *problem);
                move.at = Point{static_cast<double>(column), static_cast<double>(row)};
            } else if (auto problem = board.Pass()) {
                return AtByte(nodeStart, *problem);
            }
            game.moves.push_back(std::move(move));
        }
        first = false;
        if (flags & kNoChild) break;
    }
    return game;
}

}  // namespace records
