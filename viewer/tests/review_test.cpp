// The whole record in the window: a small SGF tree with variations and comments, the letters of
// the alternatives on the board, the keys and clicks that choose and follow them, the review
// panel (shown, hidden, F2 remembered) and its texts, which are never taken as markup.
#include "board/geometry.h"
#include "records/formats/sgf_reader.h"
#include "testsupport/record_writers.h"
#include "testsupport/review_trees.h"
#include "viewer/position_model.h"
#include "viewer/review_marks.h"
#include "viewer/review_panel.h"
#include "viewer/tests/started_form.h"

#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using viewer::testing::StartedForm;

// After B H8 and W I9 the next move has three alternatives: G7 (the main line, then J6), I7 (then
// L5) and J10. Comments at the root, at H8 (markup that must stay text) and at I7; a label and a
// triangle at I9.
constexpr char kTree[] =
    "(;GM[4]FF[4]CA[UTF-8]SZ[15]PB[Ann Berg]PW[Bo Lind]RE[B+R]C[A study]\n"
    ";B[hh]C[<b>centre</b> & more]\n"
    ";W[ig]N[The reply]LB[jg:X]TR[hh]\n"
    "(;B[gi];W[jj])\n"
    "(;B[ii]C[the side line];W[kk])\n"
    "(;B[jf]))\n";

QPoint CentreOf(int column, int row) { return *board::StoneCentre({double(column), double(row)}); }

// Whether `a` and `b` differ only within the squares of half-side `reach` around `points`.
bool DifferOnlyAround(const QImage& a, const QImage& b, const std::vector<QPoint>& points,
                      int reach) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            const bool near = std::any_of(points.begin(), points.end(), [&](QPoint p) {
                return std::abs(p.x() - x) <= reach && std::abs(p.y() - y) <= reach;
            });
            if (!near) return false;
        }
    return true;
}

struct ReviewWindow : StartedForm {
    ReviewWindow() { QSettings().remove(QStringLiteral("review/panel")); }
    void Key(int key) { QTest::keyClick(&f().PicShow(), Qt::Key(key)); }
    viewer::ReviewPanel& panel() { return *f().Panel(); }
    const viewer::PositionModel& model() { return f().Position(); }
};

TEST(Review, ATreeOpensOnItsMainLineWithThePanelBesideTheBoard) {
    ReviewWindow s;
    s.Open(s.Write(QStringLiteral("study.sgf"), kTree));
    ASSERT_TRUE(s.messages.shown.empty());
    const records::Game& game = s.state().Game;
    ASSERT_EQ(game.moves.size(), 4u);
    EXPECT_EQ(game.moves[2].at, (records::Point{6, 8}));
    EXPECT_EQ(s.state().CurrentMoveIndex, 3);
    EXPECT_EQ(s.Pairs(), "10");
    // The main line's last move has no alternatives: the board is the one-line board.
    EXPECT_EQ(s.board(), board::RenderPosition(game, 4));

    EXPECT_TRUE(s.f().ReviewPanelShown());
    EXPECT_TRUE(s.panel().isVisibleTo(&s.f()));
    EXPECT_EQ(s.f().width(),
              viewer::kStandardClientWidth + viewer::kReviewPanelWidth + viewer::kMarginPixels);
    EXPECT_EQ(s.panel().geometry().left(), viewer::kStandardClientWidth);
    EXPECT_EQ(s.f().PicShow().geometry().topLeft(), QPoint(5, 35)) << "the board stays put";
    EXPECT_EQ(s.panel().Facts()->text(),
              QStringLiteral("Black: Ann Berg\nWhite: Bo Lind\nResult: B+R"));
    ASSERT_EQ(s.panel().Moves()->count(), 5);  // the start and four moves
    EXPECT_EQ(s.panel().Moves()->item(1)->text(), QStringLiteral("1. Black H8"));
    EXPECT_EQ(s.panel().Moves()->item(2)->text(), QStringLiteral("2. White I9"));
    EXPECT_EQ(s.panel().Moves()->currentRow(), 4);
}

TEST(Review, LettersMarkTheAlternativesAndTheKeysChooseAndFollowThem) {
    ReviewWindow s;
    s.Open(s.Write(QStringLiteral("study.sgf"), kTree));
    s.Key(Qt::Key_Home);
    s.Key(Qt::Key_Right);
    ASSERT_EQ(s.state().CurrentMoveIndex, 1);
    ASSERT_EQ(s.model().Alternatives().size(), 3u);
    EXPECT_EQ(s.panel().Alternatives()->count(), 3);
    EXPECT_EQ(s.panel().Alternatives()->item(0)->text(), QStringLiteral("a  G7"));
    EXPECT_EQ(s.panel().Alternatives()->item(1)->text(), QStringLiteral("b  I7"));
    EXPECT_EQ(s.panel().Alternatives()->item(2)->text(), QStringLiteral("c  J10"));
    // Letters a, b, c on G7, I7 and J10; the label X at J9 and the triangle on H8 of this
    // node: nothing else differs from the position without them.
    const std::vector<QPoint> marked = {CentreOf(6, 8), CentreOf(8, 8), CentreOf(9, 5),
                                        CentreOf(9, 6), CentreOf(7, 7)};
    const QImage plain = board::RenderPosition(s.state().Game, 2);
    EXPECT_NE(s.board(), plain);
    EXPECT_TRUE(DifferOnlyAround(s.board(), plain, marked, board::Geometry::StoneRadius));
    for (QPoint p : marked)
        EXPECT_NE(s.board().copy(p.x() - 8, p.y() - 8, 17, 17),
                  plain.copy(p.x() - 8, p.y() - 8, 17, 17));
    const QImage chosenA = s.board().copy();

    // Down chooses b: the line goes on with I7 and L5; the move shown stays.
    s.Key(Qt::Key_Down);
    EXPECT_EQ(s.state().CurrentMoveIndex, 1);
    EXPECT_EQ(s.state().LastMoveIndex, 3);
    EXPECT_EQ(s.state().Game.moves[2].at, (records::Point{8, 8}));
    EXPECT_NE(s.board(), chosenA) << "the mark moved to b";
    EXPECT_EQ(s.model().ChosenAlternative(), s.model().Alternatives()[1]);
    EXPECT_EQ(s.panel().Moves()->item(3)->text(), QStringLiteral("3. Black I7"));
    // Up twice goes round to c, Down once back to a, Down again to b.
    s.Key(Qt::Key_Up);
    s.Key(Qt::Key_Up);
    EXPECT_EQ(s.model().ChosenAlternative(), s.model().Alternatives()[2]);
    EXPECT_EQ(s.state().LastMoveIndex, 2) << "J10 ends its line";
    s.Key(Qt::Key_Down);
    EXPECT_EQ(s.board(), chosenA) << "back on the main line";
    s.Key(Qt::Key_Down);

    // Right follows b; its comment shows; End goes to the end of the current line.
    s.Key(Qt::Key_Right);
    EXPECT_EQ(s.state().CurrentMoveIndex, 2);
    EXPECT_EQ(s.panel().Comment()->text(), QStringLiteral("the side line"));
    EXPECT_EQ(s.board(), board::RenderPosition(s.state().Game, 3));
    s.Key(Qt::Key_End);
    EXPECT_EQ(s.state().CurrentMoveIndex, 3);
    EXPECT_EQ(s.state().Game.moves[3].at, (records::Point{10, 10}));
    EXPECT_EQ(s.Pairs(), "10");
    // Left goes back along it, Home to its start; the line stays chosen.
    s.Key(Qt::Key_Left);
    s.Key(Qt::Key_Left);
    EXPECT_EQ(s.state().CurrentMoveIndex, 1);
    EXPECT_EQ(s.model().ChosenAlternative(), s.model().Alternatives()[1]);
    s.Key(Qt::Key_Home);
    EXPECT_EQ(s.state().CurrentMoveIndex, 0);
    EXPECT_EQ(s.Pairs(), "01");
    EXPECT_TRUE(s.BoardHasFocus());
}

TEST(Review, AClickOnALetterFollowsItsAlternativeAndAClickElsewhereDoesNothing) {
    ReviewWindow s;
    s.Open(s.Write(QStringLiteral("study.sgf"), kTree));
    s.Key(Qt::Key_Home);
    s.Key(Qt::Key_Right);
    const QImage before = s.board().copy();
    QTest::mouseClick(&s.f().PicShow(), Qt::LeftButton, {}, CentreOf(1, 1));
    EXPECT_EQ(s.state().CurrentMoveIndex, 1);
    EXPECT_EQ(s.board(), before);
    QTest::mouseClick(&s.f().PicShow(), Qt::LeftButton, {}, CentreOf(9, 5) + QPoint(3, -2));
    EXPECT_EQ(s.state().CurrentMoveIndex, 2);
    EXPECT_EQ(s.state().LastMoveIndex, 2);
    EXPECT_EQ(s.state().Game.moves[2].at, (records::Point{9, 5}));
    EXPECT_EQ(s.board(), board::RenderPosition(s.state().Game, 3));
    // The move list goes there too: a click on move 1.
    QListWidget* moves = s.panel().Moves();
    ASSERT_EQ(moves->count(), 4);
    QTest::mouseClick(moves->viewport(), Qt::LeftButton, {},
                      moves->visualItemRect(moves->item(1)).center());
    EXPECT_EQ(s.state().CurrentMoveIndex, 0);
    EXPECT_EQ(moves->currentRow(), 1);
    // And the alternatives list: a click on a follows the main line again.
    s.Key(Qt::Key_Right);
    QListWidget* alternatives = s.panel().Alternatives();
    ASSERT_EQ(alternatives->count(), 3);
    QTest::mouseClick(alternatives->viewport(), Qt::LeftButton, {},
                      alternatives->visualItemRect(alternatives->item(0)).center());
    EXPECT_EQ(s.state().CurrentMoveIndex, 2);
    EXPECT_EQ(s.state().Game.moves[2].at, (records::Point{6, 8}));
}

// Branches at nodes without a move: after W I9 the letters stand on G7, I7 (through the named
// node "Quiet") and J10, the panel lists them with the line that holds no further move, Down and
// Right follow b, and a click on c follows J10.
TEST(Review, AlternativesBehindNodesWithoutAMoveAreLetteredAndFollowed) {
    ReviewWindow s;
    s.Open(s.Write(QStringLiteral("plans.sgf"), reviewtrees::BranchesAfterNodesWithoutMoves()));
    ASSERT_TRUE(s.messages.shown.empty());
    ASSERT_EQ(s.state().LastMoveIndex, 3);
    s.Key(Qt::Key_Home);
    s.Key(Qt::Key_Right);
    ASSERT_EQ(s.state().CurrentMoveIndex, 1);
    QListWidget* list = s.panel().Alternatives();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("a  G7"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("b  I7  Quiet"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("c  J10"));
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("d  no move"));
    EXPECT_EQ(s.panel().Comment()->text(), QStringLiteral("Two plans"));
    // The letters a, b, c and nothing else over the position.
    const std::vector<QPoint> lettered = {CentreOf(6, 8), CentreOf(8, 8), CentreOf(9, 5)};
    const QImage plain = board::RenderPosition(s.state().Game, 2);
    EXPECT_TRUE(DifferOnlyAround(s.board(), plain, lettered, board::Geometry::StoneRadius));
    for (QPoint p : lettered)
        EXPECT_NE(s.board().copy(p.x() - 8, p.y() - 8, 17, 17),
                  plain.copy(p.x() - 8, p.y() - 8, 17, 17));

    s.Key(Qt::Key_Down);
    EXPECT_EQ(s.panel().NodeName()->text(), QStringLiteral("Quiet"));
    EXPECT_EQ(list->currentRow(), 1);
    s.Key(Qt::Key_Right);
    EXPECT_EQ(s.state().CurrentMoveIndex, 2);
    EXPECT_EQ(s.state().Game.moves[2].at, (records::Point{8, 8}));
    EXPECT_EQ(s.board(), board::RenderPosition(s.state().Game, 3));
    EXPECT_EQ(s.Pairs(), "11");

    s.Key(Qt::Key_Left);
    QTest::mouseClick(&s.f().PicShow(), Qt::LeftButton, {}, CentreOf(9, 5));
    EXPECT_EQ(s.state().CurrentMoveIndex, 2);
    EXPECT_EQ(s.state().LastMoveIndex, 2);
    EXPECT_EQ(s.state().Game.moves[2].at, (records::Point{9, 5}));
    EXPECT_EQ(s.board(), board::RenderPosition(s.state().Game, 3));
    EXPECT_EQ(s.Pairs(), "10");
}

TEST(Review, RecordTextIsPlainTextNeverMarkup) {
    ReviewWindow s;
    s.Open(s.Write(QStringLiteral("study.sgf"), kTree));
    s.Key(Qt::Key_Home);
    QLabel* comment = s.panel().Comment();
    EXPECT_EQ(comment->textFormat(), Qt::PlainText);
    // At the first move, the game's comment before the move's own.
    EXPECT_EQ(comment->text(), QStringLiteral("A study\n\n<b>centre</b> & more"));
    EXPECT_TRUE(comment->wordWrap());
    EXPECT_TRUE(comment->textInteractionFlags() & Qt::TextSelectableByMouse);
    s.Key(Qt::Key_Right);
    EXPECT_EQ(s.panel().NodeName()->text(), QStringLiteral("The reply"));
    EXPECT_EQ(s.panel().NodeName()->textFormat(), Qt::PlainText);
    EXPECT_EQ(s.panel().Facts()->textFormat(), Qt::PlainText);
}

TEST(Review, ThePanelShowsForRichRecordsHidesForGrdAndF2IsRemembered) {
    ReviewWindow s;
    EXPECT_FALSE(s.panel().isVisibleTo(&s.f())) << "hidden at start-up";
    EXPECT_EQ(s.f().width(), viewer::kStandardClientWidth);
    records::Game plain;
    plain.moves = {{records::Point{7, 7}, records::Stone::Black, 1200, {}},
                   {records::Point{8, 6}, records::Stone::White, 300, {}}};
    plain.blackPlayer = QStringLiteral("engine A");
    const QString psq = s.Write(QStringLiteral("game.psq"), recordwriters::WritePsq(plain));
    // The same moves with their times and no names; and with neither (a .psq file writes 0 for a
    // time it does not know).
    const QString timed =
        s.Write(QStringLiteral("timed.psq"), recordwriters::WritePsq(plain, {.names = false}));
    records::Game bare = plain;
    bare.blackPlayer.clear();
    for (records::Move& m : bare.moves) m.milliseconds.reset();
    const QString untimed =
        s.Write(QStringLiteral("bare.psq"), recordwriters::WritePsq(bare, {.names = false}));
    const QString sgf = s.Write(QStringLiteral("study.sgf"), kTree);
    // A game of one line whose only addition is its players.
    const QString players = s.Write(QStringLiteral("players.sgf"),
                                    "(;GM[4]FF[4]SZ[15]PB[Ann Berg]PW[Bo Lind];B[hh];W[ig])");
    struct Step {
        const char* what;
        QString path;  // empty: F2
        bool shown;
    };
    const Step steps[] = {
        {"a Gomocup game with neither names nor times holds nothing more than a .grd", untimed,
         false},
        {"a Gomocup game with its thinking times shows it", timed, true},
        {"a .grd record hides it", {}, false},
        {"a Gomocup game with its players and times shows it", psq, true},
        {"a record of one line with its players shows it", players, true},
        {"a tree with comments shows it", sgf, true},
        {"F2 on the tree hides it", QStringLiteral("F2"), false},
        {"the choice holds for the next tree", sgf, false},
        {"and for the Gomocup game", psq, false},
        {"a .grd record hides it", {}, false},
        {"F2 shows it, even beside a .grd record", QStringLiteral("F2"), true},
        {"and now for the Gomocup game without names or times too", untimed, true},
        {"a .grd record still hides it", {}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.path == QLatin1String("F2"))
            s.Key(Qt::Key_F2);
        else if (step.path.isEmpty())
            s.OpenRecord(QStringLiteral("plain.grd"), "H8 I9");
        else
            s.Open(step.path);
        ASSERT_TRUE(s.messages.shown.empty());
        EXPECT_EQ(s.panel().isVisibleTo(&s.f()), step.shown);
        EXPECT_EQ(s.f().width(),
                  viewer::kStandardClientWidth +
                      (step.shown ? viewer::kReviewPanelWidth + viewer::kMarginPixels : 0));
        EXPECT_EQ(s.f().height(), 421);
    }
    // The Gomocup game's move list gives the times.
    s.Open(psq);
    EXPECT_EQ(s.panel().Moves()->item(1)->text(), QStringLiteral("1. Black H8  1.2 s"));
    EXPECT_EQ(s.panel().Moves()->item(2)->text(), QStringLiteral("2. White I9  0.3 s"));
    EXPECT_TRUE(s.panel().Facts()->text().startsWith(QStringLiteral("Black: engine A\n")));
}

TEST(Review, AFirstMoveWithAlternativesStartsTheLineAtTheEmptyBoard) {
    ReviewWindow s;
    s.Open(s.Write(QStringLiteral("two.sgf"), "(;GM[4]SZ[15](;B[hh];W[ii])(;B[aa]))"));
    EXPECT_EQ(s.state().CurrentMoveIndex, 1);
    s.Key(Qt::Key_Home);
    EXPECT_EQ(s.state().CurrentMoveIndex, -1);
    EXPECT_EQ(s.Pairs(), "01");
    EXPECT_TRUE(DifferOnlyAround(s.board(), board::RenderPosition(s.state().Game, 0),
                                 {CentreOf(7, 7), CentreOf(0, 0)}, board::Geometry::StoneRadius));
    s.Key(Qt::Key_Down);
    s.Key(Qt::Key_Right);
    EXPECT_EQ(s.state().CurrentMoveIndex, 0);
    EXPECT_EQ(s.state().LastMoveIndex, 0);
    EXPECT_EQ(s.state().Game.moves[0].at, (records::Point{0, 0}));
    EXPECT_EQ(s.board(), board::RenderPosition(s.state().Game, 1));
}

TEST(Review, AnSgfCollectionOpensTheChosenGameWithItsTree) {
    ReviewWindow s;
    const QByteArray two =
        QByteArray(kTree) + "(;GM[4]FF[4]SZ[15]PB[Cecilia Ek]EV[Cup];B[hh](;W[ii])(;W[gg]))\n";
    const QString path = s.Write(QStringLiteral("both.sgf"), two);
    s.chooseAnswer.reset();
    s.Open(path);
    ASSERT_EQ(s.chooserShown.size(), 1u);
    EXPECT_EQ(s.chooserShown[0].first, 2u);
    EXPECT_FALSE(s.model().HasGame()) << "cancelling opens nothing";
    s.chooseAnswer = 1;
    s.Open(path);
    ASSERT_TRUE(s.messages.shown.empty());
    EXPECT_EQ(s.state().Game.blackPlayer, QStringLiteral("Cecilia Ek"));
    EXPECT_EQ(s.state().Game.moves.size(), 2u);
    s.Key(Qt::Key_Left);
    EXPECT_EQ(s.model().Alternatives().size(), 2u);
}

TEST(Review, ABrokenSideLineStillOpensTheMainLine) {
    ReviewWindow s;
    // The side line puts a stone on an occupied point: the tree reader refuses it, the main line
    // reads as it always has.
    s.Open(s.Write(QStringLiteral("broken.sgf"), "(;GM[4]SZ[15];B[hh](;W[ii];B[jj])(;W[hh]))"));
    ASSERT_TRUE(s.messages.shown.empty()) << s.messages.shown[0].text.toStdString();
    EXPECT_EQ(s.state().Game.moves.size(), 3u);
    EXPECT_EQ(s.model().Tree().LineCount(), 1u);
}

// A library opens on the position its start flag marks, on the line through it; without one at
// the main line's last move.
TEST(Review, ALibraryOpensOnItsStartPosition) {
    using recordwriters::RenLibNode;
    struct Case {
        const char* what;
        std::vector<RenLibNode> nodes;
        int shown, last;
        const char* pairs;
    } cases[] = {
        {"no start", {{0x78, 0, {}, {}}, {0x79, 0xC0, {}, {}}, {0x89, 0x40, {}, {}}}, 1, 1, "10"},
        {"the side line's end",
         {{0x78, 0, {}, {}}, {0x79, 0xC0, {}, {}}, {0x89, 0x44, {}, {}}},
         1,
         1,
         "10"},
        {"the first move",
         {{0x78, 0x04, {}, {}}, {0x79, 0xC0, {}, {}}, {0x89, 0x40, {}, {}}},
         0,
         1,
         "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReviewWindow s;
        s.Open(
            s.Write(QStringLiteral("library.lib"),
                    recordwriters::RenLibHeader(3, 0) + recordwriters::WriteRenLibNodes(c.nodes)));
        ASSERT_TRUE(s.messages.shown.empty());
        EXPECT_EQ(s.state().CurrentMoveIndex, c.shown);
        EXPECT_EQ(s.state().LastMoveIndex, c.last);
        EXPECT_EQ(s.Pairs(), c.pairs);
        const bool started = std::any_of(c.nodes.begin(), c.nodes.end(),
                                         [](const RenLibNode& n) { return n.flags & 0x04; });
        EXPECT_EQ(s.model().Tree().node(s.model().CurrentNode()).start, started);
        // The letters of the alternatives stand on the board where the position has them.
        const QImage plain = board::RenderPosition(s.state().Game, c.shown + 1);
        if (s.model().Alternatives().empty())
            EXPECT_EQ(s.board(), plain);
        else
            EXPECT_NE(s.board(), plain);
    }
}

TEST(ReviewMarks, LettersRunFromAToZThenOnInTwoLetters) {
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "a"}, {1, "b"}, {25, "z"}, {26, "aa"}, {27, "ab"}, {51, "az"}, {52, "ba"}};
    for (const auto& [k, letters] : cases)
        EXPECT_EQ(viewer::AlternativeLetter(k), QString::fromLatin1(letters)) << k;
}

}  // namespace
