// solver.cpp: a level solved from its layout, checked with the real rules, and its lower bound.
#include "tools/sim/solver.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <sstream>

#include "tools/sim/improve.h"
#include "tools/sim/life_pair.h"

namespace {

// Plays a script's text with the real rules.
Outcome Replay(const std::string& text, Timeline* timeline = nullptr) {
    std::istringstream in(text);
    Timeline read = ReadTimeline(in);
    const Outcome outcome = Play(read);
    // Moved out only after Play has used it, and handed over whether or not the script solved its
    // level.
    if (timeline) *timeline = std::move(read);
    return outcome;
}

// Makes one line that starts with # and ends in a newline, so that a script's body can follow
// directly. It reads both press counts, which must be set before the call.
std::string Comment(int level, const Solution& s, const SearchOptions& options) {
    std::ostringstream out;
    out << "# Level " << level << " solved by wendeloop-solve from the layout alone: A* over both"
        << " lives, weight " << options.weight << ", " << s.search.nodes << " states, "
        << s.search.seconds << " s, " << s.searchPresses << " presses";
    if (s.presses < s.searchPresses) out << ", shortened by the post-pass to " << s.presses;
    out << ".\n";
    return out.str();
}

// The moves of the pair search that play a solution's presses: each first-life press, replayed
// by the green figure at once, goes before the second life's presses that come at or after the
// clock's reading at which the green figure replays it.
std::optional<std::vector<int>> PairMoves(const std::vector<PressOnClock>& presses) {
    // Merges two lists that are each in clock order. With first-life presses at ticks 3 and 8 and
    // second-life ones at 5 and 8, the order is first 3, second 5, second 8, first 8: on equal
    // ticks the second life's press goes first.
    std::vector<int> moves;
    std::vector<const PressOnClock*> first;
    for (const PressOnClock& p : presses) {
        if (!p.secondLife) first.push_back(&p);
    }
    // Turns a key back into its first-life move by trying MoveKey on each one; -1 means that none
    // has the key.
    const auto moveOf = [](int key) {
        for (int move = 0; move < kFirstOrangeMove; ++move) {
            if (MoveKey(move) == key) return move;
        }
        return -1;
    };
    std::size_t next = 0;
    for (const PressOnClock& p : presses) {
        if (!p.secondLife) continue;
        for (; next < first.size() && first[next]->tick < p.tick; ++next)
            moves.push_back(moveOf(first[next]->key));
        // A second-life move is the first-life move of the same key, shifted up by
        // kFirstOrangeMove.
        moves.push_back(moveOf(p.key) + kFirstOrangeMove);
    }
    for (; next < first.size(); ++next) moves.push_back(moveOf(first[next]->key));
    if (std::find(moves.begin(), moves.end(), -1) != moves.end()) return std::nullopt;
    return moves;
}

// The states along a way of moves from the level's start; nothing when a move cannot be
// played. An orange press that changes nothing is dropped from the way.
std::optional<std::vector<std::vector<std::uint8_t>>> StatesAlong(LifePair& pair,
                                                                  std::vector<int>& moves) {
    // Begins with a copy of the start state, so states[i] is the state before move i and there is
    // one more state than kept moves. RepairSolution relies on this when it picks a state by a
    // move's index.
    std::vector<std::vector<std::uint8_t>> states{{pair.Start(), pair.Start() + pair.StateBytes()}};
    std::vector<int> kept;
    std::vector<std::uint8_t> next(pair.StateBytes());
    for (const int move : moves) {
        if (!pair.Play(states.back().data(), move, next.data())) {
            if (IsFirstLifeMove(move)) return std::nullopt;
            // The dropped press adds no state, so the next move plays from the same last state.
            continue;
        }
        kept.push_back(move);
        states.push_back(next);
    }
    if (!LifePair::Solved(states.back().data())) return std::nullopt;
    // The caller's moves are replaced only here, so they stay as they were when nothing is
    // returned.
    moves = std::move(kept);
    return states;
}

// A stream writes 1.5 as "1.5", where std::to_string would give "1.500000".
std::string WeightText(double weight) {
    std::ostringstream out;
    out << weight;
    return out.str();
}

// Writes pair moves as a script and checks it with the real rules.
std::optional<std::string> CheckedScript(int level, const std::vector<int>& moves) {
    std::ostringstream text;
    WritePairScript(level, moves, text);
    const Outcome outcome = Replay(text.str());
    // The count must match too: the moves' number is used as the score, so a script that solves
    // the level with another count is turned down.
    if (!outcome.solved || outcome.moveCount != static_cast<int>(moves.size())) return std::nullopt;
    return text.str();
}

// The comment line of a repaired script.
std::string Header(const Repair& repair, const RepairOptions& options) {
    // Takes only the level and the old score from the repair, so it can be called in mid-search,
    // before the final press count is set.
    return "# Level " + std::to_string(repair.level) +
           " repaired by wendeloop-solve --repair from a solution of score " +
           std::to_string(repair.before) + ": searches over both lives, weight " +
           WeightText(options.search.weight) + ", from its states.\n";
}

}  // namespace

Repair RepairSolution(const std::string& text, const RepairOptions& options) {
    using Clock = std::chrono::steady_clock;
    // Reading the script and building the tables count towards maxSeconds as well.
    const auto start = Clock::now();
    Repair repair;
    std::istringstream in(text);
    const Timeline timeline = ReadTimeline(in);
    // The level's number comes from the opening Select event; without one there is no level to
    // build the pair for.
    if (timeline.events.empty() || timeline.events[0].kind != ScriptEvent::Kind::Select)
        return repair;
    repair.level = timeline.events[0].number;
    Outcome outcome;
    const auto presses = PressesOnClock(timeline, &outcome);
    if (!outcome.solved) return repair;
    repair.before = outcome.moveCount;
    auto moves = PairMoves(presses);
    if (!moves) return repair;
    LifePair pair(repair.level);
    TourBound bound(pair);
    // This may drop moves, so the script is written after it, from the moves that are left.
    auto states = StatesAlong(pair, *moves);
    if (!states) return repair;
    auto script = CheckedScript(repair.level, *moves);
    if (!script) return repair;
    const auto elapsed = [&] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    // A stride of 0 or less would keep the loop from moving towards the start.
    const int stride = std::max(options.stride, 1);
    // Going backwards keeps i valid after a splice: the moves before i, and the states up to i,
    // stay the same. Five moves with stride 2 are tried at 4, 2 and 0.
    for (int i = static_cast<int>(moves->size()) - 1; i >= 0 && elapsed() < options.maxSeconds;
         i -= stride) {
        SearchOptions search = options.search;
        // Points into the stored states, which are replaced only after the search has returned.
        search.from = (*states)[static_cast<std::size_t>(i)].data();
        // With 30 moves and i = 27, three moves are left, so `below` is 3.
        search.below = static_cast<int>(moves->size()) - i;
        search.maxSeconds = std::min(search.maxSeconds, options.maxSeconds - elapsed());
        search.progress = nullptr;
        const SearchResult found = SearchBothLives(pair, bound, search);
        ++repair.searches;
        if (!found.found) {
            if (options.progress) {
                *options.progress << "from move " << i << ": none under " << search.below
                                  << " moves (" << found.nodes << " states, "
                                  << (found.exhausted ? "all searched" : "stopped") << ", "
                                  << found.seconds << " s)\n";
            }
            continue;
        }
        std::vector<int> shorter(moves->begin(), moves->begin() + i);
        shorter.insert(shorter.end(), found.moves.begin(), found.moves.end());
        auto checked = CheckedScript(repair.level, shorter);
        auto along = StatesAlong(pair, shorter);
        // If either check fails, the current way stays whole and the next search starts a stride
        // earlier.
        if (!checked || !along) continue;
        if (options.progress) {
            *options.progress << "from move " << i << ": " << moves->size() - i << " -> "
                              << found.moves.size() << " moves (" << found.nodes << " states, "
                              << found.seconds << " s); score " << shorter.size() << ", "
                              << elapsed() << " s\n";
        }
        *moves = std::move(shorter);
        *states = std::move(*along);
        *script = std::move(*checked);
        if (options.afterFind) options.afterFind(Header(repair, options) + *script);
    }
    repair.presses = static_cast<int>(moves->size());
    repair.script = Header(repair, options) + *script;
    // True also when no search found a shorter way: the script is then the solution that came in,
    // written anew from its moves.
    repair.found = Replay(repair.script).solved;
    return repair;
}

Solution SolveLevel(int level, const SearchOptions& options, bool improve) {
    LifePair pair(level);
    TourBound bound(pair);
    Solution solution;
    solution.search = SearchBothLives(pair, bound, options);
    // The search's result is returned with it, so the caller still sees how far it got.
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
        // Only a strictly shorter result replaces the search's own script; a tie keeps it.
        if (const auto better = Improve(timeline); better && better->outcome.moveCount < presses) {
            std::ostringstream shorter;
            WriteTimeline(better->timeline, shorter);
            body = shorter.str();
            solution.presses = better->outcome.moveCount;
        }
    }
    solution.script = Comment(level, solution, options) + body;
    // Replays the very text that is returned, comment line included, and its count must equal the
    // reported presses.
    const Outcome check = Replay(solution.script);
    solution.found = check.solved && check.moveCount == solution.presses;
    return solution;
}

LevelBound BoundLevel(int level, const SearchOptions& options) {
    LifePair pair(level);
    TourBound bound(pair);
    const int root = bound.Estimate(pair.Start());
    SearchOptions exact = options;
    // A weight above 1 may settle for a dearer solution, so only weight 1 can show that none is
    // cheaper.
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
        // With `below` at 50 and nothing found, a solution costs at least 50. That is a bound but
        // no solution, so `proven` stays false.
        result.bound = options.below;
        method << "A* with the tour bound searched all " << search.nodes
               << " states that might lead below " << options.below << ": none does";
    } else if (search.exhausted) {
        result.bound = TourBound::kHopeless;
        method << "A* searched all " << search.nodes << " states: no solution";
    } else if (search.lowerBound > root) {
        // A search that ran out of budget still counts if it got past the start's estimate: from
        // 40 at the root to 43, the bound is 43.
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
