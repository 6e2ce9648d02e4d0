// no_way_left.h: a search, made a slice at a time, for whether a level whose replay has ended
// can still be solved.
#pragma once

#include "game/state.h"

// STUB until the real search is merged: the same interface, but it gives up at once.
// Replace this header and no_way_left.cpp with the real ones; nothing else changes.
class NoWayLeftSearch {
  public:
    // What the search knows so far.
    enum class Verdict {
        Searching,      // not done: call Step again
        WayLeft,        // some key presses still solve the level
        NoWayLeft,      // no key presses can solve it any more
        GaveUp,         // more positions than the cap; nothing is known, so nothing is said
        NotApplicable,  // no replay has ended in a level still being played: nothing to decide
    };

    // The distinct positions kept before the search gives up.
    static constexpr int kDefaultStateCap = 200000;
    // Positions expanded in one slice.
    static constexpr int kDefaultSliceBudget = 256;

    // Makes a search that gives up once it would keep more than stateCap positions.
    explicit NoWayLeftSearch(int stateCap = kDefaultStateCap);

    // Tells whether the search answers anything for a state: a second life whose replay has
    // ended while the level is still being played.
    static bool Applies(const GameState& state);

    // Drops any earlier search and starts one from a copy of the state.
    Verdict Start(const GameState& state);
    // Expands up to nodeBudget positions and returns the verdict.
    Verdict Step(int nodeBudget = kDefaultSliceBudget);
    // Returns the verdict so far; NotApplicable before the first Start.
    Verdict Current() const { return verdict_; }

  private:
    int stateCap_;
    Verdict verdict_ = Verdict::NotApplicable;
};
