#include "records/formats/renlib_reader.h"

#include "records/formats/tests/format_test_support.h"
#include "testsupport/record_writers.h"

#include <gtest/gtest.h>

namespace {

using formattest::P;
using formattest::Points;
using formattest::Str;
using recordwriters::RenLibHeader;
using recordwriters::RenLibNode;
using recordwriters::WriteRenLibNodes;

// Bytes that may hold NULs.
template <std::size_t N>
QByteArray B(const char (&bytes)[N]) {
    return QByteArray(bytes, N - 1);
}

records::Game Must(const records::ParseResult& r) {
    EXPECT_TRUE(r) << Str(r.error().where) << ' ' << Str(r.error().problem);
    return r ? r.value() : records::Game{};
}

TEST(ReadRenLib, ReadsTheMainLineOfA34Library) {
    const records::Game game =
        Must(records::ReadRenLib(formattest::Fixture(QStringLiteral("renlib/mainline-3.4.lib"))));
    EXPECT_EQ(game.size, records::kStandardBoard);
    // H8 I9 J10, the label node skipped, K11 (no child): the sibling G7 is not read.
    EXPECT_EQ(Points(game), (std::vector{P(7, 7), P(8, 6), P(9, 5), P(10, 4)}));
    EXPECT_EQ(Str(game.comment), "Library root");
    EXPECT_EQ(game.moves[2].comment, QStringLiteral("攻击\n第一行\n第二行"));
    EXPECT_EQ(Str(game.moves[3].comment), "A");
    for (std::size_t i = 0; i < game.moves.size(); ++i)
        EXPECT_EQ(game.moves[i].stone, records::AlternatingStone(i));
}

TEST(ReadRenLib, ReadsA30LibraryToItsEndAndAHeaderlessOne) {
    const records::Game old =
        Must(records::ReadRenLib(formattest::Fixture(QStringLiteral("renlib/open-end-3.0.lib"))));
    // A pass counts as a move; 0x01 is A15, 0x0F O15, 0xE1 A1, 0xEF O1.
    EXPECT_EQ(Points(old),
              (std::vector{P(7, 7), P(-1, -1), P(7, 6), P(0, 0), P(14, 0), P(0, 14), P(14, 14)}));
    EXPECT_EQ(old.moves[0].comment, QStringLiteral("café “quoted”"));
    EXPECT_EQ(old.moves[2].stone, records::Stone::Black);

    const records::Game headless =
        Must(records::ReadRenLib(formattest::Fixture(QStringLiteral("renlib/headless.lib"))));
    EXPECT_EQ(Points(headless), (std::vector{P(7, 7), P(8, 8)}));
    EXPECT_EQ(Str(headless.moves[0].comment), "old");
}

// The main line ends at its first node without a child: what follows it is not read, so a
// broken side line (which ReadRenLibTree refuses) does not keep the library from opening.
TEST(ReadRenLib, ReadsNothingAfterTheMainLine) {
    const QByteArray h = RenLibHeader(3, 0);
    const QByteArray cases[] = {
        h + WriteRenLibNodes({{0x78, 0x80, {}, {}}, {0x79, 0x40, {}, {}}, {0x10, 0x40, {}, {}}}),
        h + WriteRenLibNodes({{0x78, 0x00, {}, {}}, {0x79, 0xC0, {}, {}}, {0x78, 0x40, {}, {}}}),
        h + WriteRenLibNodes({{0x78, 0x00, {}, {}}, {0x79, 0xC0, {}, {}}}) +
            "\x7A\x08"
            "abc",
    };
    // A null root with no child goes on with its later sibling, the child the tree gives it.
    const QByteArray sibling =
        RenLibHeader(3, 4) + WriteRenLibNodes({{0x00, 0xC0, {}, {}}, {0x78, 0x40, {}, {}}});
    EXPECT_EQ(Points(Must(records::ReadRenLib(sibling))), std::vector{P(7, 7)});
    for (const QByteArray& bytes : cases) {
        EXPECT_FALSE(records::ReadRenLibTree(bytes)) << bytes.toHex().data();
        EXPECT_EQ(Points(Must(records::ReadRenLib(bytes))), (std::vector{P(7, 7), P(8, 7)}))
            << bytes.toHex().data();
    }
}

TEST(ReadRenLib, WhatTheWriterWritesReadsBack) {
    records::Game game;
    for (auto [c, r] : {std::pair{7, 7}, {8, 8}, {0, 14}, {14, 0}, {3, 11}}) {
        records::Move m;
        m.at = P(c, r);
        m.stone = records::AlternatingStone(game.moves.size());
        game.moves.push_back(m);
    }
    game.moves[1].comment = QStringLiteral("a comment");
    for (auto [major, minor] : {std::pair{3, 4}, {3, 0}, {2, 9}})
        EXPECT_EQ(Must(records::ReadRenLib(recordwriters::WriteRenLib(game, major, minor))), game)
            << major << '.' << minor;
}

TEST(ReadRenLib, RefusesWhatIsNoLibraryOrNoGame) {
    struct Case {
        QByteArray bytes;
        const char* where;
        const char* problem;
    };
    const QByteArray h = RenLibHeader(3, 0);
    const Case cases[] = {
        {"", "", "is not a RenLib library"},
        {"(;B[hh])", "", "is not a RenLib library"},
        {RenLibHeader(3, 5) + "\x78\x40", "",
         "is a RenLib library of version 3.5; only versions up to 3.4 can be read"},
        {RenLibHeader(4, 0), "",
         "is a RenLib library of version 4.0; only versions up to 3.4 can be read"},
        {RenLibHeader().first(12), "", "is cut short inside its header"},
        {h + B("\x78\x00\x10\x40"), "byte 23", "has a move outside the 15 x 15 board: 0x10"},
        {h + "\xF1\x40", "byte 21", "has a move outside the 15 x 15 board: 0xF1"},
        {h + B("\x78\x00\x79\x00\x78\x40"), "byte 25", "places a stone on the occupied point H8"},
        {h + "\x78\x08" + "abc", "byte 21", "is cut short inside a node"},
        {h + B("\x78\x01\x00"), "byte 21", "is cut short inside a node"},
        {h + "\x78\x20" + "abc", "byte 21", "is cut short inside a node"},
        {h + "\x78", "byte 21", "is cut short inside a node"},
    };
    for (const Case& c : cases) {
        const auto read = records::ReadRenLib(c.bytes);
        ASSERT_FALSE(read) << c.bytes.toHex().data();
        EXPECT_EQ(Str(read.error().where), c.where) << c.bytes.toHex().data();
        EXPECT_EQ(Str(read.error().problem), c.problem) << c.bytes.toHex().data();
    }
    EXPECT_FALSE(
        records::ReadRenLib(formattest::Fixture(QStringLiteral("renlib/version-3.5.lib"))));
}

TEST(ReadRenLib, RefusesMoreMovesThanPoints) {
    std::vector<RenLibNode> nodes;
    for (int row = 0; row < 15; ++row)
        for (int column = 1; column <= 15; ++column)
            nodes.push_back({static_cast<unsigned char>(16 * row + column), 0, {}, {}});
    nodes.push_back({0, 0, {}, {}});  // a pass is no stone
    const QByteArray full = RenLibHeader(3, 0) + WriteRenLibNodes(nodes);
    EXPECT_EQ(Must(records::ReadRenLib(full)).moves.size(), 226u);
    const auto read = records::ReadRenLib(full + WriteRenLibNodes({{0x78, 0x40, {}, {}}}));
    ASSERT_FALSE(read);
    EXPECT_EQ(Str(read.error().problem), "has more moves than its board has points");
}

TEST(ReadRenLib, RefusesMorePassesThanPoints) {
    // Position 0 is a pass: a library of nothing else is refused at the first pass too many,
    // wherever the file would have ended.
    for (const int count : {226, 8 << 20}) {
        const QByteArray passes = RenLibHeader(3, 0) + QByteArray(qsizetype{2} * count, '\0');
        const auto read = records::ReadRenLib(passes);
        ASSERT_FALSE(read) << count;
        EXPECT_EQ(Str(read.error().where), "byte 471") << count;  // 20 + 2 x 225 + 1
        EXPECT_EQ(Str(read.error().problem), "has more passes than its board has points") << count;
    }
    EXPECT_EQ(Must(records::ReadRenLib(RenLibHeader(3, 0) + QByteArray(qsizetype{2} * 225, '\0')))
                  .moves.size(),
              225u);
}

TEST(ReadRenLib, NeverCrashesOnUndecodableComments) {
    const QByteArray bytes =
        RenLibHeader(3, 0) +
        WriteRenLibNodes({{0x78, 0x40, QByteArray("\x81\xFF\x80\x08\xFE"), {}}});
    EXPECT_FALSE(Must(records::ReadRenLib(bytes)).moves[0].comment.isEmpty());
}

TEST(ReadRenLib, EveryTruncationIsAnErrorOrAShorterGame) {
    for (const char* name :
         {"renlib/mainline-3.4.lib", "renlib/open-end-3.0.lib", "renlib/headless.lib"})
        formattest::ExpectEveryTruncationSafe(formattest::Fixture(QString::fromLatin1(name)),
                                              records::ReadRenLib);
}

}  // namespace
