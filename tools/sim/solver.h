// solver.h: solving a level from its layout alone, and bounding its score from below.
#pragma once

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
