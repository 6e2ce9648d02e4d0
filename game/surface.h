// surface.h: where cells lie on the window and how they are drawn and restored.
#pragma once

#include "game/game.h"

// The window rectangle that the backdrop covers and a life's end restores.
inline constexpr Rect kWindowRect{0, 0, 1000, 800};

// Returns the 40 x 40 pixel square of cell (x, y).
Rect CellRect(int x, int y);
// Copies cell (x, y) from the backdrop onto the window surface.
void RestoreCell(Game& game, int x, int y);
// Copies the whole window rectangle from the backdrop onto the window surface.
void RestoreWindow(Game& game);
// Draws a picture with its top-left corner on cell (x, y) of the window surface.
void DrawOnCell(Game& game, Picture picture, int x, int y);
