#include "records/formats/sgf_reader.h"
#include "records/formats/sgf_writer.h"

#include "records/formats/tests/format_test_support.h"
#include "testsupport/record_writers.h"

#include <QDir>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

using formattest::Dump;
using formattest::Str;

records::SgfCollection MustRead(QByteArrayView bytes) {
    auto r = records::ReadSgfTree(bytes);
    EXPECT_TRUE(r) << Str(r.error().where) << ' ' << Str(r.error().problem);
    return r ? r.value() : records::SgfCollection{};
}

std::string DumpOne(const char* sgf) {
    const auto trees = MustRead(sgf);
    return trees.size() == 1 ? Dump(trees[0]) : "trees: " + std::to_string(trees.size());
}

TEST(ReadSgfTree, KeepsEveryNodeAndWhatItHolds) {
    const struct {
        const char* sgf;
        const char* tree;
    } cases[] = {
        // Variations at several depths, in pre-order.
        {"(;SZ[15];B[hh](;W[ig];B[ii])(;W[gi])(;W[aa]))",
         ".\n  B hh\n    W ig\n      B ii\n    W gi\n    W aa\n"},
        // A variation that opens right at the root, and one inside a variation.
        {"(;C[r](;B[aa](;W[bb])(;W[cc];B[dd]))(;B[ee]))",
         ". C=r\n  B aa\n    W bb\n    W cc\n      B dd\n  B ee\n"},
        // Name, comments joined, labels, marks with a compressed rectangle, times.
        {"(;;B[hh]N[Sword line]C[one]C[two\nlines]LB[ab:x][cd:long \\] text]TR[aa]SQ[bb:cc]"
         "CR[dd]MA[ee]BL[12.5]WL[3]MS[1500])",
         ".\n  B hh LB=ab:x LB=cd:long ] text TR=aa SQ=bb,cb,bc,cc CR=dd MA=ee N=Sword line "
         "C=one|two|lines MS=1500 BL=12500 WL=3000\n"},
        // Setup at any node, AE emptying a point; our start flag.
        {"(;AB[aa][bb]AW[cc];B[dd];AE[aa]AB[ee]SN[];W[aa])",
         ". AB=aa,bb AW=cc\n  B dd\n    . AB=ee AE=aa start\n      W aa\n"},
        // Passes: B[] and, on boards up to 19 x 19, B[tt].
        {"(;SZ[19];B[];W[tt];B[ss])", ".\n  B -\n    W -\n      B ss\n"},
        {"(;SZ[20];B[tt])", ".\n  B tt\n"},
        // Two moves in one node: the node and its child.
        {"(;B[aa]W[bb]C[second])", "B aa\n  W bb C=second\n"},
        // So does a move's second value.
        {"(;B[aa][bb]C[second])", "B aa\n  B bb C=second\n"},
        // A name's line breaks are spaces; blanks and soft line breaks as in ReadSgf.
        {"(;N[two\nlines]C[soft\\\nbreak\tand tab])", ". N=two lines C=softbreak and tab\n"},
        // Empty variations and text between nodes change nothing.
        {"(;B[aa]()(;W[bb]) 1 2 )", "B aa\n  W bb\n"},
        // A property after a variation begins a node of its own.
        {"(;B[aa](;W[bb])C[after]AB[bb])", "B aa\n  W bb\n  . AB=bb C=after\n"},
        // A node's setup comes before its move wherever the file puts it.
        {"(;W[aa]AE[aa];B[bb])", "W aa AE=aa\n  B bb\n"},
        // A move on a point a sibling line used is no conflict.
        {"(;B[aa](;W[bb];B[cc])(;W[cc];B[bb]))", "B aa\n  W bb\n    B cc\n  W cc\n    B bb\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(DumpOne(c.sgf), c.tree) << c.sgf;
}

TEST(ReadSgfTree, TakesTheFactsFromTheMainLineAndEachTreeOfACollection) {
    const auto trees = MustRead(
        "(;GM[4]SZ[20:15]PB[Ann]PW[Bo]RE[W+R]DT[2024]EV[Cup]RU[Renju]ON[Sosei]BTIME[10]"
        "WTIME[9]ALT[2]SWAP[1];B[aa](;W[bb])(;PB[Not this one]))\n"
        "garbage (;SZ[15]CA[GB2312]PB[\xC0\xEE\xCB\xC4]C[\xB8\xF9];B[hh])");
    ASSERT_EQ(trees.size(), 2u);
    const records::Game& a = trees[0].info;
    EXPECT_EQ(a.size, (records::BoardSize{20, 15}));
    EXPECT_EQ(Str(a.blackPlayer), "Ann");
    EXPECT_EQ(Str(a.whitePlayer), "Bo");
    EXPECT_EQ(a.result, records::Outcome::WhiteWins);
    EXPECT_EQ(Str(a.resultText + a.date + a.event + a.rule), "W+R2024CupRenju");
    EXPECT_EQ(Str(a.opening + a.blackTime + a.whiteTime + a.alternatives + a.swaps), "Sosei10921");
    const records::Game& b = trees[1].info;
    EXPECT_EQ(b.size, records::kStandardBoard);
    EXPECT_EQ(b.blackPlayer, QStringLiteral("李四"));
    EXPECT_EQ(trees[1].Comment(0), QStringLiteral("根"));
}

// Line breaks and tabs an EBCDIC encoding gives are made spaces and "\n" as in ASCII text, so
// that the tree written as UTF-8 reads back the same.
TEST(ReadSgfTree, TreatsLineBreaksOfAnyEncodingAlike) {
    const auto trees = MustRead("(;CA[IBM037]PB[\xC1\x25\xC2\x05\xC3]C[\xC1\x25\xC2\x05\xC3])");
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(Str(trees[0].info.blackPlayer), "A B C");
    EXPECT_EQ(Str(trees[0].Comment(0)), "A\nB C");
    const auto back = records::ReadSgfTree(records::WriteSgf(trees[0]));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back.value().front() == trees[0]);
}

// The main line of the tree is what ReadSgf reads, for every SGF fixture and a generated game.
TEST(ReadSgfTree, ItsMainLineIsWhatReadSgfReads) {
    QStringList files;
    const QString dir = QStringLiteral(STONETRACE_TESTDATA_DIR "/sgf");
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.sgf")}, QDir::Files))
        files << dir + u'/' + name;
    ASSERT_GE(files.size(), 5);
    for (const QString& file : files) {
        SCOPED_TRACE(Str(file));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const auto game = records::ReadSgf(bytes);
        ASSERT_TRUE(game);
        const auto trees = MustRead(bytes);
        ASSERT_FALSE(trees.empty());
        // The fixtures have no N: the comments agree too.
        EXPECT_EQ(records::GameAlongLine(trees[0], 1), game.value());
    }
}

TEST(ReadSgfTree, RefusesWhatNoLineCanHold) {
    const struct {
        const char* sgf;
        const char* where;
        const char* problem;
    } cases[] = {
        {"no tree", "", "is not an SGF record"},
        {"(;B[aa](;W[bb]", "", "ends before its game tree is closed"},
        {"(;B[aa](;W[bb];B[aa]))", "byte 17", "places a stone on the occupied point A15"},
        {"(;B[aa](;W[bb])(;W[aa]))", "byte 19", "places a stone on the occupied point A15"},
        {"(;SZ[15];B[pa])", "byte 11", "has a move outside the 15 x 15 board: B[pa]"},
        {"(;AB[aa]AE[aa])", "byte 11", "names the point A15 twice in the setup of one node"},
        {"(;AB[aa:bb]AB[bb])", "byte 14", "names the point B14 twice in the setup of one node"},
        {"(;LB[pp:x])", "byte 5",
         "has a label that is not at a point of the 15 x 15 board: LB[pp:x]"},
        {"(;LB[aa])", "byte 5", "has a label that is not at a point of the 15 x 15 board: LB[aa]"},
        {"(;TR[a])", "byte 5", "has a mark that is not a point of the 15 x 15 board: TR[a]"},
        {"(;BL[soon])", "byte 5", "has a time that is not a number of seconds: BL[soon]"},
        {"(;MS[-4])", "byte 5", "has a thinking time that is not a number of milliseconds: MS[-4]"},
        {"(;SZ[30])", "", "has a 30 x 30 board; boards from 5 x 5 to 26 x 26 can be read"},
        {"(;C[x]])", "byte 7", "has a ']' outside a property value"},
        {"(;C[x)", "byte 4", "has a property value that is not closed"},
        {"(;B[aa])(;B[aa];W[aa])", "byte 18", "places a stone on the occupied point A15"},
        {"(;B[aa]AE[aa];W[aa])", "byte 16", "places a stone on the occupied point A15"},
    };
    for (const auto& c : cases) {
        const auto r = records::ReadSgfTree(c.sgf);
        ASSERT_FALSE(r) << c.sgf;
        EXPECT_EQ(Str(r.error().where), c.where) << c.sgf;
        EXPECT_EQ(Str(r.error().problem), c.problem) << c.sgf;
    }
}

// No recursion on the input's depth: 100,000 nested variations, a line of 100,000 nodes and a
// node with 100,000 children all read.
TEST(ReadSgfTree, ReadsDeepAndWideTreesWithoutRecursion) {
    constexpr int kDepth = 100'000;
    QByteArray nested;
    for (int i = 0; i < kDepth; ++i) nested += "(;C[x]";
    nested += QByteArray(kDepth, ')');
    auto trees = MustRead(nested);
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0].size(), std::size_t{kDepth});
    EXPECT_EQ(trees[0].LineCount(), 1u);
    EXPECT_EQ(trees[0].Line(1).size(), std::size_t{kDepth});

    QByteArray wide = "(;";
    for (int i = 0; i < kDepth; ++i) wide += "(;B[])";
    wide += ')';
    const auto r = records::ReadSgfTree(wide);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.value()[0].ChildCount(0), std::size_t{kDepth});
    EXPECT_EQ(r.value()[0].LineCount(), std::size_t{kDepth});
}

// One node more than the limit is refused, before any tree is built.
TEST(ReadSgfTree, RefusesMoreNodesThanItHolds) {
    const QByteArray bytes = '(' + QByteArray(records::kMaxTreeNodes + 1, ';') + ')';
    const auto r = records::ReadSgfTree(bytes);
    ASSERT_FALSE(r);
    EXPECT_EQ(Str(r.error().where), "byte 10000002");
    EXPECT_EQ(Str(r.error().problem), "has more than 10,000,000 nodes");
}

TEST(ReadSgfTree, ReadsAGeneratedLibraryShapedTree) {
    const auto generated = recordwriters::GenerateTree(3000, 100, 7);
    const auto trees = MustRead(recordwriters::WriteGeneratedSgf(generated, 2));
    ASSERT_EQ(trees.size(), 2u);
    const records::GameTree& tree = trees[0];
    ASSERT_EQ(tree.size(), generated.size());
    for (std::size_t k = 0; k < generated.size(); ++k) {
        const auto& g = generated[k];
        const auto i = static_cast<records::NodeIndex>(k);
        SCOPED_TRACE(k);
        EXPECT_EQ(tree.node(i).parent, g.parent);
        EXPECT_EQ(tree.ChildCount(i), g.children.size());
        if (k > 0) {
            EXPECT_EQ(tree.node(i).column, g.column);
            EXPECT_EQ(tree.node(i).row, g.row);
        }
        EXPECT_EQ(tree.Name(i), g.name);
        EXPECT_EQ(tree.Comment(i), g.comment);
        std::size_t labels = 0, marks = 0;
        for (int c : g.children) {
            labels += !generated[static_cast<std::size_t>(c)].boardText.isEmpty();
            marks += generated[static_cast<std::size_t>(c)].mark;
        }
        EXPECT_EQ(tree.LabelsOf(i).size(), labels);
        EXPECT_EQ(tree.MarksOf(i).size(), marks);
    }
    EXPECT_TRUE(trees[0] == trees[1]);
}

TEST(ReadSgfTree, EveryTruncationIsAnErrorOrASmallerTree) {
    const QByteArray bytes =
        "(;GM[4]SZ[15]PB[Ann]C[r];B[hh]N[n]LB[aa:x]TR[bb](;W[ig]BL[1.5];B[ii])(;W[gi]AE[hh]))";
    const std::size_t whole = MustRead(bytes)[0].size();
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const QByteArray prefix = bytes.first(n);
        const auto r = records::ReadSgfTree(prefix);
        if (!r) {
            EXPECT_FALSE(r.error().problem.isEmpty()) << n;
        } else {
            for (const records::GameTree& t : r.value()) EXPECT_LE(t.size(), whole) << n;
        }
    }
}

}  // namespace
