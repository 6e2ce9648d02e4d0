// levels.h: the twenty layouts and the builder that puts one on the board.
#pragma once

#include <cstdint>

#include "game/game.h"

// Returns the code of cell (x, y), x = 1..21, y = 1..15, in the layout of level 1..20.
std::int32_t LevelLayouts(int level, int x, int y);

// Builds the board of the current Level afresh and paints it on the window surface.
void BuildLevel(Game& game);
