#include "records/formats/sgf_syntax.h"

#include "records/formats/board_filling.h"
#include "records/formats/text_decoding.h"
#include "translations/translate.h"

#include <QLocale>

#include <algorithm>

namespace records::formats::sgf {

namespace {

// The bytes 0x80 ... 0xFF.
const QByteArray kEveryHighByte = [] {
    QByteArray bytes;
    for (int b = 0x80; b <= 0xFF; ++b) bytes += static_cast<char>(b);
    return bytes;
}();

}  // namespace

FormatError AtByte(qsizetype offset, QString problem) {
    return FormatError{translations::Translate("records", "byte %1").arg(offset + 1),
                       std::move(problem)};
}

std::optional<FormatError> ReadPropertyName(QByteArrayView bytes, qsizetype& i, Ident& ident) {
    const qsizetype n = bytes.size();
    const qsizetype start = i;
    ident = 0;
    int capitals = 0;
    for (; i < n && IsLetter(bytes[i]); ++i)
        if (IsUpper(bytes[i]) && ++capitals <= 8)
            ident = ident << 8 | static_cast<unsigned char>(bytes[i]);
    if (capitals > 8) ident = 0;
    while (i < n && IsBlank(bytes[i])) ++i;
    if (i < n && bytes[i] == '[') return std::nullopt;
    return AtByte(start,
                  translations::Translate("records", "has a property without a value: %1")
                      .arg(QString::fromLatin1(bytes.sliced(start, i - start)).trimmed().left(20)));
}

QByteArray Unescape(QByteArrayView raw, bool simple) {
    QByteArray out;
    out.reserve(raw.size());
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n; ++i) {
        char c = raw[i];
        if (c == '\\' && i + 1 < n) {
            c = raw[++i];
            if (c == '\r' || c == '\n') {
                if (i + 1 < n && (raw[i + 1] == '\r' || raw[i + 1] == '\n') && raw[i + 1] != c) ++i;
                continue;
            }
            out += c;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (i + 1 < n && (raw[i + 1] == '\r' || raw[i + 1] == '\n') && raw[i + 1] != c) ++i;
            out += simple ? ' ' : '\n';
            continue;
        }
        if (c == '\t' || c == '\v' || c == '\f') c = ' ';
        out += c;
    }
    return out;
}

int Coordinate(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 26;
    return -1;
}

std::optional<BoardSize> SizeValue(QByteArrayView raw) {
    const QByteArray text = Unescape(raw, true).trimmed();
    const qsizetype colon = text.indexOf(':');
    bool okColumns = false, okRows = false;
    const int columns = (colon < 0 ? text : text.first(colon)).trimmed().toInt(&okColumns);
    const int rows = colon < 0 ? columns : text.sliced(colon + 1).trimmed().toInt(&okRows);
    if (!okColumns || (colon >= 0 && !okRows)) return std::nullopt;
    return BoardSize{columns, rows};
}

const char* DeclaredEncoding(QByteArrayView raw) {
    static thread_local QByteArray name;
    name = Unescape(raw, true).trimmed();
    return name.isEmpty() ? nullptr : name.constData();
}

Outcome ResultOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(u'B', Qt::CaseInsensitive) && t.size() > 1 && t[1] == u'+')
        return Outcome::BlackWins;
    if (t.startsWith(u'W', Qt::CaseInsensitive) && t.size() > 1 && t[1] == u'+')
        return Outcome::WhiteWins;
    if (t == u"0" || t.compare(u"Draw", Qt::CaseInsensitive) == 0 ||
        t.compare(u"Jigo", Qt::CaseInsensitive) == 0)
        return Outcome::Draw;
    return Outcome::Unknown;
}

const char* TextEncoding(QByteArrayView allText, const char* declared) {
    if (IsAscii(allText)) return "UTF-8";
    // A single-byte encoding takes any bytes, so when CA names one (ISO-8859-1 is the default
    // many programs write) valid UTF-8 is taken as UTF-8 first.
    const bool takesAnything = declared && IsValidIn(kEveryHighByte, declared);
    const char* candidates[] = {takesAnything ? "UTF-8" : declared,
                                takesAnything ? declared : "UTF-8", "GBK", "Big5"};
    for (const char* candidate : candidates)
        if (candidate && IsValidIn(allText, candidate)) return candidate;
    return "UTF-8";
}

QString Count(std::size_t n) { return QLocale(QLocale::English).toString(qulonglong{n}); }

std::optional<Rectangle> PointsOf(QByteArrayView value) {
    const qsizetype colon = value.indexOf(':');
    const QByteArrayView from = colon < 0 ? value : value.first(colon);
    const QByteArrayView to = colon < 0 ? value : value.sliced(colon + 1);
    if (from.size() != 2 || to.size() != 2) return std::nullopt;
    Rectangle r{Coordinate(from[0]), Coordinate(from[1]), Coordinate(to[0]), Coordinate(to[1])};
    if (r.c1 < 0 || r.r1 < 0 || r.c2 < 0 || r.r2 < 0) return std::nullopt;
    if (r.c1 > r.c2) std::swap(r.c1, r.c2);
    if (r.r1 > r.r2) std::swap(r.r1, r.r2);
    return r;
}

// The offset of the first "(" from `from` that, after blanks, is followed by ";"; -1 when there
// is none.
qsizetype NextGameTree(QByteArrayView bytes, qsizetype from) {
    for (qsizetype open = bytes.indexOf('(', from); open >= 0;
         open = bytes.indexOf('(', open + 1)) {
        qsizetype i = open + 1;
        while (i < bytes.size() && IsBlank(bytes[i])) ++i;
        if (i < bytes.size() && bytes[i] == ';') return open;
    }
    return -1;
}

QString* FactOf(Game& game, Ident id) {
    switch (id) {
        case kPB: return &game.blackPlayer;
        case kPW: return &game.whitePlayer;
        case kRE: return &game.resultText;
        case kDT: return &game.date;
        case kEV: return &game.event;
        case kRU: return &game.rule;
        case kON: return &game.opening;
        case kBTIME: return &game.blackTime;
        case kWTIME: return &game.whiteTime;
        case kALT: return &game.alternatives;
        case kSWAP: return &game.swaps;
        default: return nullptr;
    }
}

QString Written(Ident id, QByteArrayView value) {
    QString name;
    for (; id; id >>= 8) name.prepend(QChar(static_cast<char16_t>(id & 0xFF)));
    return QStringLiteral("%1[%2]").arg(
        name, QString::fromLatin1(value.first(std::min<qsizetype>(value.size(), 20))));
}

QString DecodedText(QByteArrayView raw, bool simple, const char* encoding) {
    QString text = DecodeWith(Unescape(raw, simple), encoding);
    // An encoding whose line breaks and tabs are not ASCII's bytes (EBCDIC) gives them only
    // now: they are made what Unescape makes of them, so that the text written back as UTF-8
    // reads the same.
    if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; })) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
        for (QChar& c : text) {
            if (c == u'\r') c = u'\n';
            if (c == u'\t' || c == u'\v' || c == u'\f' || (simple && c == u'\n')) c = u' ';
        }
    }
    return text.trimmed();
}

Result<MoveValue, FormatError> MoveOf(Ident id, QByteArrayView value, qsizetype offset,
                                      bool passTt) {
    const QByteArrayView point = value.trimmed();
    if (point.isEmpty() || (passTt && point == "tt")) return MoveValue{};
    const MoveValue move{point.size() == 2 ? Coordinate(point[0]) : -1,
                         point.size() == 2 ? Coordinate(point[1]) : -1};
    if (move.column < 0 || move.row < 0)
        return AtByte(offset,
                      translations::Translate("records", "has a move that is not a point: %1")
                          .arg(Written(id, value)));
    return move;
}

Result<std::optional<Rectangle>, FormatError> SetupPointsOf(Ident id, QByteArrayView value,
                                                            qsizetype offset) {
    const QByteArrayView trimmed = value.trimmed();
    if (trimmed.isEmpty()) return std::optional<Rectangle>();
    const std::optional<Rectangle> points = PointsOf(trimmed);
    if (!points)
        return AtByte(
            offset, translations::Translate("records", "has a setup stone that is not a point: %1")
                        .arg(Written(id, value)));
    return points;
}

Result<BoardSize, FormatError> Survey::Board() const {
    if (!size) return kStandardBoard;
    const std::optional<BoardSize> board = SizeValue(*size);
    if (!board)
        return AtByte(
            sizeOffset,
            translations::Translate("records", "has a board size that is not a number: SZ[%1]")
                .arg(QString::fromLatin1(size->first(std::min<qsizetype>(size->size(), 20)))));
    if (auto problem = BoardSizeProblem(*board)) return FormatError{QString(), *problem};
    return *board;
}

}  // namespace records::formats::sgf
