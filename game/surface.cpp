// surface.cpp: cell geometry and the two ways the window surface is refreshed.
#include "game/surface.h"

Rect CellRect(int x, int y) {
    return {kCellSize * x, kCellSize * y, kCellSize * x + kCellSize, kCellSize * y + kCellSize};
}

void RestoreCell(Game& game, int x, int y) {
    const Rect r = CellRect(x, y);
    game.ui.form.CopyRect(r, game.ui.achter, r);
}

void RestoreWindow(Game& game) { game.ui.form.CopyRect(kWindowRect, game.ui.achter, kWindowRect); }

void DrawOnCell(Game& game, Picture picture, int x, int y) {
    game.ui.form.Draw(kCellSize * x, kCellSize * y, picture);
}
