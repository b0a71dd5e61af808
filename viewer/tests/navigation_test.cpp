#include "started_form.h"
#include "viewer/navigation_state.h"

#include <QStringList>
#include <QTest>

#include <vector>

namespace {

using namespace viewer;
using viewer::testing::Expected;
using viewer::testing::StartedForm;

QByteArray Moves(int count) {
    QStringList t;
    for (int i = 0; i < count; ++i)
        t << QStringLiteral("%1%2").arg(QChar(u'A' + i % 15)).arg(1 + i / 15);
    return t.join(u' ').toLatin1();
}

TEST(NavigationSteps, PureTransitions) {
    struct Case {
        NavigationStep got;
        std::int16_t index;
        PairChange back, forward;
    };
    using P = PairChange;
    const Case cases[] = {
        {StepToFirst(), 0, P::Disable, P::Enable},
        {StepToLast(9), 9, P::Enable, P::Disable},
        {StepForward(0, 9), 1, P::Enable, P::Keep},
        {StepForward(7, 9), 8, P::Enable, P::Keep},
        {StepForward(8, 9), 9, P::Enable, P::Disable},  // reaching the last move
        {StepForward(0, 0), 0, P::Enable, P::Disable},  // a one-move record
        {StepBack(9), 8, P::Keep, P::Enable},
        {StepBack(2), 1, P::Keep, P::Enable},
        {StepBack(1), 0, P::Disable, P::Enable},  // reaching the first move
        {StepBack(0), 0, P::Disable, P::Enable},
        {StepForward(3, 20, 10), 13, P::Enable, P::Keep},
        {StepForward(12, 20, 10), 20, P::Enable, P::Disable},
        {StepForward(250, 254, 10), 254, P::Enable, P::Disable},
        {StepBack(15, 10), 5, P::Keep, P::Enable},
        {StepBack(10, 10), 0, P::Disable, P::Enable},
        {StepBack(4, 10), 0, P::Disable, P::Enable},
        {SettleAt(0, 9), 0, P::Disable, P::Enable},
        {SettleAt(4, 9), 4, P::Enable, P::Enable},
        {SettleAt(9, 9), 9, P::Enable, P::Disable},
        {SettleAt(0, 0), 0, P::Enable, P::Disable},
    };
    int row = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.index, c.index) << "row " << row;
        EXPECT_EQ(c.got.back, c.back) << "row " << row;
        EXPECT_EQ(c.got.forward, c.forward) << "row " << row;
        ++row;
    }
}

enum Action { kStart, kPrev, kNext, kEnd };

struct Expect {
    Action click;
    std::int16_t index;  // CurrentMoveIndex afterwards; the board shows moves 0 ... index
    const char* pairs;   // back pair, forward pair: 1 enabled, 0 disabled
};

void Click(StartedForm& s, Action a) {
    const ButtonId ids[] = {Start, Prev, Next, End};
    QToolButton* button = s.f().Button(ids[a]);
    ASSERT_TRUE(button->isEnabled()) << "a disabled button cannot be clicked: " << a;
    s.f().Button(Open)->setFocus();
    button->click();
}

TEST(Navigation, ClickSequencesOnTenTwoAndOneMoves) {
    struct Sequence {
        int moves;
        std::vector<Expect> steps;
    };
    const Sequence sequences[] = {
        {10,
         {{kPrev, 8, "11"},
          {kStart, 0, "01"},
          {kNext, 1, "11"},
          {kNext, 2, "11"},
          {kEnd, 9, "10"},
          {kPrev, 8, "11"},
          {kNext, 9, "10"},
          {kStart, 0, "01"},
          {kEnd, 9, "10"}}},
        {2, {{kPrev, 0, "01"}, {kNext, 1, "10"}, {kStart, 0, "01"}, {kEnd, 1, "10"}}},
        // One move: first and last at once; every click swaps the pairs and redraws the stone.
        {1, {{kPrev, 0, "01"}, {kNext, 0, "10"}, {kStart, 0, "01"}, {kEnd, 0, "10"}}},
    };
    for (const Sequence& seq : sequences) {
        SCOPED_TRACE(seq.moves);
        StartedForm s;
        s.OpenRecord(QStringLiteral("game.grd"), Moves(seq.moves));
        ASSERT_EQ(s.state().LastMoveIndex, seq.moves - 1);
        EXPECT_EQ(s.Pairs(), "10") << "after loading: at the last move";
        EXPECT_EQ(s.board(), Expected(s.state().Game, seq.moves - 1));
        int step = 0;
        for (const Expect& e : seq.steps) {
            SCOPED_TRACE(step++);
            Click(s, e.click);
            EXPECT_EQ(s.state().CurrentMoveIndex, e.index);
            EXPECT_EQ(s.state().LastMoveIndex, seq.moves - 1);
            EXPECT_EQ(s.Pairs(), e.pairs);
            EXPECT_EQ(s.board(), Expected(s.state().Game, e.index));
            EXPECT_TRUE(s.BoardHasFocus());
        }
        EXPECT_TRUE(s.messages.shown.empty());
    }
}

TEST(Navigation, WithoutARecordHandlersOnlyMoveTheFocus) {
    StartedForm s;
    const QImage empty = s.board().copy();
    EXPECT_EQ(s.Pairs(), "00");
    for (auto handler : {&Form1::Cmd_Start_Click, &Form1::Cmd_Prev_Click, &Form1::Cmd_Next_Click,
                         &Form1::Cmd_End_Click}) {
        s.f().Button(Open)->setFocus();
        (s.f().*handler)();
        EXPECT_EQ(s.state().CurrentMoveIndex, 0);
        EXPECT_EQ(s.state().LastMoveIndex, -1);
        EXPECT_EQ(s.Pairs(), "00");
        EXPECT_EQ(s.board(), empty);
        EXPECT_TRUE(s.BoardHasFocus());
    }
    for (int key :
         {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown})
        QTest::keyClick(&s.f().PicShow(), Qt::Key(key));
    EXPECT_EQ(s.Pairs(), "00");
    EXPECT_EQ(s.board(), empty);
}

TEST(Navigation, KeysOnTheBoardDoWhatTheEnabledButtonsDo) {
    struct KeyStep {
        Qt::Key key;
        std::int16_t index;
        const char* pairs;
    };
    const KeyStep steps[] = {
        {Qt::Key_End, 24, "10"},  // disabled: nothing happens
        {Qt::Key_Right, 24, "10"},    {Qt::Key_PageDown, 24, "10"},
        {Qt::Key_Left, 23, "11"},     {Qt::Key_PageUp, 13, "11"},
        {Qt::Key_PageUp, 3, "11"},    {Qt::Key_PageUp, 0, "01"},  // clamped at the first move
        {Qt::Key_Left, 0, "01"},      {Qt::Key_Home, 0, "01"},
        {Qt::Key_PageUp, 0, "01"},    {Qt::Key_Right, 1, "11"},
        {Qt::Key_PageDown, 11, "11"}, {Qt::Key_PageDown, 21, "11"},
        {Qt::Key_PageDown, 24, "10"},                         // clamped at the last move
        {Qt::Key_Home, 0, "01"},      {Qt::Key_Up, 0, "01"},  // other keys do nothing
        {Qt::Key_Space, 0, "01"},     {Qt::Key_End, 24, "10"},
    };
    StartedForm s;
    s.OpenRecord(QStringLiteral("game.grd"), Moves(25));
    int row = 0;
    for (const KeyStep& k : steps) {
        SCOPED_TRACE(row++);
        QTest::keyClick(&s.f().PicShow(), k.key);
        EXPECT_EQ(s.state().CurrentMoveIndex, k.index);
        EXPECT_EQ(s.Pairs(), k.pairs);
        EXPECT_EQ(s.board(), Expected(s.state().Game, k.index));
    }
}

TEST(Navigation, PageKeysOnAOneMoveRecordSwapLikeTheButtons) {
    StartedForm s;
    s.OpenRecord(QStringLiteral("one.grd"), "H8");
    QTest::keyClick(&s.f().PicShow(), Qt::Key_PageDown);
    EXPECT_EQ(s.Pairs(), "10") << "forward pair disabled: nothing happens";
    QTest::keyClick(&s.f().PicShow(), Qt::Key_PageUp);
    EXPECT_EQ(s.Pairs(), "01");
    QTest::keyClick(&s.f().PicShow(), Qt::Key_PageDown);
    EXPECT_EQ(s.Pairs(), "10");
    EXPECT_EQ(s.state().CurrentMoveIndex, 0);
}

// The drawing handles window events during its font search, so a click already queued is
// handled inside the first handler's drawing; the board then shows the final index, and the
// buttons fit it (the outer handler's own button changes would not).
TEST(Navigation, AClickHandledDuringTheDrawingLeavesTheBoardAtTheFinalIndex) {
    StartedForm s;
    s.OpenRecord(QStringLiteral("game.grd"), Moves(10));
    Form1* form = s.form.get();
    QMetaObject::invokeMethod(
        form, [form] { form->Cmd_Start_Click(); }, Qt::QueuedConnection);
    form->Cmd_End_Click();
    EXPECT_EQ(s.state().CurrentMoveIndex, 0);
    EXPECT_EQ(s.board(), Expected(s.state().Game, 0));
    EXPECT_EQ(s.Pairs(), "01") << "at the first move, whatever End planned";

    QMetaObject::invokeMethod(
        form, [form] { form->Cmd_Next_Click(); }, Qt::QueuedConnection);
    form->Cmd_Next_Click();
    EXPECT_EQ(s.state().CurrentMoveIndex, 2);
    EXPECT_EQ(s.board(), Expected(s.state().Game, 2));
    EXPECT_EQ(s.Pairs(), "11");

    // While a record loads, a queued click already works on the new record.
    QMetaObject::invokeMethod(
        form, [form] { form->Cmd_Prev_Click(); }, Qt::QueuedConnection);
    s.OpenRecord(QStringLiteral("other.grd"), "A1 B2 C3 D4 E5");
    EXPECT_EQ(s.state().LastMoveIndex, 4);
    EXPECT_EQ(s.state().CurrentMoveIndex, 3);
    EXPECT_EQ(s.board(), Expected(s.state().Game, 3));
    EXPECT_EQ(s.Pairs(), "11");
}

}  // namespace
