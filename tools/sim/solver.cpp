// solver.cpp: a level solved from its layout, checked with the real rules, and its lower bound.
#include "tools/sim/solver.h"

#include <sstream>

#include "tools/sim/improve.h"

namespace {

// Plays a script's text with the real rules.
Outcome Replay(const std::string& text, Timeline* timeline = nullptr) {
    std::istringstream in(text);
    Timeline read = ReadTimeline(in);
    const Outcome outcome = Play(read);
    if (timeline) *timeline = std::move(read);
    return outcome;
}

std::string Comment(int level, const Solution& s, const SearchOptions& options) {
    std::ostringstream out;
    out << "# Level " << level << " solved by wendeloop-solve from the layout alone: A* over both"
        << " lives, weight " << options.weight << ", " << s.search.nodes << " states, "
        << s.search.seconds << " s, " << s.searchPresses << " presses";
    if (s.presses < s.searchPresses) out << ", shortened by the post-pass to " << s.presses;
    out << ".\n";
    return out.str();
}

}  // namespace

Solution SolveLevel(int level, const SearchOptions& options, bool improve) {
    LifePair pair(level);
    TourBound bound(pair);
    Solution solution;
    solution.search = SearchBothLives(pair, bound, options);
    if (!solution.search.found) return solution;
    std::ostringstream text;
    WritePairScript(level, solution.search.moves, text);
    Timeline timeline;
    const Outcome outcome = Replay(text.str(), &timeline);
    const auto presses = static_cast<int>(solution.search.moves.size());
    // The search plays the same rules, so its plan solves when written out; a plan that does not
    // is a fault of the search, not a solution.
    if (!outcome.solved || outcome.moveCount != presses) return solution;
    solution.searchPresses = solution.presses = presses;
    std::string body = text.str();
    if (improve) {
        if (const auto better = Improve(timeline); better && better->outcome.moveCount < presses) {
            std::ostringstream shorter;
            WriteTimeline(better->timeline, shorter);
            body = shorter.str();
            solution.presses = better->outcome.moveCount;
        }
    }
    solution.script = Comment(level, solution, options) + body;
    const Outcome check = Replay(solution.script);
    solution.found = check.solved && check.moveCount == solution.presses;
    return solution;
}

LevelBound BoundLevel(int level, const SearchOptions& options) {
    LifePair pair(level);
    TourBound bound(pair);
    const int root = bound.Estimate(pair.Start());
    SearchOptions exact = options;
    exact.weight = 1.0;
    const SearchResult search = SearchBothLives(pair, bound, exact);
    LevelBound result;
    std::ostringstream method;
    if (search.found) {
        result.bound = search.lowerBound;
        result.proven = true;
        method << "A* with the tour bound found a solution of " << result.bound << " presses after "
               << search.nodes << " states, and none is cheaper";
    } else if (search.exhausted && options.below > 0) {
        result.bound = options.below;
        method << "A* with the tour bound searched all " << search.nodes
               << " states that might lead below " << options.below << ": none does";
    } else if (search.exhausted) {
        result.bound = TourBound::kHopeless;
        method << "A* searched all " << search.nodes << " states: no solution";
    } else if (search.lowerBound > root) {
        result.bound = search.lowerBound;
        method << "A* with the tour bound, stopped after " << search.nodes
               << " states, ruled out every solution below " << result.bound
               << " (tour bound at the start: " << root << ")";
    } else {
        result.bound = root;
        method << "tour bound: the two lives' shortest tours over the stars on the walls alone";
    }
    result.method = method.str();
    return result;
}
