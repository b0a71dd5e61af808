#pragma once
// Writers of the record formats the readers read, for tests and benchmarks: each makes a file's
// bytes from a records::Game, in the layout of its format, with switches for the variants real
// files show. Header-only.

#include "records/game.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include <vector>

namespace recordwriters {

inline int Column(const records::Move& m) { return static_cast<int>(m.at->column); }
inline int Row(const records::Move& m) { return static_cast<int>(m.at->row); }

// ---- Gomocup .psq ----
struct PsqOptions {
    bool crlf = true;
    bool names = true;       // the engine names and "-1"
    bool resultLine = true;  // "N,Category" after "-1"
    QByteArray category = "Renju";
};

inline QByteArray WritePsq(const records::Game& game, const PsqOptions& options = {}) {
    const QByteArray eol = options.crlf ? "\r\n" : "\n";
    QByteArray out = "Piskvorky " + QByteArray::number(game.size.columns) + 'x' +
                     QByteArray::number(game.size.rows) + ", 11:11, 0" + eol;
    for (const records::Move& m : game.moves)
        out += QByteArray::number(Column(m) + 1) + ',' + QByteArray::number(Row(m) + 1) + ',' +
               QByteArray::number(m.milliseconds.value_or(0)) + eol;
    if (!options.names) return out;
    out += game.blackPlayer.toUtf8() + eol + game.whitePlayer.toUtf8() + eol + "-1" + eol;
    if (options.resultLine) {
        const int winner = game.result == records::Outcome::BlackWins   ? 1
                           : game.result == records::Outcome::WhiteWins ? 2
                                                                        : 0;
        out += QByteArray::number(winner) + ',' + options.category + eol;
    }
    return out;
}

// ---- SGF ----
struct SgfOptions {
    const char* encoding = "UTF-8";  // how the text is written
    QByteArray declared = "UTF-8";   // CA[]; empty: none
    bool sizeProperty = true;        // SZ[] (false: the 15 x 15 default)
};

inline QByteArray SgfText(const QString& text, const char* encoding) {
    QStringEncoder encoder(encoding);
    QByteArray bytes = encoder.encode(text);
    QByteArray out;
    for (char c : bytes) {
        if (c == ']' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

inline QByteArray SgfPoint(int column, int row) {
    const auto letter = [](int v) { return static_cast<char>(v < 26 ? 'a' + v : 'A' + v - 26); };
    return QByteArray(1, letter(column)) + letter(row);
}

inline QByteArray WriteSgf(const records::Game& game, const SgfOptions& options = {}) {
    const auto text = [&](const char* ident, const QString& value) -> QByteArray {
        if (value.isEmpty()) return {};
        return QByteArray(ident) + '[' + SgfText(value, options.encoding) + ']';
    };
    QByteArray out = "(;GM[4]FF[4]";
    if (!options.declared.isEmpty()) out += "CA[" + options.declared + ']';
    if (options.sizeProperty) {
        out += "SZ[" + QByteArray::number(game.size.columns);
        if (game.size.rows != game.size.columns) out += ':' + QByteArray::number(game.size.rows);
        out += ']';
    }
    out += text("PB", game.blackPlayer) + text("PW", game.whitePlayer) +
           text("RE", game.resultText) + text("DT", game.date) + text("EV", game.event) +
           text("RU", game.rule) + text("C", game.comment);
    for (records::Stone colour : {records::Stone::Black, records::Stone::White}) {
        QByteArray points;
        for (const records::SetupStone& s : game.setup)
            if (s.stone == colour)
                points +=
                    '[' + SgfPoint(static_cast<int>(s.at.column), static_cast<int>(s.at.row)) + ']';
        if (!points.isEmpty()) out += (colour == records::Stone::Black ? "AB" : "AW") + points;
    }
    out += '\n';
    for (const records::Move& m : game.moves) {
        out += m.stone == records::Stone::Black ? ";B[" : ";W[";
        if (m.at) out += SgfPoint(Column(m), Row(m));
        out += ']' + text("C", m.comment) + '\n';
    }
    return out + ")\n";
}

// ---- RenLib .lib ----
struct RenLibNode {
    unsigned char position = 0;  // 16 x row + column (1 ... 15), 0 a pass or the null root
    unsigned char flags = 0;     // as written; the comment flag is set when `comment` is given
    QByteArray comment;          // one-line part, 0x08, multi-line part, in the file's code page
    QByteArray boardText;        // written with the two extension flag bytes
};

inline QByteArray RenLibHeader(int major = 3, int minor = 4) {
    QByteArray out("\xFFRenLib\xFF", 8);
    out += static_cast<char>(major);
    out += static_cast<char>(minor);
    return out + QByteArray(10, '\xFF');
}

inline QByteArray RenLibPadded(const QByteArray& text) {
    QByteArray out = text + '\0';
    if (out.size() % 2) out += '\0';
    return out;
}

inline QByteArray WriteRenLibNodes(const std::vector<RenLibNode>& nodes) {
    QByteArray out;
    for (const RenLibNode& n : nodes) {
        unsigned char flags = n.flags;
        if (!n.comment.isEmpty()) flags |= 0x08;
        if (!n.boardText.isEmpty()) flags |= 0x01;
        out += static_cast<char>(n.position);
        out += static_cast<char>(flags);
        if (flags & 0x01) {
            out += '\0';
            out += n.boardText.isEmpty() ? '\0' : '\x01';
        }
        if (!n.comment.isEmpty()) out += RenLibPadded(n.comment);
        if (!n.boardText.isEmpty()) out += RenLibPadded(n.boardText);
    }
    return out;
}

inline unsigned char RenLibPosition(const records::Move& m) {
    return m.at ? static_cast<unsigned char>(16 * Row(m) + Column(m) + 1) : 0;
}

// The game as a library's main line (with a null root for 3.4), its last node marked as having
// no child, and a side branch after the second move that is not part of the main line.
inline QByteArray WriteRenLib(const records::Game& game, int major = 3, int minor = 4) {
    std::vector<RenLibNode> nodes;
    if (major == 3 && minor == 4) nodes.push_back({0, 0, {}, {}});
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        RenLibNode node{RenLibPosition(game.moves[i]), 0, game.moves[i].comment.toLatin1(), {}};
        if (i == 1) node.flags |= 0x80;  // a sibling follows this node's subtree
        if (i + 1 == game.moves.size()) node.flags |= 0x40;
        nodes.push_back(node);
    }
    QByteArray out = RenLibHeader(major, minor) + WriteRenLibNodes(nodes);
    if (game.moves.size() >= 2)  // the sibling of the second move: a leaf
        out += WriteRenLibNodes({{0x11, 0x40, {}, {}}});
    return out;
}

// ---- renju.net .rif ----
struct RifGame {
    QString black, white;  // "name surname"
    QString bresult;
    QString tournament;
    QByteArray moves;  // "h8 i9 ..."
    QString info;
};

inline QString Xml(QString s) {
    return s.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

// Players and tournaments get ids by first appearance; `tablesLast` puts the tables after the
// games, as the format allows.
inline QByteArray WriteRif(const std::vector<RifGame>& games, bool tablesLast = false) {
    QStringList players, tournaments;
    const auto id = [](QStringList& list, const QString& v) {
        qsizetype i = list.indexOf(v);
        if (i < 0) {
            list << v;
            i = list.size() - 1;
        }
        return QString::number(i + 1);
    };
    QString body = QStringLiteral("<games>\n");
    for (std::size_t i = 0; i < games.size(); ++i) {
        const RifGame& g = games[i];
        body += QStringLiteral(
                    "<game id=\"%1\" publisher=\"1\" tournament=\"%2\" round=\"1\" "
                    "rule=\"1\" black=\"%3\" white=\"%4\" bresult=\"%5\" btime=\"\" "
                    "wtime=\"\" opening=\"1\" alt=\"\" swap=\"\">")
                    .arg(i + 1)
                    .arg(id(tournaments, g.tournament), id(players, g.black), id(players, g.white),
                         g.bresult) +
                QStringLiteral("<move>%1</move>").arg(QString::fromLatin1(g.moves));
        if (!g.info.isEmpty()) body += QStringLiteral("<info>%1</info>").arg(Xml(g.info));
        body += QStringLiteral("</game>\n");
    }
    body += QStringLiteral("</games>\n");
    QString tables = QStringLiteral(
        "<countries><country id=\"1\" name=\"Sweden\" abbr=\"SWE\"/></countries>\n"
        "<rules><rule id=\"1\" name=\"RIF\" info=\"\"/></rules>\n<players>\n");
    for (qsizetype i = 0; i < players.size(); ++i) {
        const QString& p = players[i];
        const qsizetype space = p.indexOf(u' ');
        tables += QStringLiteral(
                      "<player id=\"%1\" name=\"%2\" surname=\"%3\" country=\"1\" "
                      "city=\"1\" gender=\"1\"/>\n")
                      .arg(i + 1)
                      .arg(Xml(space < 0 ? p : p.left(space)),
                           Xml(space < 0 ? QString() : p.mid(space + 1)));
    }
    tables += QStringLiteral("</players>\n<tournaments>\n");
    for (qsizetype i = 0; i < tournaments.size(); ++i)
        tables += QStringLiteral(
                      "<tournament id=\"%1\" name=\"%2\" country=\"1\" city=\"1\" "
                      "year=\"2019\" month=\"8\" start=\"2019-08-01\"/>\n")
                      .arg(i + 1)
                      .arg(Xml(tournaments[i]));
    tables += QStringLiteral("</tournaments>\n");
    const QString xml = QStringLiteral(
                            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<database version=\"10\">\n") +
                        (tablesLast ? body + tables : tables + body) +
                        QStringLiteral("</database>\n");
    return xml.toUtf8();
}

}  // namespace recordwriters
