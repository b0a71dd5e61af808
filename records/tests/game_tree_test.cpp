#include "records/game_tree.h"

#include "records/formats/sgf_reader.h"
#include "testsupport/review_trees.h"

#include <gtest/gtest.h>

namespace {

using records::GameTree;
using records::NodeIndex;
using records::NodeMove;
using records::Stone;

NodeIndex Move(GameTree& tree, NodeIndex parent, int column, int row, Stone stone) {
    const NodeIndex i = tree.AddChild(parent);
    records::TreeNode& n = tree.nodes[static_cast<std::size_t>(i)];
    n.move = NodeMove::Point;
    n.column = static_cast<std::int8_t>(column);
    n.row = static_cast<std::int8_t>(row);
    n.stone = stone;
    return i;
}

// root -> a (main line) -> b -> c
//           a -> d
// root -> e
struct Small {
    GameTree tree;
    NodeIndex a, b, c, d, e;
    Small() {
        a = Move(tree, 0, 7, 7, Stone::Black);
        b = Move(tree, a, 8, 7, Stone::White);
        c = Move(tree, b, 9, 7, Stone::Black);
        d = Move(tree, a, 6, 7, Stone::White);
        e = Move(tree, 0, 0, 0, Stone::Black);
        tree.Finish();
    }
};

TEST(GameTree, NumbersItsLinesInThePreOrderOfTheirLeaves) {
    const Small s;
    EXPECT_EQ(s.tree.LineCount(), 3u);
    const struct {
        std::size_t line;
        std::vector<NodeIndex> path;
    } lines[] = {
        {0, {}}, {1, {0, s.a, s.b, s.c}}, {2, {0, s.a, s.d}}, {3, {0, s.e}}, {4, {}},
    };
    for (const auto& l : lines) EXPECT_EQ(s.tree.Line(l.line), l.path) << l.line;
    const struct {
        NodeIndex node;
        std::size_t line;
    } through[] = {{0, 1}, {s.a, 1}, {s.b, 1}, {s.c, 1}, {s.d, 2}, {s.e, 3}};
    for (const auto& t : through) EXPECT_EQ(s.tree.LineThrough(t.node), t.line) << t.node;
    EXPECT_EQ(s.tree.Children(0), (std::vector{s.a, s.e}));
    EXPECT_EQ(s.tree.Children(s.a), (std::vector{s.b, s.d}));
    EXPECT_EQ(s.tree.ChildCount(s.c), 0u);
    EXPECT_EQ(s.tree.PathTo(s.d), (std::vector<NodeIndex>{0, s.a, s.d}));
}

// The next moves go through nodes without a move: a comment-only node that branches offers the
// moves of each of its lines beside the siblings it has, and a line that ends without a move is
// one of them.
TEST(NextMoveNodes, ReachesTheNextMoveOfEveryBranchThroughNodesWithoutAMove) {
    const auto read = records::ReadSgfTree(reviewtrees::BranchesAfterNodesWithoutMoves());
    ASSERT_TRUE(read) << read.error().problem.toStdString();
    ASSERT_EQ(read.value().size(), 1u);
    const GameTree& tree = read.value()[0];
    ASSERT_EQ(tree.size(), 11u);
    ASSERT_EQ(tree.node(3).move, NodeMove::None);
    ASSERT_EQ(tree.Comment(3), QStringLiteral("Two plans"));
    ASSERT_EQ(tree.Name(6), QStringLiteral("Quiet"));
    const struct {
        NodeIndex from;
        std::vector<NodeIndex> next;
    } cases[] = {
        {0, {1}}, {1, {2}}, {2, {4, 7, 9, 10}}, {3, {4, 7}}, {4, {5}}, {5, {}},
        {6, {7}}, {9, {}},  {10, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(records::NextMoveNodes(tree, c.from), c.next) << c.from;

    const auto setup = records::ReadSgfTree(reviewtrees::FirstMovesAfterSetup());
    ASSERT_TRUE(setup);
    EXPECT_EQ(records::NextMoveNodes(setup.value()[0], 0), (std::vector<NodeIndex>{2, 3}));
    // Where every child holds a move they are the children.
    const Small small;
    EXPECT_EQ(records::NextMoveNodes(small.tree, 0), small.tree.Children(0));
    EXPECT_EQ(records::NextMoveNodes(small.tree, small.a), small.tree.Children(small.a));
}

// A long run of nodes without a move is walked without recursion.
TEST(NextMoveNodes, WalksADeepRunOfNodesWithoutAMove) {
    GameTree tree;
    NodeIndex at = 0;
    for (int k = 0; k < 200'000; ++k) at = tree.AddChild(at);
    const NodeIndex last = Move(tree, at, 7, 7, Stone::Black);
    const NodeIndex other = Move(tree, 0, 8, 8, Stone::Black);
    tree.Finish();
    EXPECT_EQ(records::NextMoveNodes(tree, 0), (std::vector<NodeIndex>{last, other}));
}

TEST(GameTree, GivesEachNodeItsOwnSideTableEntriesWhateverOrderTheyWereAddedIn) {
    Small s;
    // Labels and marks for a parent after its child's, as the RenLib reader adds them.
    s.tree.AddLabel(s.c, 1, 1, QStringLiteral("c"));
    s.tree.AddLabel(s.a, 2, 2, QStringLiteral("a1"));
    s.tree.AddMark(s.b, 3, 3, records::MarkShape::Cross);
    s.tree.AddLabel(s.a, 4, 4, QStringLiteral("a2"));
    s.tree.AddMark(s.a, 5, 5, records::MarkShape::Triangle);
    s.tree.Finish();
    const auto labels = s.tree.LabelsOf(s.a);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, QStringLiteral("a1"));
    EXPECT_EQ(labels[1].text, QStringLiteral("a2"));
    EXPECT_EQ(s.tree.LabelsOf(s.c).size(), 1u);
    EXPECT_TRUE(s.tree.LabelsOf(s.b).empty());
    EXPECT_EQ(s.tree.MarksOf(s.b).size(), 1u);
    EXPECT_EQ(s.tree.MarksOf(s.a).front().shape, records::MarkShape::Triangle);
    EXPECT_TRUE(s.tree.SetupOf(s.a).empty());
}

TEST(GameTree, EqualTreesNeedNotHaveAddedTheirTextsInTheSameOrder) {
    Small x, y;
    x.tree.nodes[1].name = x.tree.AddText(QStringLiteral("name"));
    x.tree.nodes[2].comment = x.tree.AddText(QStringLiteral("comment"));
    y.tree.nodes[2].comment = y.tree.AddText(QStringLiteral("comment"));
    y.tree.nodes[1].name = y.tree.AddText(QStringLiteral("name"));
    EXPECT_TRUE(x.tree == y.tree);
    y.tree.nodes[2].comment = y.tree.AddText(QStringLiteral("other"));
    EXPECT_FALSE(x.tree == y.tree);
}

TEST(GameAlongLine, GivesTheMovesSetupAndCommentsOfTheLine) {
    GameTree tree;
    tree.info.blackPlayer = QStringLiteral("Ann");
    tree.nodes[0].comment = tree.AddText(QStringLiteral("root"));
    tree.AddSetup(0, 0, 0, records::SetupKind::Black);
    tree.AddSetup(0, 1, 0, records::SetupKind::White);
    const NodeIndex setupOnly = tree.AddChild(0);  // empties a point before the first move
    tree.AddSetup(setupOnly, 1, 0, records::SetupKind::Empty);
    tree.nodes[static_cast<std::size_t>(setupOnly)].name = tree.AddText(QStringLiteral("set"));
    const NodeIndex first = Move(tree, setupOnly, 7, 7, Stone::Black);
    tree.nodes[static_cast<std::size_t>(first)].milliseconds = 1200;
    tree.nodes[static_cast<std::size_t>(first)].name = tree.AddText(QStringLiteral("Sword"));
    tree.nodes[static_cast<std::size_t>(first)].comment = tree.AddText(QStringLiteral("strong"));
    const NodeIndex note = tree.AddChild(first);  // no move: its text goes to the move before
    tree.nodes[static_cast<std::size_t>(note)].comment = tree.AddText(QStringLiteral("note"));
    tree.AddSetup(note, 2, 2, records::SetupKind::White);  // after the first move: the tree's
    const NodeIndex pass = tree.AddChild(note);
    tree.nodes[static_cast<std::size_t>(pass)].move = NodeMove::Pass;
    tree.nodes[static_cast<std::size_t>(pass)].stone = Stone::White;
    Move(tree, first, 8, 8, Stone::White);  // line 2
    tree.Finish();

    const auto game = records::GameAlongLine(tree, 1);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->blackPlayer, QStringLiteral("Ann"));
    EXPECT_EQ(game->comment, QStringLiteral("root\nset"));
    ASSERT_EQ(game->setup.size(), 1u);
    EXPECT_EQ(game->setup[0].at, (records::Point{0, 0}));
    ASSERT_EQ(game->moves.size(), 2u);
    EXPECT_EQ(game->moves[0].at, (records::Point{7, 7}));
    EXPECT_EQ(game->moves[0].milliseconds, 1200);
    EXPECT_EQ(game->moves[0].comment, QStringLiteral("Sword\nstrong\nnote"));
    EXPECT_FALSE(game->moves[1].at.has_value());
    EXPECT_EQ(game->moves[1].stone, Stone::White);

    const auto second = records::GameAlongLine(tree, 2);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->moves.size(), 2u);
    EXPECT_EQ(second->moves[1].at, (records::Point{8, 8}));
    EXPECT_FALSE(records::GameAlongLine(tree, 3));
}

TEST(PositionAt, PutsDownTheSetupAndMovesOfThePathWithTheirNumbers) {
    GameTree tree;
    tree.AddSetup(0, 0, 0, records::SetupKind::Black);
    tree.AddSetup(0, 1, 0, records::SetupKind::White);
    const NodeIndex a = Move(tree, 0, 7, 7, Stone::Black);
    const NodeIndex pass = tree.AddChild(a);
    tree.nodes[static_cast<std::size_t>(pass)].move = NodeMove::Pass;
    tree.nodes[static_cast<std::size_t>(pass)].stone = Stone::White;
    const NodeIndex setup = tree.AddChild(pass);  // after the first move: empties, adds
    tree.AddSetup(setup, 0, 0, records::SetupKind::Empty);
    tree.AddSetup(setup, 2, 2, records::SetupKind::White);
    const NodeIndex b = Move(tree, setup, 0, 0, Stone::Black);
    const NodeIndex side = Move(tree, a, 8, 8, Stone::White);
    tree.Finish();
    using records::PlacedStone;
    const struct {
        NodeIndex node;
        std::vector<PlacedStone> stones;
    } cases[] = {
        {0, {{0, 0, Stone::Black, 0}, {1, 0, Stone::White, 0}}},
        {a, {{0, 0, Stone::Black, 0}, {1, 0, Stone::White, 0}, {7, 7, Stone::Black, 1}}},
        {pass, {{0, 0, Stone::Black, 0}, {1, 0, Stone::White, 0}, {7, 7, Stone::Black, 1}}},
        {setup, {{1, 0, Stone::White, 0}, {7, 7, Stone::Black, 1}, {2, 2, Stone::White, 0}}},
        {b,
         {{1, 0, Stone::White, 0},
          {7, 7, Stone::Black, 1},
          {2, 2, Stone::White, 0},
          {0, 0, Stone::Black, 3}}},
        {side,
         {{0, 0, Stone::Black, 0},
          {1, 0, Stone::White, 0},
          {7, 7, Stone::Black, 1},
          {8, 8, Stone::White, 2}}},
    };
    for (const auto& c : cases) EXPECT_EQ(records::PositionAt(tree, c.node), c.stones) << c.node;
}

// A .grd token may stand between or beyond the lines; a tree holds points of the board only, so
// such a move becomes a pass that keeps its number, and the game says it cannot be held whole.
TEST(TreeFromGame, AMoveThatIsNoPointOfTheBoardBecomesAPass) {
    const struct {
        records::Point at;
        bool onBoard;
    } cases[] = {{{7, 7}, true},   {{0, 14}, true},  {{7.5, 7}, false},  {{-1, 3}, false},
                 {{15, 0}, false}, {{3, 15}, false}, {{1e12, 2}, false}, {{2, -1e12}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.column);
        records::Game game;
        game.moves = {{records::Point{1, 1}, records::Stone::Black, {}, {}},
                      {c.at, records::Stone::White, {}, {}}};
        EXPECT_EQ(records::HoldsOnlyBoardPoints(game), c.onBoard);
        const GameTree tree = records::TreeFromGame(game);
        ASSERT_EQ(tree.size(), 3u);
        const records::TreeNode& n = tree.node(2);
        EXPECT_EQ(n.move, c.onBoard ? records::NodeMove::Point : records::NodeMove::Pass);
        if (c.onBoard) { EXPECT_EQ((records::Point{double(n.column), double(n.row)}), c.at); }
    }
}

TEST(TreeFromGame, HoldsTheGameAsItsOneLine) {
    records::Game game;
    game.size = {20, 20};
    game.whitePlayer = QStringLiteral("Bo");
    game.rule = QStringLiteral("Renju");
    game.comment = QStringLiteral("game");
    game.setup = {{records::Point{1, 1}, Stone::White}};
    game.moves = {{records::Point{7, 7}, Stone::Black, 500, QStringLiteral("c")},
                  {std::nullopt, Stone::White, std::nullopt, {}},
                  {records::Point{19, 19}, Stone::Black, 0, {}}};
    const GameTree tree = records::TreeFromGame(game);
    EXPECT_EQ(tree.size(), 4u);
    EXPECT_EQ(tree.LineCount(), 1u);
    EXPECT_TRUE(tree.info.moves.empty() && tree.info.comment.isEmpty());
    EXPECT_EQ(records::GameAlongLine(tree, 1), game);
    EXPECT_EQ(records::GameAlongLine(records::TreeFromGame(records::Game{}), 1), records::Game{});
}

}  // namespace
