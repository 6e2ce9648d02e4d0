// push.cpp: pushing a row of blocks one cell on, or into an anti-block.
#include "game/push.h"

#include "game/rules.h"
#include "game/surface.h"

RowPush CheckRowPush(const GameState& state, int fromX, int fromY, int toX, int toY) {
    const int dx = toX - fromX;
    const int dy = toY - fromY;
    // Only neighbours can push; a zero step would walk forever on a block.
    assert((dx == 0) != (dy == 0) && dx * dx + dy * dy == 1);
    int x = toX + dx;
    int y = toY + dy;
    // The ring of walls ends every walk inside the grid.
    while (state.Cell(x, y) == CellBlock) {
        x += dx;
        y += dy;
    }
    RowPush push;
    push.farX = x;
    push.farY = y;
    if (state.Cell(x, y) == CellEmpty) push.kind = RowPush::Kind::IntoEmpty;
    if (state.Cell(x, y) == CellAntiBlock) push.kind = RowPush::Kind::IntoAntiBlock;
    return push;
}

bool PushBlocks(Game& game, int fromX, int fromY, int toX, int toY) {
    const RowPush push = CheckRowPush(game.state, fromX, fromY, toX, toY);
    if (!push.Possible()) return false;
    // Taking the first block away and adding one beyond the last looks like moving the row;
    // the blocks between keep their cells and are not drawn again.
    LeaveCell(game, toX, toY);
    if (push.kind == RowPush::Kind::IntoEmpty) {
        DrawOnCell(game, Picture::Block, push.farX, push.farY);
        game.state.Cell(push.farX, push.farY) = CellBlock;
    } else {
        // The block that enters the anti-block vanishes together with it.
        LeaveCell(game, push.farX, push.farY);
    }
    game.state.Cell(toX, toY) = CellEmpty;
    return true;
}
