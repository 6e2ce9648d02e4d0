// builder.cpp: builds the board of the current level and paints it on the window surface.
#include "game/backdrop.h"
#include "game/rules.h"
#include "game/surface.h"

namespace {

// Wall outlines: a dark brown line 2 pixels inside the wall, stopping 2 pixels short of the
// cell's corners.
constexpr int kOutlineWidth = 4;
constexpr Color kOutlineColor = RGB(80, 10, 0);
constexpr int kOutlineInset = 2;

// Empties the whole grid and walls in the ring.
void ClearBoard(GameState& s) {
    for (auto& column : s.Board) column.fill(CellEmpty);
    for (int x = 0; x < kBoardWidth; ++x) {
        s.Board[x][0] = CellWall;
        s.Board[x][kBoardHeight - 1] = CellWall;
    }
    for (int y = 0; y < kBoardHeight; ++y) {
        s.Board[0][y] = CellWall;
        s.Board[kBoardWidth - 1][y] = CellWall;
    }
}

// Copies the current level's layout into the field; an unknown level leaves the field empty.
void PlaceLayout(GameState& s) {
    if (s.Level < 1 || s.Level > LevelCount()) return;
    const Layout& layout = LevelLayout(s.Level);
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) s.Board[x][y] = layout[x - 1][y - 1];
    }
}

/* ---- Drawing routines. */

// Picks a wall's face: mostly the common one, now and then a variant, rarely the third.
Picture ChooseWallFace(Random& rng) {
    if (rng(3) >= 1) return Picture::Wall;
    return rng(9) >= 1 ? Picture::Wall2 : Picture::Wall3;
}

// Draws one field cell's picture, counting its star and noting its door on the way.
void PaintCell(Game& game, int x, int y) {
    GameState& s = game.state;
    switch (s.Board[x][y]) {
        case CellWall:
            DrawOnCell(game, ChooseWallFace(s.Rng), x, y);
            break;
        case CellStar:
            ++s.StarsLeft;
            DrawOnCell(game, Picture::Star, x, y);
            break;
        case CellDoor:
            DrawOnCell(game, Picture::Door, x, y);
            s.DoorX = x;
            s.DoorY = y;
            break;
        case CellButton:
            DrawOnCell(game, Picture::Button, x, y);
            break;
        case CellBlock:
            DrawOnCell(game, Picture::Block, x, y);
            break;
        case CellAntiBlock:
            DrawOnCell(game, Picture::AntiBlock, x, y);
            break;
        default:
            break;  // floor shows the backdrop
    }
}

// Paints the field column by column; the order fixes which wall gets which random face.
void PaintCells(Game& game) {
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) PaintCell(game, x, y);
    }
}

bool IsWall(const GameState& s, int x, int y) { return s.Cell(x, y) == CellWall; }

void Line(Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// Outlines the edges between side-by-side cells; x starts in the ring so that the ring's inner
// side is outlined too.
void DrawSideOutlines(Game& game) {
    const GameState& s = game.state;
    for (int x = 0; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) {
            const bool a = IsWall(s, x, y);
            const bool b = IsWall(s, x + 1, y);
            if (a == b) continue;
            // The line lies inside whichever of the two cells is the wall.
            const int lx = CellLeft(x + 1) + (a ? -kOutlineInset : kOutlineInset);
            const int top = CellTop(y);
            Line(game.ui.form, lx, top + kOutlineInset, lx, top + kCellSize - kOutlineInset);
        }
    }
}

// Outlines the edges between cells one above the other, the ring's rows included.
void DrawStackedOutlines(Game& game) {
    const GameState& s = game.state;
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 0; y <= kFieldHeight; ++y) {
            const bool a = IsWall(s, x, y);
            const bool b = IsWall(s, x, y + 1);
            if (a == b) continue;
            const int ly = CellTop(y + 1) + (a ? -kOutlineInset : kOutlineInset);
            const int left = CellLeft(x);
            Line(game.ui.form, left + kOutlineInset, ly, left + kCellSize - kOutlineInset, ly);
        }
    }
}

}  // namespace

void BuildLevel(Game& game) {
    // The level start disabled the list; it takes clicks again from the first build on.
    game.ui.listBox1.SetEnabled(true);
    GameState& s = game.state;
    ClearBoard(s);
    PlaceLayout(s);
    s.StarsLeft = 0;
    PaintCells(game);
    game.ui.form.SetPenWidth(kOutlineWidth);
    game.ui.form.SetPenColor(kOutlineColor);
    DrawSideOutlines(game);
    DrawStackedOutlines(game);
    // The brush is left alone: on the window surface it is solid in the window's colour, so the
    // ring's inside is a disc until a figure leaves the cell.
    DrawStartRing(game.ui.form);
}
