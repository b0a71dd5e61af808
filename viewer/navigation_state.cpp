#include "viewer/navigation_state.h"

namespace viewer {

NavigationStep StepToFirst() { return {0, PairChange::Disable, PairChange::Enable}; }

NavigationStep StepToLast(std::int16_t last) {
    return {last, PairChange::Enable, PairChange::Disable};
}

NavigationStep StepForward(std::int16_t current, std::int16_t last, int count) {
    // The index stays within 0 ... 254, so the sum cannot overflow.
    const int next = current + count;
    if (next < last) return {static_cast<std::int16_t>(next), PairChange::Enable, PairChange::Keep};
    return StepToLast(last);
}

NavigationStep StepBack(std::int16_t current, int count) {
    const int previous = current - count;
    if (previous > 0)
        return {static_cast<std::int16_t>(previous), PairChange::Keep, PairChange::Enable};
    return StepToFirst();
}

NavigationStep SettleAt(std::int16_t current, std::int16_t last) {
    const bool back = current > 0 || last == 0;
    const bool forward = current < last;
    return {current, back ? PairChange::Enable : PairChange::Disable,
            forward ? PairChange::Enable : PairChange::Disable};
}

}  // namespace viewer
