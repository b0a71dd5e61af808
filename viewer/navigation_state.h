#pragma once
// The moves of the navigation buttons as pure transitions: which move is shown next, and what
// happens to the two button pairs. Form1 applies them.

namespace viewer {

// What a step does to a pair of buttons: the back pair (Cmd_Start, Cmd_Prev) or the forward
// pair (Cmd_Next, Cmd_End), whose members are always enabled or disabled together.
enum class PairChange { Keep, Enable, Disable };

struct NavigationStep {
    int index = 0;  // the new CurrentMoveIndex
    PairChange back = PairChange::Keep;
    PairChange forward = PairChange::Keep;
};

// To the first move: the back pair off, the forward pair on.
NavigationStep StepToFirst();
// To the last move: the forward pair off, the back pair on.
NavigationStep StepToLast(int last);
// `count` moves on from `current`. Short of the last move only the back pair is enabled; at or
// past it the result is that of StepToLast.
NavigationStep StepForward(int current, int last, int count = 1);
// `count` moves back from `current`. Above the first move only the forward pair is enabled; at
// or before it the result is that of StepToFirst.
NavigationStep StepBack(int current, int count = 1);

// The buttons that fit showing `current` of a record whose last move is `last` (>= 0): the back
// pair exactly when current > 0, the forward pair exactly when current < last. A one-move record
// settles at its last move (back pair on, forward pair off), as after loading.
NavigationStep SettleAt(int current, int last);

}  // namespace viewer
