// par_scores.h: each level's par, the fewest key presses we know to solve it, and the script
// in the solutions folder that does.
#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "levels/levels.h"

// A level's par, the name of its solution's file, and what the solver knows of it.
struct ParScore {
    int level;
    int par;
    std::string_view solution;
    // No solution has fewer presses: the solver's search ruled out every one below it (its logs
    // are in solutions/logs). A par equal to its bound is optimal.
    int bound;
    // The solver found a solution of this par from the layout alone, with no script to start from.
    bool unaided;

    constexpr bool Proven() const { return par == bound; }
};

// Every level's par, in level order; the tests play each solution and the README shows them.
inline constexpr ParScore kParScores[] = {
    {1, 124, "level01.txt", 124, true},   {2, 110, "level02.txt", 110, true},
    {3, 156, "level03.txt", 156, true},   {4, 26, "level04.txt", 26, true},
    {5, 76, "level05.txt", 68, false},    {6, 26, "level06.txt", 26, true},
    {7, 50, "level07.txt", 50, true},     {8, 98, "level08.txt", 94, true},
    {9, 172, "level09.txt", 150, false},  {10, 206, "level10.txt", 158, false},
    {11, 176, "level11.txt", 107, false}, {12, 152, "level12.txt", 124, false},
    {13, 162, "level13.txt", 162, true},  {14, 190, "level14.txt", 98, false},
    {15, 180, "level15.txt", 150, false}, {16, 286, "level16.txt", 140, false},
    {17, 188, "level17.txt", 188, true},  {18, 150, "level18.txt", 82, false},
    {19, 154, "level19.txt", 82, false},  {20, 726, "level20.txt", 146, false},
};

// Returns the par entry of a level 1..20.
constexpr const ParScore& ParOf(int level) {
    assert(level >= 1 && level <= kLevelCount);
    return kParScores[level - 1];
}

// Each entry sits at its level's place and names that level's file, "levelNN.txt".
consteval bool ParTableInOrder() {
    if (std::size(kParScores) != static_cast<std::size_t>(kLevelCount)) return false;
    for (int i = 0; i < kLevelCount; ++i) {
        const ParScore& entry = kParScores[i];
        const int level = i + 1;
        if (entry.level != level || entry.par <= 0 || entry.bound > entry.par) return false;
        const std::string_view name = entry.solution;
        if (name.size() != 11 || name.substr(0, 5) != "level" || name.substr(7) != ".txt" ||
            name[5] != '0' + level / 10 || name[6] != '0' + level % 10) {
            return false;
        }
    }
    return true;
}
static_assert(ParTableInOrder(), "kParScores must hold levels 1..20 in order, each with its file");
