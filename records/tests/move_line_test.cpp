#include "records/move_line.h"
#include "records/game_summary.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using records::kMaxMoves;

TEST(SplitMoveLine, CutsAtEverySingleSpace) {
    struct Case {
        const char* line;
        QStringList tokens;
    };
    const Case cases[] = {
        {"H8", {"H8"}},
        {"H8 I9 G7", {"H8", "I9", "G7"}},
        {"H8  I9", {"H8", "", "I9"}},  // two spaces give an empty token
        {"H8 I9 ", {"H8", "I9", ""}},  // a trailing space too
        {" H8 I9", {"", "H8", "I9"}},  // and a leading one
        {"H8\tI9", {"H8\tI9"}},        // a tab is no separator
        {"H8\nI9 J10", {"H8\nI9", "J10"}},
        {"x", {"x"}},
        {" ", {"", ""}},
        {"h8 Z99 A 1", {"h8", "Z99", "A", "1"}},  // nobody checks the tokens
    };
    for (const Case& c : cases) {
        const auto tokens = records::SplitMoveLine(QString::fromUtf8(c.line));
        ASSERT_TRUE(tokens) << c.line;
        EXPECT_EQ(*tokens, c.tokens) << c.line;
    }
}

QString Tokens(int count) {
    QStringList t;
    for (int i = 0; i < count; ++i)
        t << QStringLiteral("%1%2").arg(QChar(u'A' + i % 15)).arg(1 + i / 15 % 15);
    return t.join(u' ');
}

TEST(SplitMoveLine, TwoHundredFiftyFiveTokensFitAndMoreAreRefused) {
    const auto tokens = records::SplitMoveLine(Tokens(255));
    ASSERT_TRUE(tokens);
    EXPECT_EQ(tokens->size(), kMaxMoves);
    EXPECT_EQ(tokens->front(), "A1");
    EXPECT_EQ(tokens->back(), "O2");

    EXPECT_FALSE(records::SplitMoveLine(Tokens(256)));
    EXPECT_FALSE(records::SplitMoveLine(Tokens(255) + u' ')) << "an empty 256th token";
    EXPECT_FALSE(records::SplitMoveLine(QString(40000, u' ')));
}

TEST(LenientNumber, ReadsWhatALenientConversionReads) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"8", 8},      {"15", 15},  {" 8", 8},      {"  \t12", 12},
        {"+8", 8},     {"-3", -3},  {"8.5", 8.5},   {".5", 0.5},
        {"8.", 8},     {"1e1", 10}, {"1E+1", 10},   {"25e-1", 2.5},
        {"1e", 1},     {"1e+", 1},  {"8x", 8},      {"8 9", 8},
        {"0x10", 0},   {"007", 7},  {"1e400", inf}, {"-1e400", -inf},
        {"1e-400", 0}, {"", {}},    {"x", {}},      {".", {}},
        {"-", {}},     {"+-8", {}}, {"e5", {}},     {"\xef\xbc\x98", {}},  // a full-width 8
    };
    for (const Case& c : cases) {
        const auto got = records::ParseLenientNumber(QString::fromUtf8(c.text));
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text;
        if (got) { EXPECT_EQ(*got, *c.value) << c.text; }
    }
    EXPECT_EQ(records::ParseLenientNumber(QString(5000, u'9')), inf);
}

TEST(TokenPoint, ColumnFromTheLetterRowFromTheTopLineBlackFirst) {
    EXPECT_EQ(records::TokenPoint(u"A1"), (records::Point{0, 14}));
    EXPECT_EQ(records::TokenPoint(u"O15"), (records::Point{14, 0}));
    EXPECT_EQ(records::TokenPoint(u"H8.5"), (records::Point{7, 6.5}));
    EXPECT_EQ(records::TokenPoint(u"h8"), (records::Point{39, 7}));
    for (const char16_t* token : {u"", u"H", u"Hx", u"H1e400", u"H-1e400"})
        EXPECT_FALSE(records::TokenPoint(token)) << QString::fromUtf16(token).toStdString();

    const records::Game game = records::GameFromTokens({"H8", "", "J10"});
    ASSERT_EQ(game.moves.size(), 3u);
    EXPECT_EQ(game.size, records::kStandardBoard);
    EXPECT_EQ(game.moves[1].at, std::nullopt) << "an empty token keeps its number, no stone";
    EXPECT_EQ(game.moves[2].stone, records::Stone::Black);
    EXPECT_EQ(game.moves[1].stone, records::Stone::White);
}

TEST(GameSummary, SaysOnlyWhatTheRecordSays) {
    records::Game game;
    EXPECT_EQ(records::GameSummary(game), QString()) << "a .grd says nothing";
    game.blackPlayer = QStringLiteral("RAPFI23");
    game.whitePlayer = QStringLiteral(" XL ");
    game.result = records::Outcome::WhiteWins;
    game.rule = QStringLiteral("Renju");
    EXPECT_EQ(records::GameSummary(game),
              QStringLiteral("Black: RAPFI23\nWhite: XL\nResult: white won\nRule: Renju"));
    game.result = records::Outcome::Unknown;
    game.resultText = QStringLiteral("B+T");
    game.date = QStringLiteral("2024年04月25日");
    EXPECT_EQ(records::GameSummary(game),
              QString::fromUtf8("Black: RAPFI23\nWhite: XL\nResult: B+T\nDate: 2024年04月25日\n"
                                "Rule: Renju"));
}

}  // namespace
