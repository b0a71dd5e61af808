#include "records/formats/rif_reader.h"

#include "records/formats/tests/format_test_support.h"
#include "testsupport/record_writers.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using formattest::P;
using formattest::Points;
using formattest::Str;
using records::Outcome;

records::Result<records::RifDatabase, records::FormatError> List(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return records::ListRifGames(buffer);
}

records::RifDatabase MustList(const QByteArray& bytes) {
    auto listed = List(bytes);
    EXPECT_TRUE(listed) << Str(listed.error().where) << ' ' << Str(listed.error().problem);
    return listed ? listed.value() : records::RifDatabase{};
}

TEST(ListRifGames, ResolvesTablesThatComeAfterTheGames) {
    const records::RifDatabase db =
        MustList(formattest::Fixture(QStringLiteral("rif/tables-after-games.rif")));
    ASSERT_EQ(db.games.size(), 3u);
    const records::RifGameEntry& g = db.games[0];
    EXPECT_EQ(g.black, QStringLiteral("Ann Åberg"));
    EXPECT_EQ(Str(g.white), "Bo Lind");
    EXPECT_EQ(Str(g.result), "1");
    EXPECT_EQ(Str(g.tournament), "Nordic Open");
    EXPECT_EQ(Str(g.rule), "RIF");
    EXPECT_EQ(Str(g.round), "3");
    EXPECT_EQ(Str(g.date), "2019-08-01");
    EXPECT_EQ(Str(db.games[2].tournament), "Club Night");
    EXPECT_EQ(Str(db.games[2].date), "2020");
    EXPECT_EQ(Str(db.games[2].rule), "Gomoku");
    EXPECT_EQ(Str(db.games[2].white), "Ann Åberg");
}

TEST(ReadRifGame, ReadsMovesFromTheBottomRowUp) {
    const records::RifDatabase db =
        MustList(formattest::Fixture(QStringLiteral("rif/tables-after-games.rif")));
    auto first = records::ReadRifGame(db, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(Points(first.value()).front(), P(7, 7));  // h8
    EXPECT_EQ(first.value().moves.size(), 9u);
    EXPECT_EQ(first.value().result, Outcome::BlackWins);
    EXPECT_EQ(Str(first.value().comment), "Black wins in the centre");
    EXPECT_EQ(Str(first.value().event), "Nordic Open");
    EXPECT_EQ(first.value().blackPlayer, QStringLiteral("Ann Åberg"));

    auto second = records::ReadRifGame(db, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(Points(second.value()),
              (std::vector{P(7, 7), P(7, 6), P(0, 14), P(14, 0), P(0, 0), P(14, 14)}));
    EXPECT_EQ(second.value().result, Outcome::Draw);
    auto third = records::ReadRifGame(db, 2);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third.value().moves.empty());
    EXPECT_EQ(third.value().result, Outcome::WhiteWins);
}

TEST(ReadRifGame, RefusesBrokenMoves) {
    struct Case {
        const char* moves;
        const char* problem;
    };
    const Case cases[] = {
        {"h8 p3", "has a move outside the 15 x 15 board: p3"},
        {"h8 a16", "has a move outside the 15 x 15 board: a16"},
        {"h8 a0", "has a move outside the 15 x 15 board: a0"},
        {"h8 h", "is not a move: h"},
        {"h8 8h", "is not a move: 8h"},
        {"h8 h8", "places a stone on the occupied point H8"},
    };
    for (const Case& c : cases) {
        records::RifDatabase db;
        db.games.emplace_back().moves = c.moves;
        db.games.emplace_back().moves = c.moves;
        const auto read = records::ReadRifGame(db, 1);
        ASSERT_FALSE(read) << c.moves;
        EXPECT_EQ(Str(read.error().where), "game 2");
        EXPECT_EQ(Str(read.error().problem), c.problem) << c.moves;
    }
    const auto missing = records::ReadRifGame(records::RifDatabase{}, 0);
    ASSERT_FALSE(missing);
    EXPECT_EQ(Str(missing.error().problem), "is not in the database");
}

TEST(ListRifGames, RefusesWhatIsNoDatabase) {
    struct Case {
        const char* xml;
        const char* where;
        const char* problem;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<library/>", "", "is not a renju.net database"},
        {"", "line 1", "is not well-formed XML: Premature end of document."},
        {"<database>\n<games>\n<game black=\"1\"></games>", "line 3",
         "is not well-formed XML: Opening and ending tag mismatch."},
        {"<database><games>", "line 1", "is not well-formed XML: Premature end of document."},
    };
    for (const Case& c : cases) {
        const auto listed = List(c.xml);
        ASSERT_FALSE(listed) << c.xml;
        EXPECT_EQ(Str(listed.error().where), c.where) << c.xml;
        EXPECT_EQ(Str(listed.error().problem), c.problem) << c.xml;
    }
}

TEST(FilterRifGames, MatchesPlayersResultAndTournamentIgnoringCase) {
    const records::RifDatabase db = MustList(recordwriters::WriteRif(
        {
            {QStringLiteral("Ann Åberg"),
             QStringLiteral("Bo Lind"),
             QStringLiteral("1"),
             QStringLiteral("Nordic Open"),
             "h8",
             {}},
            {QStringLiteral("Bo Lind"),
             QStringLiteral("Cecilia Ek"),
             QStringLiteral("0.5"),
             QStringLiteral("World Cup"),
             "h8",
             {}},
            {QStringLiteral("Cecilia Ek"),
             QStringLiteral("Ann Åberg"),
             QStringLiteral("0"),
             QStringLiteral("Club Night"),
             "h8",
             {}},
        },
        true));
    struct Case {
        QString text;
        std::vector<std::size_t> indices;
    };
    const Case cases[] = {
        {QString(), {0, 1, 2}},           {QStringLiteral("åBERG"), {0, 2}},
        {QStringLiteral("lind"), {0, 1}}, {QStringLiteral("0.5"), {1}},
        {QStringLiteral("CUP"), {1}},     {QStringLiteral("night"), {2}},
        {QStringLiteral("zz"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(records::FilterRifGames(db, c.text), c.indices) << Str(c.text);
}

TEST(ListRifGames, RefusesMoreGamesOrTableEntriesThanItLists) {
    // Empty elements cost the file a few bytes and the list hundreds: the count is bounded.
    const auto database = [](const QByteArray& element, std::size_t count) {
        QByteArray out = "<database>";
        out.reserve(out.size() + qsizetype(count * element.size()) + 16);
        for (std::size_t i = 0; i < count; ++i) out += element;
        return out + "</database>";
    };
    QByteArray players = "<database><players>";
    for (std::size_t i = 0; i <= records::kMaxRifTableEntries; ++i)
        players += "<player id=\"" + QByteArray::number(qulonglong{i}) + "\"/>";
    players += "</players></database>";
    const std::pair<QByteArray, const char*> cases[] = {
        {database("<game/>", records::kMaxRifGames + 1), "holds more than 1,000,000 games"},
        {players, "holds more than 1,000,000 players, tournaments and rules"},
    };
    for (const auto& [bytes, problem] : cases) {
        const auto listed = List(bytes);
        ASSERT_FALSE(listed) << problem;
        EXPECT_EQ(Str(listed.error().where), "") << problem;
        EXPECT_EQ(Str(listed.error().problem), problem);
    }
    EXPECT_EQ(MustList(database("<game/>", 1000)).games.size(), 1000u);
}

TEST(ListRifGames, EveryTruncationIsAnErrorOrFewerGames) {
    const QByteArray bytes = formattest::Fixture(QStringLiteral("rif/tables-after-games.rif"));
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const auto listed = List(bytes.first(n));
        if (!listed) {
            EXPECT_FALSE(listed.error().problem.isEmpty());
            continue;
        }
        for (std::size_t i = 0; i < listed.value().games.size(); ++i)
            (void)records::ReadRifGame(listed.value(), i);
    }
}

}  // namespace
