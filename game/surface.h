// surface.h: how cells are drawn on the window surface and restored from the backdrop.
#pragma once

#include "game/game.h"
#include "game/geometry.h"

// Copies cell (x, y) from the backdrop onto the window surface.
void RestoreCell(Game& game, int x, int y);
// Copies the whole window rectangle from the backdrop onto the window surface.
void RestoreWindow(Game& game);
// Draws a picture with its top-left corner on cell (x, y) of the window surface.
void DrawOnCell(Game& game, Picture picture, int x, int y);
