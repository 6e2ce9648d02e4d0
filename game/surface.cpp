// surface.cpp: the two ways the window surface is refreshed, and drawing on a cell.
#include "game/surface.h"

void RestoreCell(Game& game, int x, int y) {
    const Rect r = CellRect(x, y);
    game.ui.form.CopyRect(r, game.ui.achter, r);
}

void RestoreWindow(Game& game) { game.ui.form.CopyRect(kWindowRect, game.ui.achter, kWindowRect); }

void DrawOnCell(Game& game, Picture picture, int x, int y) {
    game.ui.form.Draw(CellLeft(x), CellTop(y), picture);
}
