#include "records/formats/sgf_reader.h"

#include "records/formats/tests/format_test_support.h"
#include "testsupport/record_writers.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

using formattest::P;
using formattest::Points;
using formattest::Str;
using records::Outcome;
using records::Stone;

records::ParseResult Read(const char* text) { return records::ReadSgf(QByteArrayView(text)); }

records::Game Must(const records::ParseResult& r) {
    EXPECT_TRUE(r) << Str(r.error().where) << ' ' << Str(r.error().problem);
    return r ? r.value() : records::Game{};
}

TEST(ReadSgf, ReadsTheMainLineWithItsTextsAndComments) {
    const records::Game game =
        Must(records::ReadSgf(formattest::Fixture(QStringLiteral("sgf/variations.sgf"))));
    EXPECT_EQ(game.size, records::kStandardBoard);
    EXPECT_EQ(Points(game), (std::vector{P(7, 7), P(8, 6), P(8, 8), P(6, 6), P(9, 9), P(5, 5)}));
    EXPECT_EQ(Str(game.blackPlayer), "Ann Black");
    EXPECT_EQ(Str(game.whitePlayer), "Bo White");
    EXPECT_EQ(Str(game.resultText), "B+R");
    EXPECT_EQ(game.result, Outcome::BlackWins);
    EXPECT_EQ(Str(game.date), "2024-04-25");
    EXPECT_EQ(Str(game.event), "Club cup");
    EXPECT_EQ(Str(game.comment), "Root comment");
    EXPECT_EQ(Str(game.moves[0].comment), "centre");
    EXPECT_EQ(Str(game.moves[2].comment), "main (with ] bracket)");
    EXPECT_EQ(Str(game.moves[5].comment), "last");
    EXPECT_EQ(game.moves[1].stone, Stone::White);
}

TEST(ReadSgf, WhatTheWriterWritesReadsBack) {
    records::Game game;
    game.size = {19, 13};
    game.blackPlayer = QStringLiteral("黑 [one]");
    game.whitePlayer = QStringLiteral("back\\slash");
    game.resultText = QStringLiteral("W+5");
    game.result = Outcome::WhiteWins;
    game.rule = QStringLiteral("Renju");
    game.comment = QStringLiteral("two\nlines");
    game.setup = {{P(0, 0), Stone::Black}, {P(18, 12), Stone::White}};
    for (auto [c, r, s] :
         {std::tuple{9, 6, Stone::Black}, {10, 6, Stone::Black}, {3, 4, Stone::White}}) {
        records::Move m;
        m.at = P(c, r);
        m.stone = s;
        game.moves.push_back(m);
    }
    game.moves.push_back({std::nullopt, Stone::Black, std::nullopt, QStringLiteral("pass")});
    for (const char* encoding : {"UTF-8", "GBK", "Big5"}) {
        recordwriters::SgfOptions o;
        o.encoding = encoding;
        o.declared = encoding;
        EXPECT_EQ(Must(records::ReadSgf(recordwriters::WriteSgf(game, o))), game) << encoding;
    }
}

TEST(ReadSgf, ToleratesWhatRealFilesDo) {
    struct Case {
        const char* sgf;
        std::vector<records::Point> moves;
    };
    const Case cases[] = {
        {"(;SZ[15];B[hh];;W[ii])", {P(7, 7), P(8, 8)}},  // an empty node
        // An empty variation is passed over: the main line goes on in the next one, as in the
        // tree.
        {"(;SZ[15];B[hh]()(;W[ii]))", {P(7, 7), P(8, 8)}},
        {"(;SZ[15];B[hh]B[ii];W[jj])", {P(7, 7), P(8, 8), P(9, 9)}},  // a repeated property
        {"(;SZ[15];B[hh])garbage ) ] [ (", {P(7, 7)}},                // text after the tree
        {"(;B[hh])(;B[aa];W[bb])", {P(7, 7)}},                        // a second game tree
        {"\xEF\xBB\xBF \n(;B[hh])", {P(7, 7)}},                       // a byte order mark
        {"junk (; B [hh] ; W\n[ii])", {P(7, 7), P(8, 8)}},            // blanks everywhere
        {"(;GM[1]SZ[15];B[hh];B[ii];W[jj];W[kk])",                    // one colour twice
         {P(7, 7), P(8, 8), P(9, 9), P(10, 10)}},
        {"(;GaMe[4]SZ[15];Black[hh];White[ii])", {P(7, 7), P(8, 8)}},    // FF[3] long names
        {"(;SZ[15];B[];W[tt];B[hh])", {P(-1, -1), P(-1, -1), P(7, 7)}},  // passes
        {"(;SZ[20];B[tt];W[ts])", {P(19, 19), P(19, 18)}},               // tt is a point on 20
        {"(;SZ[20:15];B[ta];W[an])", {P(19, 0), P(0, 13)}},              // rectangular
        {"(;;B[hh](;(;W[ii](;B[jj]))(;W[aa])))", {P(7, 7), P(8, 8), P(9, 9)}},
        {"(;C[a\\]b\\\\c\\\nd]B[hh])", {P(7, 7)}},  // escapes
    };
    for (const Case& c : cases) {
        const auto read = Read(c.sgf);
        ASSERT_TRUE(read) << c.sgf << ": " << Str(read.error().problem);
        EXPECT_EQ(Points(read.value()), c.moves) << c.sgf;
    }
    EXPECT_EQ(Points(Must(Read("(;B[hh][ii])"))), (std::vector{P(7, 7), P(8, 8)}));  // two values
    EXPECT_EQ(Must(Read("(;SZ[15];B[hh];B[ii])")).moves[1].stone, Stone::Black);
    EXPECT_EQ(Str(Must(Read("(;C[a\\]b\\\\c\\\nd\r\ne]B[hh])")).comment), "a]b\\cd\ne");
    EXPECT_EQ(Str(Must(Read("(;PB[two\nlines]PB[second])")).blackPlayer), "two lines");
    EXPECT_EQ(Must(Read("(;B[hh])")).size, records::kStandardBoard);
}

// The main line opens whatever the rest of the file holds: side lines and later game trees
// are not looked at, nor properties a game does not hold (ReadSgfTree refuses each of these).
TEST(ReadSgf, LooksOnlyAtTheMainLineAndWhatAGameHolds) {
    struct Case {
        const char* sgf;
        std::vector<records::Point> moves;
    };
    const Case cases[] = {
        {"(;B[aa](;W[bb])(;W[aa]))", {P(0, 0), P(1, 1)}},          // an occupied point
        {"(;B[aa](;W[bb])(;W[pp]LB[zz:x]))", {P(0, 0), P(1, 1)}},  // off the board
        {"(;B[aa];W[bb]LB[pp:x]TR[a]BL[soon]MS[-4]N[n])", {P(0, 0), P(1, 1)}},
        {"(;AB[aa]AE[aa];B[bb])", {P(1, 1)}},   // AE is no stone of the game
        {"(;B[aa])(;B[aa];W[aa])", {P(0, 0)}},  // a broken second game tree
        {"(;B[aa];W[bb];B[cc])(;SZ[99])", {P(0, 0), P(1, 1), P(2, 2)}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(records::ReadSgfTree(c.sgf)) << c.sgf;
        const auto read = Read(c.sgf);
        ASSERT_TRUE(read) << c.sgf << ": " << Str(read.error().problem);
        EXPECT_EQ(Points(read.value()), c.moves) << c.sgf;
    }
}

// Where the comments and setup stones of the main line go.
TEST(ReadSgf, GivesEachCommentToItsNodesLastMove) {
    const records::Game a = Must(Read("(;B[aa]C[root];W[bb]C[one]B[cc]C[two];C[three])"));
    EXPECT_EQ(Str(a.comment), "root");  // the first node's, though it holds a move
    ASSERT_EQ(a.moves.size(), 3u);
    EXPECT_EQ(Str(a.moves[0].comment), "");
    EXPECT_EQ(Str(a.moves[1].comment), "");
    EXPECT_EQ(Str(a.moves[2].comment), "one\ntwo\nthree");
    // Setup stones after the first move are the game's too.
    const records::Game b = Must(Read("(;B[aa];AW[bb];B[cc])"));
    EXPECT_EQ(b.setup, (std::vector<records::SetupStone>{{P(1, 1), Stone::White}}));
    EXPECT_EQ(Points(b), (std::vector{P(0, 0), P(2, 2)}));
}

TEST(ReadSgf, ReadsSetupStonesAsListsAndRectangles) {
    const records::Game game = Must(Read("(;SZ[9]AB[aa:bc][ee]AW[ii:hh];B[dd])"));
    std::vector<records::SetupStone> expected;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) expected.push_back({P(c, r), Stone::Black});
    expected.push_back({P(4, 4), Stone::Black});
    for (int r = 7; r < 9; ++r)
        for (int c = 7; c < 9; ++c) expected.push_back({P(c, r), Stone::White});
    EXPECT_EQ(game.setup, expected);
    EXPECT_EQ(Points(game), std::vector{P(3, 3)});
}

TEST(ReadSgf, DecodesAsDeclaredWhenValidElseTriesUtf8GbkBig5) {
    const auto encode = [](const char* encoding, const QString& text) {
        return QByteArray(QStringEncoder(encoding).encode(text));
    };
    const QString name = QStringLiteral("黑方棋手");
    struct Case {
        QByteArray declared;
        const char* written;
    };
    const Case cases[] = {
        {"UTF-8", "UTF-8"}, {"UTF-8", "GBK"}, {"GB2312", "UTF-8"},     {"GB2312", "GBK"},
        {"", "GBK"},        {"Big5", "Big5"}, {"ISO-8859-1", "UTF-8"}, {"nonsense", "GBK"},
    };
    for (const Case& c : cases) {
        QByteArray sgf = "(;";
        if (!c.declared.isEmpty()) sgf += "CA[" + c.declared + ']';
        sgf += "PB[" + encode(c.written, name) + "];B[hh])";
        EXPECT_EQ(Must(records::ReadSgf(sgf)).blackPlayer, name)
            << c.declared.data() << ' ' << c.written;
    }
    // Latin-1 text declared so stays Latin-1.
    EXPECT_EQ(Must(records::ReadSgf(QByteArray("(;CA[ISO-8859-1]PB[Jos\xE9])"))).blackPlayer,
              QStringLiteral("José"));
    EXPECT_EQ(
        Must(records::ReadSgf(formattest::Fixture(QStringLiteral("sgf/gbk-declared-utf8.sgf"))))
            .whitePlayer,
        QStringLiteral("白方棋手"));
}

TEST(ReadSgf, RefusesWhatIsNoGameOnItsBoard) {
    struct Case {
        const char* sgf;
        const char* where;
        const char* problem;
    };
    const Case cases[] = {
        {"", "", "is not an SGF record"},
        {"Piskvorky 15x15", "", "is not an SGF record"},
        {"( B[hh])", "", "is not an SGF record"},
        {"(;B[hh]", "", "ends before its game tree is closed"},
        {"(;B[hh](;W[ii])", "", "ends before its game tree is closed"},
        {"(;C[open", "byte 4", "has a property value that is not closed"},
        {"(;B[hh]]", "byte 8", "has a ']' outside a property value"},
        {"(;B)", "byte 3", "has a property without a value: B"},
        {"(;SZ[15];B[hh];W[abc])", "byte 17", "has a move that is not a point: W[abc]"},
        {"(;SZ[15];B[h1])", "byte 11", "has a move that is not a point: B[h1]"},
        {"(;SZ[15];B[pa])", "byte 11", "has a move outside the 15 x 15 board: B[pa]"},
        {"(;SZ[20:10];B[ak])", "byte 14", "has a move outside the 20 x 10 board: B[ak]"},
        {"(;B[hh];W[hh])", "byte 10", "places a stone on the occupied point H8"},
        {"(;AB[hh];W[hh])", "byte 11", "places a stone on the occupied point H8"},
        {"(;AB[aa:pp])", "byte 5", "has a move outside the 15 x 15 board: AB[aa:pp]"},
        {"(;AB[a])", "byte 5", "has a setup stone that is not a point: AB[a]"},
        {"(;SZ[30])", "", "has a 30 x 30 board; boards from 5 x 5 to 26 x 26 can be read"},
        {"(;SZ[15:4])", "", "has a 15 x 4 board; boards from 5 x 5 to 26 x 26 can be read"},
        {"(;SZ[big])", "byte 5", "has a board size that is not a number: SZ[big]"},
        {"(;SZ[5];AB[aa:ee];B[])", nullptr, nullptr},  // a full board and a pass: fine
        {"(;SZ[5];AB[aa:ee];B[cc])", "byte 20", "has more moves than its board has points"},
    };
    for (const Case& c : cases) {
        const auto read = Read(c.sgf);
        if (!c.problem) {
            EXPECT_TRUE(read) << c.sgf;
            continue;
        }
        ASSERT_FALSE(read) << c.sgf;
        EXPECT_EQ(Str(read.error().where), c.where) << c.sgf;
        EXPECT_EQ(Str(read.error().problem), c.problem) << c.sgf;
    }
}

// Variations nested 100,000 deep, on the main line and beside it: read without recursion.
TEST(ReadSgf, ReadsVariationsNestedVeryDeep) {
    constexpr int kDepth = 100000;
    QByteArray main = "(;SZ[15]";
    for (int i = 0; i < kDepth; ++i) main += "(;";
    main += "B[hh]" + QByteArray(kDepth + 1, ')');
    EXPECT_EQ(Points(Must(records::ReadSgf(main))), std::vector{P(7, 7)});

    QByteArray side = "(;SZ[15];B[hh](;W[ii])(";
    for (int i = 0; i < kDepth; ++i) side += "(;B[aa]";
    side += QByteArray(kDepth + 2, ')');
    EXPECT_EQ(Points(Must(records::ReadSgf(side))), (std::vector{P(7, 7), P(8, 8)}));

    const auto open = records::ReadSgf(QByteArray(kDepth, '(') + ";B[hh]");
    ASSERT_FALSE(open);
    EXPECT_EQ(Str(open.error().problem), "ends before its game tree is closed");
}

TEST(ReadSgf, RefusesMorePassesThanPointsAndMoreValuesThanAGameUses) {
    // A main line of nothing but passes or comments is refused before it grows a move list as
    // long as the file; properties the reader does not use are not kept, so any number reads.
    const auto line = [](int columns, const char* node, int count) {
        QByteArray out = "(;SZ[" + QByteArray::number(columns) + "]";
        for (int i = 0; i < count; ++i) out += node;
        return out + ")";
    };
    struct Case {
        QByteArray bytes;
        const char* problem;  // nullptr: reads, with `moves` moves
        std::size_t moves;
    };
    const Case cases[] = {
        {line(15, ";B[]", 225), nullptr, 225},
        {line(15, ";W[]", 226), "has more passes than its board has points", 0},
        {line(15, ";B[tt]", 226), "has more passes than its board has points", 0},
        {line(5, ";B[]", 26), "has more passes than its board has points", 0},
        {line(26, ";B[]", 676), nullptr, 676},
        {line(15, ";B[]", 4 << 20), "has more than 5408 property values on its main line", 0},
        {line(15, ";C[note]", 5407), nullptr, 0},
        {line(15, ";C[note]", 5408), "has more than 5408 property values on its main line", 0},
        {line(15, ";GN[x]XY[y]", 100000), nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto read = records::ReadSgf(c.bytes);
        const std::string name =
            c.bytes.left(24).toStdString() + " ... " + std::to_string(c.bytes.size()) + " bytes";
        if (!c.problem) {
            ASSERT_TRUE(read) << name << ": " << Str(read.error().problem);
            EXPECT_EQ(read.value().moves.size(), c.moves) << name;
            continue;
        }
        ASSERT_FALSE(read) << name;
        EXPECT_EQ(Str(read.error().problem), c.problem) << name;
        EXPECT_TRUE(read.error().where.startsWith(u"byte ")) << name;
    }
}

TEST(ReadSgf, EveryTruncationIsAnErrorOrAShorterGame) {
    formattest::ExpectEveryTruncationSafe(formattest::Fixture(QStringLiteral("sgf/variations.sgf")),
                                          records::ReadSgf);
    formattest::ExpectEveryTruncationSafe(formattest::Fixture(QStringLiteral("sgf/setup.sgf")),
                                          records::ReadSgf);
}

}  // namespace
