#pragma once
// Writers of the record formats the readers read, for tests and benchmarks: each makes a file's
// bytes from a records::Game, in the layout of its format, with switches for the variants real
// files show. Header-only.

#include "records/game.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <random>
#include <utility>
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

// A node of a small SGF game tree written by hand: its parent (an earlier node; -1 for the root)
// and its properties as the file gives them ("B[hh]C[a comment]", "" for a node of none).
struct SgfTreeNode {
    int parent = -1;
    QByteArray properties;
};

// The nodes, in pre-order with the root first, as one SGF game tree: the children of a node in
// the order given, each in a variation of its own where a node has more than one.
inline QByteArray WriteSgfTree(const std::vector<SgfTreeNode>& nodes) {
    std::vector<std::vector<int>> children(nodes.size());
    for (std::size_t k = 1; k < nodes.size(); ++k)
        children[static_cast<std::size_t>(nodes[k].parent)].push_back(static_cast<int>(k));
    QByteArray out;
    // (node, wrapped in a variation); -1 closes one.
    std::vector<std::pair<int, bool>> todo{{0, true}};
    while (!todo.empty()) {
        const auto [k, wrap] = todo.back();
        todo.pop_back();
        if (k < 0) {
            out += ")";
            continue;
        }
        if (wrap) {
            out += '(';
            todo.push_back({-1, false});
        }
        out += ';' + nodes[static_cast<std::size_t>(k)].properties + '\n';
        const std::vector<int>& kids = children[static_cast<std::size_t>(k)];
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            todo.push_back({*it, kids.size() > 1});
    }
    return out + '\n';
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

// A <game>'s other attributes.
struct RifGameAttributes {
    QString btime, wtime, opening = QStringLiteral("1"), alt, swap;
};

inline QString Xml(QString s) {
    return s.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

// Players and tournaments get ids by first appearance; `tablesLast` puts the tables after the
// games, as the format allows. `attributes` holds those of the first games (the defaults for the
// others).
inline QByteArray WriteRif(const std::vector<RifGame>& games, bool tablesLast = false,
                           const std::vector<RifGameAttributes>& attributes = {}) {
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
        const RifGameAttributes a = i < attributes.size() ? attributes[i] : RifGameAttributes{};
        body += QStringLiteral(
                    "<game id=\"%1\" publisher=\"1\" tournament=\"%2\" round=\"1\" "
                    "rule=\"1\" black=\"%3\" white=\"%4\" bresult=\"%5\" btime=\"%6\" "
                    "wtime=\"%7\" opening=\"%8\" alt=\"%9\" swap=\"%10\">")
                    .arg(i + 1)
                    .arg(id(tournaments, g.tournament), id(players, g.black), id(players, g.white),
                         g.bresult, Xml(a.btime), Xml(a.wtime), Xml(a.opening), Xml(a.alt),
                         Xml(a.swap)) +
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

// ---- generated trees, for both tree formats ----
// A tree of positions on the 15 x 15 board with a library's shape: long lines branching now and
// then, a comment on some nodes, a board text, a mark or a start flag on a few. Points are
// distinct along every line and among siblings. Node 0 is the empty root; nodes are in
// pre-order; there are exactly `nodeCount` of them.
struct GeneratedNode {
    int parent = -1;
    int column = -1;  // -1 for the root
    int row = -1;
    std::vector<int> children;
    QString name;       // a one-line comment
    QString comment;    // a multi-line one
    QString boardText;  // shown at the node's point on its parent's position
    bool mark = false;
    bool start = false;
};

inline std::vector<GeneratedNode> GenerateTree(int nodeCount, int commentCount, unsigned seed = 1,
                                               int maxDepth = 40) {
    std::mt19937 random(seed);
    std::vector<GeneratedNode> made(1);
    std::vector<int> depth{0};
    std::vector<int> open{0};  // nodes still to be given children, the deepest last
    while (static_cast<int>(made.size()) < nodeCount) {
        // When every line has ended, another first move begins a new one.
        if (open.empty()) open.push_back(0);
        const int node = open.back();
        open.pop_back();
        if (depth[node] >= maxDepth) continue;
        const int roll = static_cast<int>(random() % 100);
        const int kids = node == 0   ? 1
                         : roll < 3  ? 0
                         : roll < 80 ? 1
                         : roll < 93 ? 2
                                     : 3 + roll % 3;
        std::vector<bool> taken(225, false);
        for (int n = node; n > 0; n = made[n].parent)
            taken[made[n].row * 15 + made[n].column] = true;
        for (int c : made[node].children) taken[made[c].row * 15 + made[c].column] = true;
        std::vector<int> added;
        for (int k = 0; k < kids && static_cast<int>(made.size()) < nodeCount; ++k) {
            int cell = static_cast<int>(random() % 225);
            while (taken[cell]) cell = (cell + 1) % 225;
            taken[cell] = true;
            GeneratedNode child;
            child.parent = node;
            child.column = cell % 15;
            child.row = cell / 15;
            made.push_back(child);
            depth.push_back(depth[node] + 1);
            made[node].children.push_back(static_cast<int>(made.size()) - 1);
            added.push_back(static_cast<int>(made.size()) - 1);
        }
        for (auto it = added.rbegin(); it != added.rend(); ++it) open.push_back(*it);
    }
    // Renumber in pre-order.
    std::vector<int> order, stack{0};
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        order.push_back(n);
        for (auto it = made[n].children.rbegin(); it != made[n].children.rend(); ++it)
            stack.push_back(*it);
    }
    std::vector<int> index(made.size());
    for (std::size_t k = 0; k < order.size(); ++k) index[order[k]] = static_cast<int>(k);
    std::vector<GeneratedNode> tree(made.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        GeneratedNode n = made[order[k]];
        if (n.parent >= 0) n.parent = index[n.parent];
        for (int& c : n.children) c = index[c];
        tree[k] = n;
    }
    const int every = std::max(1, static_cast<int>(tree.size()) / std::max(1, commentCount));
    for (int k = 1, given = 0; k < static_cast<int>(tree.size()) && given < commentCount;
         k += every, ++given) {
        tree[k].name = QStringLiteral("变化 %1").arg(k);
        if (given % 2 == 0) tree[k].comment = QStringLiteral("第%1手的评论\n黑棋优势").arg(k);
        if (given % 5 == 0) tree[k].boardText = QStringLiteral("%1").arg(QChar(u'A' + given % 26));
        if (given % 7 == 0) tree[k].mark = true;
    }
    if (tree.size() > 3) tree[3].start = true;
    return tree;
}

// The generated tree as a RenLib 3.4 library (null root, GBK text, CR LF line breaks).
inline QByteArray WriteGeneratedRenLib(const std::vector<GeneratedNode>& tree) {
    QStringEncoder gbk("GBK");
    std::vector<RenLibNode> nodes;
    for (std::size_t k = 0; k < tree.size(); ++k) {
        const GeneratedNode& n = tree[k];
        RenLibNode out;
        out.position = n.parent < 0 ? 0 : static_cast<unsigned char>(16 * n.row + n.column + 1);
        if (n.children.empty()) out.flags |= 0x40;
        if (n.parent >= 0 && tree[n.parent].children.back() != static_cast<int>(k))
            out.flags |= 0x80;
        if (n.mark) out.flags |= 0x10;
        if (n.start) out.flags |= 0x04;
        QString comment = n.name;
        if (!n.comment.isEmpty()) comment += u'\x08' + QString(n.comment).replace(u'\n', "\r\n");
        if (!comment.isEmpty()) out.comment = gbk.encode(comment);
        if (!n.boardText.isEmpty()) out.boardText = gbk.encode(n.boardText);
        nodes.push_back(out);
    }
    return RenLibHeader(3, 4) + WriteRenLibNodes(nodes);
}

// The generated tree as SGF, black first along every line, with N, C, LB and CR; `copies` game
// trees of it in one collection.
inline QByteArray WriteGeneratedSgf(const std::vector<GeneratedNode>& tree, int copies = 1) {
    QByteArray one;
    std::vector<int> depth(tree.size(), 0);
    // (node, wrapped in a variation); -1 closes one.
    std::vector<std::pair<int, bool>> todo{{0, true}};
    while (!todo.empty()) {
        const auto [k, wrap] = todo.back();
        todo.pop_back();
        if (k < 0) {
            one += ")";
            continue;
        }
        const GeneratedNode& n = tree[k];
        if (wrap) {
            one += '(';
            todo.push_back({-1, false});
        }
        one += ';';
        if (k == 0) one += "GM[4]FF[4]CA[UTF-8]SZ[15]PB[黑]PW[白]";
        if (n.parent >= 0) {
            depth[k] = depth[n.parent] + 1;
            one += (depth[k] % 2 ? "B[" : "W[") + SgfPoint(n.column, n.row) + ']';
        }
        if (!n.name.isEmpty()) one += "N[" + SgfText(n.name, "UTF-8") + ']';
        if (!n.comment.isEmpty()) one += "C[" + SgfText(n.comment, "UTF-8") + ']';
        for (int c : n.children) {
            const GeneratedNode& child = tree[c];
            if (!child.boardText.isEmpty())
                one += "LB[" + SgfPoint(child.column, child.row) + ':' +
                       SgfText(child.boardText, "UTF-8") + ']';
            if (child.mark) one += "CR[" + SgfPoint(child.column, child.row) + ']';
        }
        one += '\n';
        const bool fork = n.children.size() > 1;
        for (auto it = n.children.rbegin(); it != n.children.rend(); ++it)
            todo.push_back({*it, fork});
    }
    QByteArray out;
    for (int i = 0; i < copies; ++i) out += one + '\n';
    return out;
}

}  // namespace recordwriters
