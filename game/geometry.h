// geometry.h: where the board and its cells lie on the window surface, in pixels.
#pragma once

#include "game/state.h"
#include "platform/canvas.h"

// Every cell is a square of this side.
inline constexpr int kCellSize = 40;
// The board's origin: the top-left corner of grid cell (0, 0) lies on the surface's corner.
inline constexpr int kBoardLeft = 0;
inline constexpr int kBoardTop = 0;
// The window surface and the backdrop both cover the whole client area.
inline constexpr int kSurfaceWidth = 1009;
inline constexpr int kSurfaceHeight = 681;

// The rectangle that a level start and the end of a first life copy from the backdrop. It is
// not the surface: it stops 9 columns short of the right edge, which keep what they show, and
// reaches below the bottom, where the copy is clipped.
inline constexpr Rect kWindowRect{0, 0, 1000, 800};

// Returns the left edge of column x.
constexpr int CellLeft(int x) { return kBoardLeft + kCellSize * x; }
// Returns the top edge of row y.
constexpr int CellTop(int y) { return kBoardTop + kCellSize * y; }
// Returns the pixel square of cell (x, y); right and bottom are exclusive.
constexpr Rect CellRect(int x, int y) {
    return {CellLeft(x), CellTop(y), CellLeft(x) + kCellSize, CellTop(y) + kCellSize};
}

// The centre of the start cell, which the start ring and the fans of lines share.
inline constexpr int kStartCentreX = CellLeft(kStartX) + kCellSize / 2;
inline constexpr int kStartCentreY = CellTop(kStartY) + kCellSize / 2;
