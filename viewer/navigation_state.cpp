#include "viewer/navigation_state.h"

namespace viewer {

NavigationStep StepToFirst() { return {0, PairChange::Disable, PairChange::Enable}; }

NavigationStep StepToLast(int last) { return {last, PairChange::Enable, PairChange::Disable}; }

NavigationStep StepForward(int current, int last, int count) {
    // An index counts the moves of a game held in memory and a step is a page at most, so the
    // sum cannot overflow.
    const int next = current + count;
    if (next < last) return {next, PairChange::Enable, PairChange::Keep};
    return StepToLast(last);
}

NavigationStep StepBack(int current, int count) {
    const int previous = current - count;
    if (previous > 0) return {previous, PairChange::Keep, PairChange::Enable};
    return StepToFirst();
}

NavigationStep SettleAt(int current, int last) {
    const bool back = current > 0 || last == 0;
    const bool forward = current < last;
    return {current, back ? PairChange::Enable : PairChange::Disable,
            forward ? PairChange::Enable : PairChange::Disable};
}

}  // namespace viewer
