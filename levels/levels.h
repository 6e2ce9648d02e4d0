// levels.h: the twenty level layouts and the size of the field they fill.
#pragma once

#include <cstdint>

#include "levels/map_notation.h"

// The playing field, which the board surrounds with a ring of walls.
inline constexpr int kFieldWidth = 21;
inline constexpr int kFieldHeight = 15;
inline constexpr int kLevelCount = 20;
// The start cell: each life starts and ends here, so every layout leaves it empty.
inline constexpr int kStartX = 1;
inline constexpr int kStartY = 1;

// Returns the code of cell (x, y), x = 1..21, y = 1..15, in the layout of level 1..20.
std::int32_t LevelLayouts(int level, int x, int y);
