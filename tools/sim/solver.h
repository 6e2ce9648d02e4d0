// solver.h: solving a level from its layout alone, and bounding its score from below.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "tools/sim/best_first.h"

// What a solver run found: a checked script, or the reason there is none.
struct Solution {
    bool found = false;
    int searchPresses = 0;  // the score of the search's own solution
    int presses = 0;        // the score after the post-pass
    std::string script;     // the readable script, checked by replaying it
    SearchResult search;
};

// Searches both lives of a level, replays the solution with the real rules, shortens it with the
// post-pass (unless `improve` is false) and returns it as a script.
Solution SolveLevel(int level, const SearchOptions& options, bool improve = true);

// A lower bound on a level's score and how it was shown.
struct LevelBound {
    int bound = 0;
    bool proven = false;  // the bound is the score of a solution: the optimum
    std::string method;
};

// Bounds a level's score: the tour bound of both lives, raised by an exact A* search as far as
// its budget lets it go.
LevelBound BoundLevel(int level, const SearchOptions& options);

// How far the repair of a solution searches.
struct RepairOptions {
    // Each search from a state of the solution; its `from` and `below` are set by the repair.
    SearchOptions search;
    // The states of the solution's way tried as starts: every `stride`-th, from the end back.
    int stride = 1;
    // The whole repair stops after this many seconds.
    double maxSeconds = 600;
    // Where a line goes for each shorter way found, when set.
    std::ostream* progress = nullptr;
    // Called with each shorter script found and checked, so that a long run keeps what it found.
    std::function<void(const std::string&)> afterFind;
};

// What a repair reached: a checked script of `presses`, or nothing when `found` is false.
struct Repair {
    bool found = false;  // the script solves its level, as checked by replaying it
    int level = 0;
    int before = 0;  // the score of the solution repaired
    int presses = 0;
    std::string script;
    long long searches = 0;
};

// Repairs a solving script as a whole: plays it as one way through the states of both lives,
// then from its states, the last first, searches with A* (weighted as the options say) for a
// cheaper way to the end than the solution's own, and splices in every one found. Each search holds
// both lives' remaining presses open at once, which the post-pass, staying within one life, cannot.
// Returns nothing found when the script does not solve its level or cannot be played as such a way.
Repair RepairSolution(const std::string& text, const RepairOptions& options);
