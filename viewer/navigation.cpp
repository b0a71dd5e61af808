// Stepping through the loaded game: first, previous, next and last move, by button or by key.
#include "viewer/form1.h"

#include "viewer/navigation_state.h"

#include <QToolButton>

namespace viewer {

namespace {
// PgUp and PgDn step by this many moves.
constexpr int kPageMoves = 10;
}  // namespace

void Form1::ShowStep(const NavigationStep& planned) {
    state_.CurrentMoveIndex = planned.index;
    const unsigned serial = ++stepsShown_;
    // The drawing handles window events during its font search; a click handled there shows its
    // own move, and the drawing then shows the index as it is by that time. This step's button
    // changes were planned for the index it set; after another step they would no longer fit
    // (the forward pair could stay off in the middle of the game), so the buttons then follow
    // the index that is shown.
    RedrawPosition();
    const NavigationStep step =
        serial == stepsShown_ ? planned : SettleAt(state_.CurrentMoveIndex, state_.LastMoveIndex);
    if (step.back == PairChange::Disable) {
        DisableButton(Cmd_Prev);
        DisableButton(Cmd_Start);
    }
    if (step.forward == PairChange::Disable) {
        DisableButton(Cmd_Next);
        DisableButton(Cmd_End);
    }
    if (step.back == PairChange::Enable) {
        EnableButton(Cmd_Prev);
        EnableButton(Cmd_Start);
    }
    if (step.forward == PairChange::Enable) {
        EnableButton(Cmd_Next);
        EnableButton(Cmd_End);
    }
}

void Form1::Cmd_Start_Click() {
    if (state_.LastMoveIndex >= 0) ShowStep(StepToFirst());
    FocusBoard();
}

void Form1::Cmd_Prev_Click() {
    if (state_.LastMoveIndex >= 0) ShowStep(StepBack(state_.CurrentMoveIndex));
    FocusBoard();
}

void Form1::Cmd_Next_Click() {
    if (state_.LastMoveIndex >= 0)
        ShowStep(StepForward(state_.CurrentMoveIndex, state_.LastMoveIndex));
    FocusBoard();
}

void Form1::Cmd_End_Click() {
    if (state_.LastMoveIndex >= 0) ShowStep(StepToLast(state_.LastMoveIndex));
    FocusBoard();
}

bool Form1::BoardKey(int key) {
    // A key does what its button does, and only while that button can be clicked.
    QToolButton* button = nullptr;
    switch (key) {
        case Qt::Key_Left: button = Cmd_Prev; break;
        case Qt::Key_Right: button = Cmd_Next; break;
        case Qt::Key_Home: button = Cmd_Start; break;
        case Qt::Key_End: button = Cmd_End; break;
        case Qt::Key_PageUp: button = Cmd_Prev; break;
        case Qt::Key_PageDown: button = Cmd_Next; break;
        default: return DiagramKey(key);
    }
    if (!button->isEnabled() || state_.LastMoveIndex < 0) return false;
    if (key == Qt::Key_PageUp)
        ShowStep(StepBack(state_.CurrentMoveIndex, kPageMoves));
    else if (key == Qt::Key_PageDown)
        ShowStep(StepForward(state_.CurrentMoveIndex, state_.LastMoveIndex, kPageMoves));
    else
        button->click();
    FocusBoard();
    return true;
}

}  // namespace viewer
