// generate.h: new levels made from a seed and kept only when the solver solves them and the
// second life's orange figure is needed to do it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "levels/pack.h"

// How many levels to make and how far each search may go. Every budget counts search states, so
// that one seed gives the same levels on any machine at any load.
struct GenerateOptions {
    std::uint64_t seed = 1;
    int count = 20;
    // The most candidates tried in all.
    int attempts = 2000;
    // The states of the A* search over both lives that must solve a candidate.
    long long solveNodes = 2'000'000;
    // The states of the search without the second life's orange presses, which must run out of
    // states without a solution.
    long long aloneNodes = 1'000'000;
    // The fewest presses a kept level may take, so that none is over at a glance.
    int leastPar = 40;
    // Where a line goes for each level kept, when set.
    std::ostream* progress = nullptr;
};

// A level kept, with what its solving cost.
struct GeneratedLevel {
    Layout layout{};
    int par = 0;
    // States the A* search stored to solve it from the layout alone: its difficulty.
    long long nodes = 0;
    // States the search without second-life orange presses went through to show it needs them.
    long long aloneNodes = 0;
    int attempt = 0;     // the candidate's number, from 0
    std::string script;  // the solving script, for level 1 of a pack of this one level
};

// Builds candidate `attempt` of `seed`: a room from the start cell, a vault behind the door, and
// stars, a button, blocks and an anti-block placed at random. Always passes CheckLayout.
Layout CandidateLayout(std::uint64_t seed, int attempt);

// What the search that forbids the second life's orange presses found.
enum class AloneResult { Solved, Unsolvable, Undecided };

// Searches every way of playing the level in which the orange figure makes no press in its second
// life, breadth first over the first life's presses (each replayed at once by the green figure),
// for at most `maxNodes` states. Plays the level `level` in play.
AloneResult SolveWithoutSecondOrange(int level, long long maxNodes, long long* nodes = nullptr);

// Keeps a layout when it is not solvable without the second life's orange presses (shown within
// `aloneNodes` states) and A* solves it within `solveNodes` states in at least `leastPar` presses;
// nothing otherwise. Plays the layout as the only level while it judges, then the built-in ones.
std::optional<GeneratedLevel> JudgeLevel(const Layout& layout, const GenerateOptions& options);

// Makes the levels: candidates in turn, each solved within the budget, with a par of at least
// `leastPar`, and not solvable without the second life's orange presses, as JudgeLevel judges.
std::vector<GeneratedLevel> GenerateLevels(const GenerateOptions& options);

// The kept levels as a pack with their pars, titled by number and seed.
LevelPack GeneratedPack(const std::vector<GeneratedLevel>& levels, std::uint64_t seed);

// A level's solving script for pack level `number`: the script's level select renumbered.
std::string ScriptForLevel(const GeneratedLevel& level, int number);
