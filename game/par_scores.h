// par_scores.h: each level's par, the fewest key presses we know to solve it, and the script
// in the solutions folder that does.
#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "levels/levels.h"

// A level's par and the name of its solution's file.
struct ParScore {
    int level;
    int par;
    std::string_view solution;
};

// Every level's par, in level order; the tests play each solution and the README shows them.
inline constexpr ParScore kParScores[] = {
    {1, 124, "level01.txt"},  {2, 110, "level02.txt"},  {3, 156, "level03.txt"},
    {4, 28, "level04.txt"},   {5, 76, "level05.txt"},   {6, 26, "level06.txt"},
    {7, 50, "level07.txt"},   {8, 98, "level08.txt"},   {9, 172, "level09.txt"},
    {10, 210, "level10.txt"}, {11, 180, "level11.txt"}, {12, 152, "level12.txt"},
    {13, 162, "level13.txt"}, {14, 190, "level14.txt"}, {15, 184, "level15.txt"},
    {16, 308, "level16.txt"}, {17, 260, "level17.txt"}, {18, 160, "level18.txt"},
    {19, 154, "level19.txt"}, {20, 726, "level20.txt"},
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
        if (entry.level != level || entry.par <= 0) return false;
        const std::string_view name = entry.solution;
        if (name.size() != 11 || name.substr(0, 5) != "level" || name.substr(7) != ".txt" ||
            name[5] != '0' + level / 10 || name[6] != '0' + level % 10) {
            return false;
        }
    }
    return true;
}
static_assert(ParTableInOrder(), "kParScores must hold levels 1..20 in order, each with its file");
