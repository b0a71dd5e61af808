// The position model on its own: what each call changes, what it announces and in which order,
// and how the navigation pairs follow the steps (a step taken while another one is drawn too).
#include "viewer/position_model.h"

#include "records/formats/sgf_reader.h"
#include "testsupport/review_trees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using viewer::PositionModel;

records::Game GameOf(int moves) {
    records::Game game;
    game.moves.resize(static_cast<std::size_t>(moves));
    return game;
}

// Every announcement of `model`, one letter each: g(ame), m(ove shown), o(ptions), n(avigation).
struct Announcements {
    std::string seen;
    explicit Announcements(PositionModel& model) {
        QObject::connect(&model, &PositionModel::gameChanged, [this] { seen += 'g'; });
        QObject::connect(&model, &PositionModel::moveShown, [this] { seen += 'm'; });
        QObject::connect(&model, &PositionModel::drawOptionsChanged, [this] { seen += 'o'; });
        QObject::connect(&model, &PositionModel::navigationChanged, [this] { seen += 'n'; });
    }
    std::string Take() { return std::exchange(seen, {}); }
};

// "back/forward" as on/off, e.g. "10" = the back pair can be clicked, the forward pair not.
std::string Pairs(const PositionModel& m) {
    return std::string(m.CanStepBack() ? "1" : "0") + (m.CanStepForward() ? "1" : "0");
}

TEST(PositionModel, NothingLoadedNothingToStepAndNothingAnnouncedBySteps) {
    PositionModel m;
    Announcements a(m);
    EXPECT_FALSE(m.HasGame());
    EXPECT_EQ(m.LastMoveIndex(), -1);
    EXPECT_EQ(Pairs(m), "00");
    m.Clear();
    EXPECT_EQ(a.Take(), "n");
    m.ToFirst();
    m.ToLast();
    m.Forward(3);
    m.Back();
    EXPECT_EQ(a.Take(), "");
    EXPECT_EQ(m.CurrentMoveIndex(), 0);
}

TEST(PositionModel, LoadingShowsTheLastMoveNumberedFromTheFirstAndAnnouncesInOrder) {
    PositionModel m;
    board::DrawOptions o;
    o.numberFrom = 7;
    o.markLastMove = true;
    m.SetDrawOptions(o);
    Announcements a(m);
    m.Load(GameOf(12));
    EXPECT_EQ(a.Take(), "gmn");
    EXPECT_TRUE(m.HasGame());
    EXPECT_EQ(m.LastMoveIndex(), 11);
    EXPECT_EQ(m.CurrentMoveIndex(), 11);
    EXPECT_EQ(Pairs(m), "10");
    EXPECT_EQ(m.DrawOptions().numberFrom, 1);
    EXPECT_TRUE(m.DrawOptions().markLastMove) << "the marker outlives the game";

    o.numbers = false;
    m.SetDrawOptions(o);
    EXPECT_EQ(a.Take(), "o");
    EXPECT_EQ(m.DrawOptions(), o);
    EXPECT_EQ(m.CurrentMoveIndex(), 11);
}

TEST(PositionModel, StepsMoveAndSetThePairsAsTheButtonsAlwaysWere) {
    enum Step { kFirst, kBack, kForward, kLast, kPageBack, kPageForward };
    struct Expect {
        Step step;
        int index;
        const char* pairs;
    };
    struct Sequence {
        int moves;
        std::vector<Expect> steps;
    };
    const Sequence sequences[] = {
        {25,
         {{kBack, 23, "11"},
          {kPageBack, 13, "11"},
          {kPageBack, 3, "11"},
          {kPageBack, 0, "01"},
          {kForward, 1, "11"},
          {kPageForward, 11, "11"},
          {kLast, 24, "10"},
          {kFirst, 0, "01"},
          {kPageForward, 10, "11"},
          {kPageForward, 20, "11"},
          {kPageForward, 24, "10"}}},
        // One move: first and last at once; every step swaps the pairs.
        {1, {{kBack, 0, "01"}, {kForward, 0, "10"}, {kFirst, 0, "01"}, {kLast, 0, "10"}}},
    };
    for (const Sequence& seq : sequences) {
        SCOPED_TRACE(seq.moves);
        PositionModel m;
        m.Load(GameOf(seq.moves));
        Announcements a(m);
        int row = 0;
        for (const Expect& e : seq.steps) {
            SCOPED_TRACE(row++);
            switch (e.step) {
                case kFirst: m.ToFirst(); break;
                case kBack: m.Back(); break;
                case kForward: m.Forward(); break;
                case kLast: m.ToLast(); break;
                case kPageBack: m.Back(10); break;
                case kPageForward: m.Forward(10); break;
            }
            EXPECT_EQ(m.CurrentMoveIndex(), e.index);
            EXPECT_EQ(Pairs(m), e.pairs);
            EXPECT_EQ(a.Take(), "mn") << "the move is drawn before the buttons change";
        }
    }
}

// While a move is drawn the window handles events, and a step taken then shows its own move; the
// outer step's buttons then follow the move shown at its end, not the one it planned.
TEST(PositionModel, AStepTakenWhileAMoveIsShownLeavesThePairsFittingTheFinalMove) {
    struct Case {
        void (*outer)(PositionModel&);
        void (*inner)(PositionModel&);
        int index;
        const char* pairs;
    };
    const Case cases[] = {
        {[](PositionModel& m) { m.ToLast(); }, [](PositionModel& m) { m.ToFirst(); }, 0, "01"},
        {[](PositionModel& m) { m.ToFirst(); }, [](PositionModel& m) { m.Forward(4); }, 4, "11"},
        {[](PositionModel& m) { m.Back(); }, [](PositionModel& m) { m.ToLast(); }, 9, "10"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        PositionModel m;
        m.Load(GameOf(10));
        m.Back(3);
        bool once = true;
        const auto connection = QObject::connect(&m, &PositionModel::moveShown, [&] {
            if (std::exchange(once, false)) c.inner(m);
        });
        c.outer(m);
        QObject::disconnect(connection);
        EXPECT_EQ(m.CurrentMoveIndex(), c.index);
        EXPECT_EQ(Pairs(m), c.pairs);
    }
}

// A tree: H8, then I9 (the main line, then J10) or G7 or a pass; node 0 the root.
records::GameTree SmallTree() {
    records::GameTree tree;
    const auto move = [&tree](records::NodeIndex parent, int column, int row,
                              records::Stone stone) {
        const records::NodeIndex i = tree.AddChild(parent);
        records::TreeNode& n = tree.nodes[std::size_t(i)];
        n.move = column < 0 ? records::NodeMove::Pass : records::NodeMove::Point;
        n.column = std::int8_t(column);
        n.row = std::int8_t(row);
        n.stone = stone;
        return i;
    };
    const auto h8 = move(0, 7, 7, records::Stone::Black);
    const auto i9 = move(h8, 8, 6, records::Stone::White);
    move(i9, 9, 5, records::Stone::Black);
    move(h8, 6, 8, records::Stone::White);
    move(h8, -1, -1, records::Stone::White);
    tree.Finish();
    return tree;
}

records::Game MainLineOf(const records::GameTree& tree) { return *records::GameAlongLine(tree, 1); }

// Each step on the small tree: what the model shows after it and what it announced, l(ine) for
// lineChanged.
TEST(PositionModel, ATreeIsFollowedAlongTheChosenLineAndTheStepsKeepTheirMeaning) {
    enum Step { kFirst, kForward, kBack, kLast, kDown, kUp, kFollow2, kShow0 };
    struct Expect {
        Step step;
        int index;
        int last;
        std::size_t alternatives;
        int chosen;  // index of the chosen alternative, -1 for none
        const char* pairs;
        const char* announced;
    };
    const Expect steps[] = {
        {kFirst, 0, 2, 3, 0, "01", "mn"},
        {kDown, 0, 1, 3, 1, "01", "lmn"},  // G7 ends its line at move 2
        {kDown, 0, 1, 3, 2, "01", "lmn"},  // the pass
        {kDown, 0, 2, 3, 0, "01", "lmn"},  // round to I9
        {kUp, 0, 1, 3, 2, "01", "lmn"},
        {kForward, 1, 1, 0, -1, "10", "mn"},  // the pass shown: its line's end
        {kBack, 0, 1, 3, 2, "01", "mn"},
        {kFollow2, 1, 1, 0, -1, "10", "lmn"},  // following the pass again
        {kShow0, 0, 1, 3, 2, "01", "mn"},
        {kFirst, 0, 1, 3, 2, "01", "mn"},
        {kLast, 1, 1, 0, -1, "10", "mn"},
    };
    PositionModel m;
    const records::GameTree tree = SmallTree();
    m.Load(MainLineOf(tree), tree);
    EXPECT_EQ(m.CurrentMoveIndex(), 2);
    EXPECT_EQ(m.CurrentLine(), 1u);
    Announcements a(m);
    for (const Expect& e : steps) {
        SCOPED_TRACE(int(&e - steps));
        switch (e.step) {
            case kFirst: m.ToFirst(); break;
            case kForward: m.Forward(); break;
            case kBack: m.Back(); break;
            case kLast: m.ToLast(); break;
            case kDown: EXPECT_TRUE(m.ChooseAlternative(1)); break;
            case kUp: EXPECT_TRUE(m.ChooseAlternative(-1)); break;
            case kFollow2: EXPECT_TRUE(m.FollowAlternative(2)); break;
            case kShow0: m.ShowMove(0); break;
        }
        std::string seen = a.Take();
        std::erase(seen, 'l');
        std::string wanted = e.announced;
        std::erase(wanted, 'l');
        EXPECT_EQ(seen, wanted);
        EXPECT_EQ(m.CurrentMoveIndex(), e.index);
        EXPECT_EQ(m.LastMoveIndex(), e.last);
        EXPECT_EQ(int(m.Game().moves.size()), e.last + 1);
        EXPECT_EQ(m.Alternatives().size(), e.alternatives);
        const auto alternatives = m.Alternatives();
        const auto at = std::find(alternatives.begin(), alternatives.end(), m.ChosenAlternative());
        EXPECT_EQ(at == alternatives.end() ? -1 : int(at - alternatives.begin()), e.chosen);
        EXPECT_EQ(Pairs(m), e.pairs);
    }
    EXPECT_FALSE(m.Game().moves[1].at) << "the pass line";
    EXPECT_EQ(m.CurrentLine(), 3u);
    EXPECT_FALSE(m.FollowAlternative(0)) << "the pass ends its line: no alternatives";
    EXPECT_FALSE(m.ChooseAlternative(1));
}

// The line announces its change before the move it shows.
TEST(PositionModel, ChoosingAnAlternativeAnnouncesTheLineThenTheMove) {
    PositionModel m;
    const records::GameTree tree = SmallTree();
    m.Load(MainLineOf(tree), tree);
    m.ToFirst();
    std::string seen;
    QObject::connect(&m, &PositionModel::lineChanged, [&] { seen += 'l'; });
    QObject::connect(&m, &PositionModel::moveShown, [&] { seen += 'm'; });
    m.ChooseAlternative(1);
    m.FollowAlternative(0);
    EXPECT_EQ(seen, "lmlm");
    EXPECT_EQ(m.CurrentMoveIndex(), 1);
    EXPECT_EQ(m.Game().moves[1].at, (records::Point{8, 6}));
}

records::GameTree ReadTree(const QByteArray& sgf) {
    auto read = records::ReadSgfTree(sgf);
    EXPECT_TRUE(read);
    return read ? std::move(read.value()[0]) : records::GameTree();
}

// Branches at nodes without a move: after W I9 (node 2) the next move is G7 (4), I7 (7, through
// the named node 6), J10 (9) or none (10, a comment that ends its line); Up and Down go round
// them, the line follows the one chosen, and the nodes of the position shown are those on the
// way to it.
TEST(PositionModel, AlternativesReachedThroughNodesWithoutAMoveAreOffered) {
    PositionModel m;
    const records::GameTree tree = ReadTree(reviewtrees::BranchesAfterNodesWithoutMoves());
    m.Load(MainLineOf(tree), tree);
    ASSERT_EQ(m.LastMoveIndex(), 3);
    EXPECT_TRUE(m.Alternatives().empty()) << "the main line's end";
    m.ShowMove(1);
    using Nodes = std::vector<records::NodeIndex>;
    EXPECT_EQ(m.Alternatives(), (Nodes{4, 7, 9, 10}));
    struct Expect {
        int delta;  // 0: follow alternative `follow`
        std::size_t follow;
        records::NodeIndex chosen;
        Nodes shownNodes;  // of the position shown
        int index, last;
        std::optional<records::Point> third;  // the line's third move
        const char* pairs;
    };
    const Expect steps[] = {
        {0, 99, 4, {2, 3}, 1, 3, records::Point{6, 8}, "11"},    // as loaded: the main line
        {1, 0, 7, {2, 3, 6}, 1, 3, records::Point{8, 8}, "11"},  // I7 through "Quiet"
        {1, 0, 9, {2}, 1, 2, records::Point{9, 5}, "11"},        // J10
        {1, 0, 10, {2, 10}, 1, 1, std::nullopt, "10"},           // no further move
        {1, 0, 4, {2, 3}, 1, 3, records::Point{6, 8}, "11"},     // round to G7
        {-1, 0, 10, {2, 10}, 1, 1, std::nullopt, "10"},          // and back round
        {0, 1, records::kNoNode, {7}, 2, 3, records::Point{8, 8}, "11"},  // follows I7: on, though
                                                                          // the line before ended
    };
    for (const Expect& e : steps) {
        SCOPED_TRACE(int(&e - steps));
        if (e.delta != 0) {
            EXPECT_TRUE(m.ChooseAlternative(e.delta));
        } else if (e.follow != 99) {
            EXPECT_TRUE(m.FollowAlternative(e.follow));
        }
        EXPECT_EQ(m.ChosenAlternative(), e.chosen);
        EXPECT_EQ(m.CurrentNodes(), e.shownNodes);
        EXPECT_EQ(m.CurrentMoveIndex(), e.index);
        EXPECT_EQ(m.LastMoveIndex(), e.last);
        ASSERT_EQ(int(m.Game().moves.size()), e.last + 1);
        if (e.third) { EXPECT_EQ(m.Game().moves[2].at, e.third); }
        EXPECT_EQ(Pairs(m), e.pairs);
    }
    EXPECT_EQ(m.CurrentLine(), 2u);
    // Back at W I9 the line chosen is kept: I7 stays the chosen alternative.
    m.Back();
    EXPECT_EQ(m.ChosenAlternative(), 7);
    EXPECT_EQ(m.Game().moves[3].at, (records::Point{10, 10}));
}

// The first move's alternatives after a node of setup stones alone start the line at the board
// before the first move, as alternatives at the root do.
TEST(PositionModel, FirstMovesAfterASetupNodeStartTheLineBeforeTheFirstMove) {
    PositionModel m;
    const records::GameTree tree = ReadTree(reviewtrees::FirstMovesAfterSetup());
    m.Load(MainLineOf(tree), tree);
    EXPECT_EQ(m.CurrentMoveIndex(), 0);
    EXPECT_EQ(m.LastMoveIndex(), 0);
    EXPECT_TRUE(m.Alternatives().empty());
    m.ToFirst();
    EXPECT_EQ(m.CurrentMoveIndex(), -1);
    EXPECT_EQ(m.Alternatives(), (std::vector<records::NodeIndex>{2, 3}));
    EXPECT_EQ(m.CurrentNodes(), (std::vector<records::NodeIndex>{0, 1}));
    EXPECT_EQ(m.Game().setup.size(), 2u);
    EXPECT_TRUE(m.FollowAlternative(1));
    EXPECT_EQ(m.CurrentMoveIndex(), 0);
    EXPECT_EQ(m.Game().moves[0].at, (records::Point{8, 8}));
}

// A tree whose main line is not the game's moves is not followed: the game's own line is.
TEST(PositionModel, ATreeThatDoesNotHoldTheGameGivesWayToTheGame) {
    PositionModel m;
    m.Load(GameOf(5), SmallTree());
    EXPECT_EQ(m.LastMoveIndex(), 4);
    EXPECT_EQ(m.Tree().LineCount(), 1u);
    EXPECT_TRUE(m.Alternatives().empty());
}

}  // namespace
