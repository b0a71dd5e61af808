#include "records/formats/psq_reader.h"

#include "records/formats/tests/format_test_support.h"
#include "testsupport/gomocup.h"
#include "testsupport/record_writers.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using formattest::P;
using formattest::Str;
using records::Outcome;

// The real games: every move where the file has it, with its time; names and result kept.
TEST(ReadPsq, ReadsEveryRealGomocupGame) {
    const QStringList files = gomocup::PsqFiles(gomocup::FixtureDir());
    ASSERT_EQ(files.size(), 16);
    int fullBoards = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(Str(path));
        const QByteArray bytes =
            formattest::Fixture(QStringLiteral("gomocup/") + QFileInfo(path).fileName());
        const auto read = records::ReadPsq(bytes);
        ASSERT_TRUE(read) << Str(read.error().where) << ' ' << Str(read.error().problem);
        const records::Game& game = read.value();
        EXPECT_EQ(game.size, records::kStandardBoard);

        // The expectation, taken from the lines directly.
        const QList<QByteArray> lines = bytes.split('\n');
        std::size_t i = 0;
        for (; i + 1 < static_cast<std::size_t>(lines.size()); ++i) {
            const QList<QByteArray> f = lines[i + 1].trimmed().split(',');
            if (f.size() != 3) break;
            ASSERT_LT(i, game.moves.size());
            EXPECT_EQ(*game.moves[i].at, P(f[0].toInt() - 1, f[1].toInt() - 1)) << i;
            EXPECT_EQ(game.moves[i].milliseconds, f[2].toInt()) << i;
            EXPECT_EQ(game.moves[i].stone, records::AlternatingStone(i));
        }
        EXPECT_EQ(game.moves.size(), i);
        EXPECT_EQ(game.blackPlayer, QString::fromLatin1(lines[i + 1].trimmed()));
        EXPECT_EQ(game.whitePlayer, QString::fromLatin1(lines[i + 2].trimmed()));
        const QByteArray result = lines[i + 4].trimmed();
        EXPECT_EQ(game.resultText, QString::fromLatin1(result.left(1)));
        EXPECT_EQ(game.result, result.startsWith('1')   ? Outcome::BlackWins
                               : result.startsWith('2') ? Outcome::WhiteWins
                                                        : Outcome::Draw);
        EXPECT_EQ(game.rule, QString::fromLatin1(result.mid(2)));
        if (game.moves.size() == 225) ++fullBoards;
    }
    EXPECT_EQ(fullBoards, 3);
}

TEST(ReadPsq, ReadsA20x20Board) {
    const auto shifted = records::ReadPsq(
        formattest::Fixture(QStringLiteral("psq/20x20-shifted-2023-renju-0_0_3_2.psq")));
    const auto original =
        records::ReadPsq(formattest::Fixture(QStringLiteral("gomocup/2023-renju-0_0_3_2.psq")));
    ASSERT_TRUE(shifted);
    ASSERT_TRUE(original);
    EXPECT_EQ(shifted.value().size, (records::BoardSize{20, 20}));
    ASSERT_EQ(shifted.value().moves.size(), original.value().moves.size());
    for (std::size_t i = 0; i < shifted.value().moves.size(); ++i) {
        const records::Point a = *original.value().moves[i].at;
        EXPECT_EQ(*shifted.value().moves[i].at, P(a.column + 3, a.row + 2));
    }
    EXPECT_EQ(shifted.value().result, original.value().result);
}

// The layouts real archives show: LF or CR LF, with or without the result line, or nothing at
// all after the moves; a rectangular board.
TEST(ReadPsq, ReadsEveryLayoutOfTheTail) {
    records::Game game;
    game.size = {17, 12};
    game.blackPlayer = QStringLiteral("EMBRYO");
    game.whitePlayer = QStringLiteral("PISQ 7");
    game.result = Outcome::WhiteWins;
    game.resultText = QStringLiteral("2");
    game.rule = QStringLiteral("Freestyle");
    for (auto [c, r, t] : {std::tuple{0, 0, 0}, {16, 11, 5}, {8, 5, 120}}) {
        records::Move m;
        m.at = P(c, r);
        m.stone = records::AlternatingStone(game.moves.size());
        m.milliseconds = t;
        game.moves.push_back(m);
    }
    for (bool crlf : {true, false}) {
        recordwriters::PsqOptions o;
        o.crlf = crlf;
        o.category = "Freestyle";
        auto read = records::ReadPsq(recordwriters::WritePsq(game, o));
        ASSERT_TRUE(read) << Str(read.error().problem);
        EXPECT_EQ(read.value(), game);

        o.resultLine = false;
        records::Game noResult = game;
        noResult.result = Outcome::Unknown;
        noResult.resultText.clear();
        noResult.rule.clear();
        read = records::ReadPsq(recordwriters::WritePsq(game, o));
        ASSERT_TRUE(read);
        EXPECT_EQ(read.value(), noResult);

        o.names = false;
        noResult.blackPlayer.clear();
        noResult.whitePlayer.clear();
        read = records::ReadPsq(recordwriters::WritePsq(game, o));
        ASSERT_TRUE(read);
        EXPECT_EQ(read.value(), noResult);
    }
}

TEST(ReadPsq, RefusesWhatIsNoGameOnItsBoard) {
    struct Case {
        const char* bytes;
        const char* where;
        const char* problem;
    };
    const Case cases[] = {
        {"", "", "is not a Gomocup record"},
        {"piskvorky 15x15, 11:11, 0\n", "", "is not a Gomocup record"},
        {"(;SZ[15];B[hh])", "", "is not a Gomocup record"},
        {"Piskvorky 15 by 15\n", "line 1", "is not a Gomocup header: Piskvorky 15 by 15"},
        {"Piskvorky x15, 1:1, 0\n", "line 1", "is not a Gomocup header: Piskvorky x15, 1:1, 0"},
        {"Piskvorky 30x30, 1:1, 0\n", "",
         "has a 30 x 30 board; boards from 5 x 5 to 26 x 26 can be read"},
        {"Piskvorky 15x4, 1:1, 0\n", "",
         "has a 15 x 4 board; boards from 5 x 5 to 26 x 26 can be read"},
        {"Piskvorky 15x15, 1:1, 0\r\n8,8,0\r\n16,3,100\r\n", "line 3",
         "has a move outside the 15 x 15 board: 16,3"},
        {"Piskvorky 15x15, 1:1, 0\n0,3,100\n", "line 2",
         "has a move outside the 15 x 15 board: 0,3"},
        {"Piskvorky 20x20, 1:1, 0\n20,20,0\n21,1,0\n", "line 3",
         "has a move outside the 20 x 20 board: 21,1"},
        {"Piskvorky 15x15, 1:1, 0\n8,8,0\n9,9\n", "line 3", "is not a move: 9,9"},
        {"Piskvorky 15x15, 1:1, 0\n8,8,0,4\n", "line 2", "is not a move: 8,8,0,4"},
        {"Piskvorky 15x15, 1:1, 0\n8,8,-5\n", "line 2", "is not a move: 8,8,-5"},
        {"Piskvorky 15x15, 1:1, 0\n8,,5\n", "line 2", "is not a move: 8,,5"},
        {"Piskvorky 15x15, 1:1, 0\n8,8,0\n\n9,9,0\n8,8,70\n", "line 5",
         "places a stone on the occupied point H8"},
    };
    for (const Case& c : cases) {
        const auto read = records::ReadPsq(QByteArrayView(c.bytes));
        ASSERT_FALSE(read) << c.bytes;
        EXPECT_EQ(Str(read.error().where), c.where) << c.bytes;
        EXPECT_EQ(Str(read.error().problem), c.problem) << c.bytes;
    }
}

TEST(ReadPsq, RefusesMoreMovesThanPoints) {
    QByteArray bytes = "Piskvorky 5x5, 1:1, 0\n";
    for (int i = 0; i < 25; ++i)
        bytes += QByteArray::number(i % 5 + 1) + ',' + QByteArray::number(i / 5 + 1) + ",0\n";
    ASSERT_TRUE(records::ReadPsq(bytes));
    bytes += "3,3,0\n";
    const auto read = records::ReadPsq(bytes);
    ASSERT_FALSE(read);
    EXPECT_EQ(Str(read.error().where), "line 27");
    EXPECT_EQ(Str(read.error().problem), "has more moves than its board has points");
}

TEST(ReadPsq, EveryTruncationIsAnErrorOrAShorterGame) {
    formattest::ExpectEveryTruncationSafe(
        formattest::Fixture(QStringLiteral("gomocup/2023-renju-0_0_6_2.psq")), records::ReadPsq);
}

}  // namespace
