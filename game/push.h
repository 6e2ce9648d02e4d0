// push.h: the one test of whether a row of blocks can move, shared by every push.
#pragma once

#include "game/state.h"

// What lies beyond a row of blocks and so decides a push.
struct RowPush {
    enum class Kind { Blocked, IntoEmpty, IntoAntiBlock };
    Kind kind = Kind::Blocked;
    int farX = 0;
    int farY = 0;

    // Tells whether the row can move.
    bool Possible() const { return kind != Kind::Blocked; }
};

// Walks the row that starts at (toX, toY), away from (fromX, fromY), and tells what its far
// cell makes of a push. The first cell counts as a block whatever it holds.
RowPush CheckRowPush(const GameState& state, int fromX, int fromY, int toX, int toY);

// Tells whether a figure's step onto a cell with this code means a push.
inline bool NeedsPush(std::int32_t code) { return code == CellBlock || code == CellAntiBlock; }
