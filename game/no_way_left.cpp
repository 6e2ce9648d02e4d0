// no_way_left.cpp: STUB of the search for a way left, to be replaced by the real one at merge;
// it decides nothing and gives up at once.
#include "game/no_way_left.h"

NoWayLeftSearch::NoWayLeftSearch(int stateCap) : stateCap_(stateCap) {}

bool NoWayLeftSearch::Applies(const GameState& state) {
    return state.GameActive && state.Phase == 2 && state.ReplayIndex == state.TrackLength;
}

NoWayLeftSearch::Verdict NoWayLeftSearch::Start(const GameState& state) {
    verdict_ = Applies(state) && stateCap_ > 0 ? Verdict::GaveUp : Verdict::NotApplicable;
    return verdict_;
}

NoWayLeftSearch::Verdict NoWayLeftSearch::Step(int) { return verdict_; }
