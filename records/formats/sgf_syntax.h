#pragma once
// What the SGF readers share: property names, value escapes, points, the board size, the
// result, the choice of the text's encoding, and the walk over a game tree's nodes. Internal to
// the record formats.

#include "records/game.h"
#include "records/game_tree.h"
#include "records/read_result.h"
#include "translations/translate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace records::formats::sgf {

// A property's name: its capital letters (FF[3]'s lower-case letters, as in "AddBlack", are not
// part of it) packed into a number, 0 for a name of more than eight capitals.
using Ident = std::uint64_t;

constexpr Ident Pack(std::string_view name) {
    Ident id = 0;
    for (char c : name) id = id << 8 | static_cast<unsigned char>(c);
    return id;
}

// The properties the readers look at.
inline constexpr Ident kB = Pack("B"), kW = Pack("W"), kAB = Pack("AB"), kAW = Pack("AW"),
                       kAE = Pack("AE"), kSZ = Pack("SZ"), kCA = Pack("CA"), kPB = Pack("PB"),
                       kPW = Pack("PW"), kRE = Pack("RE"), kDT = Pack("DT"), kEV = Pack("EV"),
                       kRU = Pack("RU"), kON = Pack("ON"), kBTIME = Pack("BTIME"),
                       kWTIME = Pack("WTIME"), kALT = Pack("ALT"), kSWAP = Pack("SWAP"),
                       kC = Pack("C"), kN = Pack("N"), kLB = Pack("LB"), kTR = Pack("TR"),
                       kSQ = Pack("SQ"), kCR = Pack("CR"), kMA = Pack("MA"), kBL = Pack("BL"),
                       kWL = Pack("WL"), kMS = Pack("MS"), kSN = Pack("SN");

FormatError AtByte(qsizetype offset, QString problem);

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
inline bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsLetter(char c) { return IsUpper(c) || (c >= 'a' && c <= 'z'); }

// Reads the property name that starts at `i` (a letter) and the blanks after it into `ident`,
// leaving `i` at the '[' of its first value; what is wrong when no value follows.
std::optional<FormatError> ReadPropertyName(QByteArrayView bytes, qsizetype& i, Ident& ident);

// A value with its escapes resolved: "\x" is x, a backslash before a line break removes both
// (a soft line break), and line breaks become "\n" (`simple`: a space, as in names).
QByteArray Unescape(QByteArrayView raw, bool simple);

// A coordinate letter: a ... z are 0 ... 25, A ... Z 26 ... 51; -1 for any other character.
int Coordinate(char c);

// SZ[15] or SZ[20:15].
std::optional<BoardSize> SizeValue(QByteArrayView raw);

// The encoding a CA value names, or null for an empty one.
const char* DeclaredEncoding(QByteArrayView raw);

// The outcome an RE value names.
Outcome ResultOf(const QString& text);

// The one encoding all of `allText` is decoded in: ASCII as UTF-8; else the declared one when
// the text is valid in it (but UTF-8 first when it is valid UTF-8 and CA names a single-byte
// encoding, which takes any bytes), else the first of UTF-8, GBK and Big5 it is valid in.
const char* TextEncoding(QByteArrayView allText, const char* declared);

// A count as English writes it: "10,000,000".
QString Count(std::size_t n);

// A point list value: "aa" or the rectangle "aa:cc"; nothing when it is not one.
struct Rectangle {
    int c1, r1, c2, r2;
};
std::optional<Rectangle> PointsOf(QByteArrayView value);

// The game's fact a property gives (PB, PW, RE, DT, EV, RU, and our ON, BTIME, WTIME, ALT and
// SWAP), or null for any other property.
QString* FactOf(Game& game, Ident id);

// The property as the file writes it, its value cut to 20 bytes: "B[abc]".
QString Written(Ident id, QByteArrayView value);

// A value's text: its escapes resolved (see Unescape), decoded in `encoding`, trimmed.
QString DecodedText(QByteArrayView raw, bool simple, const char* encoding);

// A B or W value: a point, or a pass (an empty value, or "tt" on boards up to 19 x 19).
struct MoveValue {
    int column = -1;  // -1 for a pass
    int row = -1;

    bool IsPass() const { return column < 0; }
};
// The move a B or W value at `offset` (its '[') gives, or the error that names it.
Result<MoveValue, FormatError> MoveOf(Ident id, QByteArrayView value, qsizetype offset,
                                      bool passTt);

// The points an AB, AW or AE value at `offset` names (none for an empty value), or the error.
Result<std::optional<Rectangle>, FormatError> SetupPointsOf(Ident id, QByteArrayView value,
                                                            qsizetype offset);

// The first of a reader's two walks over a game tree: the main line's SZ and CA, and the bytes
// of every text `isText` names (of the main line alone when `mainLineOnly`), from which the one
// encoding of the tree's texts is chosen.
struct Survey {
    explicit Survey(bool (*texts)(Ident), bool mainLine = false)
        : isText(texts), mainLineOnly(mainLine) {}

    bool (*isText)(Ident);
    bool mainLineOnly;

    std::optional<QByteArrayView> size;
    qsizetype sizeOffset = 0;
    const char* declared = nullptr;
    QByteArray declaredName;
    QByteArray allText;
    bool onMainLine = true;

    std::optional<FormatError> Node(NodeIndex, NodeIndex, bool mainLine, bool) {
        onMainLine = mainLine;
        return std::nullopt;
    }
    std::optional<FormatError> Value(NodeIndex, Ident ident, QByteArrayView value,
                                     qsizetype offset) {
        if (onMainLine && ident == kSZ && !size) {
            size = value;
            sizeOffset = offset;
        } else if (onMainLine && ident == kCA && !declared) {
            declaredName = Unescape(value, true).trimmed();
            if (!declaredName.isEmpty()) declared = declaredName.constData();
        }
        if ((onMainLine || !mainLineOnly) && isText(ident)) (allText += value) += '\n';
        return std::nullopt;
    }

    // The board SZ gives (15 x 15 without one), or what is wrong with it.
    Result<BoardSize, FormatError> Board() const;
    const char* Encoding() const { return TextEncoding(allText, declared); }
};

// The offset of the first "(" from `from` that, after blanks, is followed by ";"; -1 when there
// is none.
qsizetype NextGameTree(QByteArrayView bytes, qsizetype from);

// Walks one game tree from its "(" and tells `sink` of each node (its index in pre-order, its
// parent's, whether it is on the main line, and whether the walk split it off the node the file
// wrote it in) and each property value (with the node it belongs to). A second B or W in a node
// (or a second value of one) begins a new node, the child of the first; so does a property after a
// variation's ")", which would otherwise go back to a node whose line has been left. Gives the
// offset after the tree's
// ")", or the error. The main line is a beginning of the pre-order: a node is on it when it is the
// first child (the next node) of the main line's last node so far.
struct Walk {
    qsizetype end = 0;
    std::size_t nodes = 0;
};

template <typename Sink>
std::variant<Walk, FormatError> WalkTree(QByteArrayView bytes, qsizetype start,
                                         std::size_t maxNodes, Sink& sink) {
    Walk walk;
    std::vector<NodeIndex> open;  // the node each open game tree began after
    NodeIndex current = kNoNode;
    bool hasMove = false;
    bool afterClose = false;  // a property here begins a node of its own
    NodeIndex mainTip = kNoNode;
    const auto newNode = [&](qsizetype at, bool split) -> std::optional<FormatError> {
        if (walk.nodes == maxNodes)
            return AtByte(at, translations::Translate("records", "has more than %1 nodes")
                                  .arg(Count(kMaxTreeNodes)));
        const auto index = static_cast<NodeIndex>(walk.nodes++);
        const bool onMainLine = current == mainTip && index == mainTip + 1;
        if (onMainLine) mainTip = index;
        if (auto error = sink.Node(index, current, onMainLine, split)) return error;
        current = index;
        hasMove = false;
        afterClose = false;
        return std::nullopt;
    };
    const qsizetype n = bytes.size();
    qsizetype i = start;
    while (i < n) {
        const char c = bytes[i];
        if (c == '(') {
            open.push_back(current);
            ++i;
        } else if (c == ')') {
            current = open.back();
            open.pop_back();
            afterClose = true;
            ++i;
            if (open.empty()) {
                walk.end = i;
                return walk;
            }
        } else if (c == ';') {
            if (auto error = newNode(i, false)) return *error;
            ++i;
        } else if (IsLetter(c)) {
            const qsizetype identStart = i;
            Ident ident = 0;
            if (auto error = ReadPropertyName(bytes, i, ident)) return *error;
            if (current == kNoNode)
                return AtByte(identStart,
                              translations::Translate("records", "has a property outside a node"));
            if (afterClose || ((ident == kB || ident == kW) && hasMove))
                if (auto error = newNode(identStart, true)) return *error;
            const bool move = ident == kB || ident == kW;
            if (move) hasMove = true;
            for (bool first = true; i < n && bytes[i] == '['; first = false) {
                const qsizetype valueOpen = i++;
                while (i < n && bytes[i] != ']') i += bytes[i] == '\\' ? 2 : 1;
                if (i >= n)
                    return AtByte(valueOpen,
                                  translations::Translate(
                                      "records", "has a property value that is not closed"));
                // A move's second value is a second move: a node of its own, as above.
                if (move && !first) {
                    if (auto error = newNode(valueOpen, true)) return *error;
                    hasMove = true;
                }
                if (auto error = sink.Value(
                        current, ident, bytes.sliced(valueOpen + 1, i - valueOpen - 1), valueOpen))
                    return *error;
                ++i;
                while (i < n && IsBlank(bytes[i])) ++i;
            }
        } else if (c == ']') {
            return AtByte(i,
                          translations::Translate("records", "has a ']' outside a property value"));
        } else {
            ++i;  // blanks, and stray characters between nodes
        }
    }
    return FormatError{QString(),
                       translations::Translate("records", "ends before its game tree is closed")};
}

}  // namespace records::formats::sgf
