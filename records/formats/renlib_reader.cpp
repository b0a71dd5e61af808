#include "records/formats/renlib_reader.h"

#include "records/formats/board_filling.h"
#include "records/formats/text_decoding.h"
#include "translations/translate.h"

#include <QByteArray>

namespace records {

namespace {

constexpr qsizetype kHeaderSize = 20;
constexpr unsigned char kHeadlessFirstByte = 0x78;  // H8, the usual first move

// The node's flag byte. 0x80 (a later sibling follows the node's subtree), 0x10 (a mark) and
// 0x04 (a start position) do not change the main line.
constexpr unsigned kLaterSibling = 0x80;
constexpr unsigned kNoChild = 0x40;
constexpr unsigned kMark = 0x10;
constexpr unsigned kStart = 0x04;
constexpr unsigned kOldComment = 0x20;
constexpr unsigned kComment = 0x08;
constexpr unsigned kLabelOnly = 0x02;
constexpr unsigned kExtension = 0x01;  // two more flag bytes follow the node
// The second extension byte's.
constexpr unsigned kBoardText = 0x01;

FormatError AtByte(qsizetype offset, QString problem) {
    return FormatError{translations::Translate("records", "byte %1").arg(offset + 1),
                       std::move(problem)};
}

FormatError CutShort(qsizetype offset) {
    return AtByte(offset, translations::Translate("records", "is cut short inside a node"));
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

// Adds `part` to `to`, after a line break.
void Join(QString& to, const QString& part) {
    if (part.isEmpty()) return;
    if (!to.isEmpty()) to += u'\n';
    to += part;
}

// "one-line part" 0x08 "multi-line part" as one text.
QString Comment(QByteArrayView raw) {
    const qsizetype split = raw.indexOf('\x08');
    if (split < 0) return CommentText(raw);
    QString text = CommentText(raw.first(split));
    Join(text, CommentText(raw.sliced(split + 1)));
    return text;
}

// Where a library's nodes begin, after its header if it has one, and whether a version 3.4
// header puts a null root before them.
struct LibraryStart {
    qsizetype firstNode = 0;
    bool nullRoot = false;
};

Result<LibraryStart, FormatError> ReadLibraryStart(QByteArrayView bytes) {
    if (HasHeader(bytes)) {
        if (bytes.size() < kHeaderSize)
            return FormatError{
                QString(), translations::Translate("records", "is cut short inside its header")};
        const int major = static_cast<unsigned char>(bytes[8]);
        const int minor = static_cast<unsigned char>(bytes[9]);
        if (major > 3 || (major == 3 && minor > 4))
            return FormatError{QString(),
                               translations::Translate("records",
                                                       "is a RenLib library of version %1.%2; only "
                                                       "versions up to 3.4 can be read")
                                   .arg(major)
                                   .arg(minor)};
        return LibraryStart{kHeaderSize, major == 3 && minor == 4};
    }
    if (bytes.isEmpty() || static_cast<unsigned char>(bytes[0]) != kHeadlessFirstByte)
        return FormatError{QString(),
                           translations::Translate("records", "is not a RenLib library")};
    return LibraryStart{};
}

// One node as the file gives it.
struct LibraryNode {
    qsizetype start = 0;    // the offset of its first byte
    unsigned position = 0;  // row * 16 + column + 1; 0 for a pass (or a 3.4 library's null root)
    unsigned flags = 0;
    unsigned extension = 0;  // the second extension byte
    QByteArray oldComment;   // seven-bit text, its high bits cleared
    QByteArrayView comment;  // "one-line part" 0x08 "multi-line part"
    QByteArrayView boardText;

    int Column() const { return static_cast<int>(position & 0x0F) - 1; }
    int Row() const { return static_cast<int>(position >> 4); }
};

// Reads the node at `pos` into `node`, leaving `pos` after it.
std::optional<FormatError> ReadNode(QByteArrayView bytes, qsizetype& pos, LibraryNode& node) {
    node.start = pos;
    if (pos + 2 > bytes.size()) return CutShort(node.start);
    node.position = static_cast<unsigned char>(bytes[pos]);
    node.flags = static_cast<unsigned char>(bytes[pos + 1]);
    pos += 2;
    node.extension = 0;
    if (node.flags & kExtension) {
        if (pos + 2 > bytes.size()) return CutShort(node.start);
        node.extension = static_cast<unsigned char>(bytes[pos + 1]);
        pos += 2;
    }
    node.oldComment.clear();
    if (node.flags & kOldComment) {
        // Seven-bit text whose last byte has the high bit set.
        for (;; ++pos) {
            if (pos >= bytes.size()) return CutShort(node.start);
            const unsigned char c = static_cast<unsigned char>(bytes[pos]);
            node.oldComment += static_cast<char>(c & 0x7F);
            if (c & 0x80) break;
        }
        ++pos;
    }
    node.comment = {};
    if (node.flags & kComment) {
        const auto text = PaddedText(bytes, pos);
        if (!text) return CutShort(node.start);
        node.comment = text->first;
        pos = text->second;
    }
    node.boardText = {};
    if (node.extension & kBoardText) {
        const auto text = PaddedText(bytes, pos);
        if (!text) return CutShort(node.start);
        node.boardText = text->first;
        pos = text->second;
    }
    return std::nullopt;
}

enum class Lines { Main, All };

// Walks the library's nodes in the file's order and hands each to `visit` with its index in
// pre-order and its parent's. Node 0 is the root: a 3.4 library's null root, handed on with
// the parent kNoNode, or for other libraries an empty one that is not, whose children are the
// file's first node and its siblings. Lines::Main ends after the main line (the first node
// flagged 0x40, no child, but for a null root owed a sibling, which is its first child); Lines::All
// goes on with the sibling of the nearest node still owed one (0x80) until none is, and holds at
// most kMaxTreeNodes nodes. Without recursion.
template <typename Visit>
std::optional<FormatError> WalkLibrary(QByteArrayView bytes, Lines lines, Visit&& visit) {
    const Result<LibraryStart, FormatError> start = ReadLibraryStart(bytes);
    if (!start) return start.error();
    qsizetype pos = start.value().firstNode;
    const bool nullRoot = start.value().nullRoot;
    std::vector<NodeIndex> owed;  // the parent of each later sibling still to come
    std::size_t nodes = 1;
    NodeIndex parent = 0;
    bool first = true;
    LibraryNode node;
    while (pos < bytes.size()) {
        if (auto error = ReadNode(bytes, pos, node)) return error;
        NodeIndex index = 0;
        NodeIndex up = kNoNode;
        if (!(first && nullRoot && node.position == 0)) {
            if (lines == Lines::All && nodes == kMaxTreeNodes)
                return AtByte(node.start,
                              translations::Translate("records", "has more than 10,000,000 nodes"));
            index = static_cast<NodeIndex>(nodes++);
            up = parent;
        }
        if (auto error = visit(std::as_const(node), index, up)) return error;
        first = false;
        if (lines == Lines::All && (node.flags & kLaterSibling))
            owed.push_back(index == 0 ? 0 : up);
        if (!(node.flags & kNoChild)) {
            parent = index;
            continue;
        }
        // The sibling a null root is owed is its child: the main line goes on there.
        if (lines == Lines::Main && index == 0 && (node.flags & kLaterSibling)) {
            parent = 0;
            continue;
        }
        if (owed.empty()) break;
        parent = owed.back();
        owed.pop_back();
    }
    return std::nullopt;
}

// Plays the node's move on `board` (BoardFilling or TreeFilling): its point, or a pass for
// position 0.
template <typename Board>
std::optional<FormatError> Play(Board& board, const LibraryNode& node) {
    if (node.position == 0) {
        if (auto problem = board.Pass()) return AtByte(node.start, *problem);
        return std::nullopt;
    }
    const auto written = [&node] {
        return QStringLiteral("0x%1")
            .arg(node.position, 2, 16, QChar(u'0'))
            .toUpper()
            .replace(u'X', u'x');
    };
    if (auto problem = board.Place(node.Column(), node.Row(), written))
        return AtByte(node.start, *problem);
    return std::nullopt;
}

}  // namespace

ParseResult ReadRenLib(QByteArrayView bytes) {
    Game game;
    formats::BoardFilling board(kStandardBoard);
    const auto error = WalkLibrary(
        bytes, Lines::Main,
        [&](const LibraryNode& node, NodeIndex index, NodeIndex) -> std::optional<FormatError> {
            // The node's texts, one after the other.
            QString comment;
            if (node.flags & kOldComment) Join(comment, CommentText(node.oldComment));
            if (node.flags & kComment) Join(comment, Comment(node.comment));
            if (node.extension & kBoardText) Join(comment, CommentText(node.boardText));
            if (index == 0) {
                game.comment = comment;
                return std::nullopt;
            }
            if (node.flags & kLabelOnly) return std::nullopt;
            Move move;
            move.stone = AlternatingStone(game.moves.size());
            move.comment = comment;
            if (auto problem = Play(board, node)) return problem;
            if (node.position != 0)
                move.at =
                    Point{static_cast<double>(node.Column()), static_cast<double>(node.Row())};
            game.moves.push_back(std::move(move));
            return std::nullopt;
        });
    if (error) return *error;
    return game;
}

}  // namespace records

namespace records {

namespace {

// A tree's text: as CommentText, with tabs and the like as spaces, and for a one-line text
// (`simple`) line breaks as spaces too: the text an SGF of it reads back as.
QString TreeText(QByteArrayView raw, bool simple) {
    QString text = CommentText(raw);
    for (QChar& c : text)
        if (c == u'\t' || c == u'\v' || c == u'\f' || (simple && c == u'\n')) c = u' ';
    return text.trimmed();
}

}  // namespace

Result<GameTree, FormatError> ReadRenLibTree(QByteArrayView bytes) {
    GameTree tree;
    formats::TreeFilling board(kStandardBoard);
    std::vector<std::int32_t> movesTo{0};  // the moves on the line to each node, itself included
    const auto error =
        WalkLibrary(bytes, Lines::All,
                    [&](const LibraryNode& node, NodeIndex index,
                        NodeIndex parent) -> std::optional<FormatError> {
                        QString name, comment, boardText;
                        if (node.flags & kOldComment)
                            Join(comment, TreeText(node.oldComment, false));
                        if (node.flags & kComment) {
                            const qsizetype split = node.comment.indexOf('\x08');
                            if (split < 0) {
                                name = TreeText(node.comment, true);
                            } else {
                                name = TreeText(node.comment.first(split), true);
                                Join(comment, TreeText(node.comment.sliced(split + 1), false));
                            }
                        }
                        if (node.extension & kBoardText) boardText = TreeText(node.boardText, true);

                        if (index != 0) tree.AddChild(parent);
                        board.Enter(index, parent);
                        TreeNode& n = tree.nodes[static_cast<std::size_t>(index)];
                        const std::int32_t before =
                            parent == kNoNode ? 0 : movesTo[static_cast<std::size_t>(parent)];
                        if (index != 0) movesTo.push_back(before);
                        if (index != 0 && !(node.flags & kLabelOnly)) {
                            n.stone = AlternatingStone(static_cast<std::size_t>(before));
                            movesTo.back() = before + 1;
                            if (auto problem = Play(board, node)) return problem;
                            n.move = node.position == 0 ? NodeMove::Pass : NodeMove::Point;
                            if (node.position != 0) {
                                n.column = static_cast<std::int8_t>(node.Column());
                                n.row = static_cast<std::int8_t>(node.Row());
                            }
                        }
                        n.start = (node.flags & kStart) != 0;
                        const bool shown = index != 0 && node.position != 0 &&
                                           board.Contains(node.Column(), node.Row());
                        if (!boardText.isEmpty() && !shown) Join(comment, boardText);
                        n.name = tree.AddText(name);
                        n.comment = tree.AddText(comment);
                        if (shown) {
                            if (!boardText.isEmpty())
                                tree.AddLabel(parent, node.Column(), node.Row(), boardText);
                            if (node.flags & kMark)
                                tree.AddMark(parent, node.Column(), node.Row(), MarkShape::Circle);
                        }
                        return std::nullopt;
                    });
    if (error) return *error;
    tree.Finish();
    return tree;
}

}  // namespace records
