#include "records/move_line.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <array>

namespace {

using records::kMaxMoves;
using Moves = std::array<QString, kMaxMoves>;

QStringList Stored(const Moves& m, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << m[i];
    return out;
}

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
        Moves m;
        const auto last = records::SplitMoveLine(QString::fromUtf8(c.line), m);
        ASSERT_TRUE(last) << c.line;
        EXPECT_EQ(*last, c.tokens.size() - 1) << c.line;
        EXPECT_EQ(Stored(m, c.tokens.size()), c.tokens) << c.line;
        for (int i = c.tokens.size(); i < kMaxMoves; ++i) ASSERT_TRUE(m[i].isEmpty()) << i;
    }
}

QString Tokens(int count) {
    QStringList t;
    for (int i = 0; i < count; ++i)
        t << QStringLiteral("%1%2").arg(QChar(u'A' + i % 15)).arg(1 + i / 15 % 15);
    return t.join(u' ');
}

TEST(SplitMoveLine, TwoHundredFiftyFiveTokensFitAndMoreAreRefusedLeavingTheListAlone) {
    Moves m;
    auto last = records::SplitMoveLine(Tokens(255), m);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, 254);
    EXPECT_EQ(m[0], "A1");
    EXPECT_EQ(m[254], "O2");

    const Moves before = m;
    EXPECT_FALSE(records::SplitMoveLine(Tokens(256), m));
    EXPECT_FALSE(records::SplitMoveLine(Tokens(255) + u' ', m)) << "an empty 256th token";
    EXPECT_FALSE(records::SplitMoveLine(QString(40000, u' '), m));
    EXPECT_EQ(m, before);
}

TEST(SplitMoveLine, AShorterRecordEmptiesTheEntriesOfALongerOne) {
    Moves m;
    ASSERT_EQ(records::SplitMoveLine(Tokens(50), m), 49);
    ASSERT_EQ(records::SplitMoveLine(Tokens(10), m), 9);
    EXPECT_EQ(m[9], "J1");
    for (int i = 10; i < kMaxMoves; ++i) EXPECT_TRUE(m[i].isEmpty()) << i;
}

}  // namespace
