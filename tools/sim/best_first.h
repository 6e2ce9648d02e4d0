// best_first.h: A* and weighted A* over both lives of a level at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "tools/sim/life_pair.h"
#include "tools/sim/tour_bound.h"

// The most threads a search runs on.
inline constexpr int kMaxSearchThreads = 16;

// How far and how greedily a search goes.
struct SearchOptions {
    // f = g + weight * h; 1 finds a cheapest solution, more finds one sooner.
    double weight = 1.0;
    long long maxNodes = 50'000'000;
    double maxSeconds = 600;
    // The stored states, their records and the tables together stay under this, the growth of
    // a table included; wendeloop-solve sets it from the memory the machine has available.
    std::uint64_t maxBytes = std::uint64_t{5} << 30;
    // States whose g + h reaches this are never stored: only solutions below it are sought,
    // and a search that runs out of states proves that there is none. 0: no limit.
    int below = 0;
    // The state to search from, of pair.StateBytes() bytes; null: the level's start.
    const std::uint8_t* from = nullptr;
    // Threads that play the moves of the states expanded together; the stored states and the
    // solution are the same for any number of them.
    int threads = 1;
    // Where a progress line goes every second, when set.
    std::ostream* progress = nullptr;
};

// Why a search stopped before it found a solution or ran out of states.
enum class SearchLimit { None, Nodes, Memory, Seconds };

// What a search found and what it cost.
struct SearchResult {
    bool found = false;
    std::vector<int> moves;  // the moves of the solution, in order
    long long nodes = 0;     // states stored
    long long expanded = 0;  // states whose moves were tried
    double seconds = 0;
    // A proven lower bound on the level's score: the least g + h left open when the search
    // stopped, the score found with weight 1, the limit `below` when every state under it was
    // searched, or kHopeless when no solution exists at all.
    int lowerBound = 0;
    // Every state was searched; with weight 1 the bound is then exact.
    bool exhausted = false;
    // The limit that stopped the search early, if one did.
    SearchLimit stoppedBy = SearchLimit::None;
};

// Returns the memory a search may take by default: half of what the system has available now,
// by /proc/meminfo's MemAvailable or else the free pages.
std::uint64_t DefaultSearchBytes();

// Searches for the fewest presses that solve the level, best-first on g + weight * h.
SearchResult SearchBothLives(LifePair& pair, const TourBound& bound, const SearchOptions& options);
