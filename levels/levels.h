// levels.h: the twenty level layouts and the size of the field they fill.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "levels/map_notation.h"

// The playing field, which the board surrounds with a ring of walls.
inline constexpr int kFieldWidth = 21;
inline constexpr int kFieldHeight = 15;
// The built-in levels.
inline constexpr int kLevelCount = 20;
// The most levels that can be in play at once: a pack's limit.
inline constexpr int kMostLevels = 200;
// The start cell: each life starts and ends here, so every layout leaves it empty.
inline constexpr int kStartX = 1;
inline constexpr int kStartY = 1;

// A level's field: layout[x - 1][y - 1] is the code of cell (x, y).
using Layout = std::array<std::array<std::int32_t, kFieldHeight>, kFieldWidth>;

// Returns the layout of built-in level 1..20.
const Layout& BuiltInLayout(int level);
// Returns the number of levels in play: the twenty built-in ones, or those played instead.
int LevelCount();
// Plays `layouts` as levels 1..n in place of the twenty built-in ones, which an empty list
// brings back. Set once before play starts; at most kMostLevels are taken.
void PlayLayouts(std::vector<Layout> layouts);
// Tells whether levels other than the built-in ones are in play.
bool PlayingOtherLevels();

// Returns the code of cell (x, y), x = 1..21, y = 1..15, in the layout of level 1..LevelCount().
std::int32_t LevelLayouts(int level, int x, int y);
// Returns the whole layout of level 1..LevelCount() in play.
const Layout& LevelLayout(int level);
