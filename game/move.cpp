// move.cpp: the player's key press, which steers the orange figure.
#include <string>

#include "game/keys.h"
#include "game/rules.h"
#include "game/surface.h"

namespace {

// Sets Direction from an arrow key; any other key keeps the last one.
void SteerBy(GameState& s, int key) {
    switch (key) {
        case kKeyLeft:
            s.Direction = 'l';
            break;
        case kKeyUp:
            s.Direction = 'u';
            break;
        case kKeyRight:
            s.Direction = 'r';
            break;
        case kKeyDown:
            s.Direction = 'd';
            break;
        default:
            break;
    }
}

void StepByDirection(GameState& s) {
    switch (s.Direction) {
        case 'u':
            --s.OrangeY;
            break;
        case 'd':
            ++s.OrangeY;
            break;
        case 'l':
            --s.OrangeX;
            break;
        case 'r':
            ++s.OrangeX;
            break;
        default:
            break;
    }
}

// Tells whether the orange figure can step from the old cell onto its new one, pushing a row
// of blocks if one lies there. The door is read as leaving the old cell left it.
bool TryEnter(Game& game, int oldX, int oldY) {
    const GameState& s = game.state;
    switch (s.Cell(s.OrangeX, s.OrangeY)) {
        case CellWall:
        case CellAntiBlock:
            return false;
        case CellDoor:
            return s.DoorOpen;
        case CellBlock:
            return PushBlocks(game, oldX, oldY, s.OrangeX, s.OrangeY);
        default:
            return true;
    }
}

// Records the orange figure's cell after a key press of the first life; the track grows as
// far as the life goes.
void RecordStep(GameState& s) {
    ++s.TrackLength;
    const auto size = static_cast<std::size_t>(s.TrackLength) + 1;
    s.TrackX.resize(size);
    s.TrackY.resize(size);
    s.TrackTick.resize(size);
    s.TrackX[s.TrackLength] = s.OrangeX;
    s.TrackY[s.TrackLength] = s.OrangeY;
    s.TrackTick[s.TrackLength] = s.TickCount;
}

// Back on the start cell the first life ends: the window shows the backdrop alone and the
// clock starts the second life from tick 0.
void EndFirstLife(Game& game) {
    RestoreWindow(game);
    game.state.Phase = SecondLife;
    game.state.TickCount = 0;
    game.state.ReplayIndex = 0;
}

}  // namespace

void FormKeyDown(Game& game, int key) {
    GameState& s = game.state;
    // Keys count only once the clock has built the current life's board.
    if (!s.GameActive || s.TickCount < kFirstKeyTick || NeverMoves(key)) return;
    ++s.MoveCount;
    game.ui.label1.SetCaption(std::to_string(s.MoveCount));
    const int oldX = s.OrangeX;
    const int oldY = s.OrangeY;
    // Every counted press leaves the cell, also when the figure stays: a star there is
    // collected and a button there closes the door until the figure is drawn again.
    LeaveCell(game, oldX, oldY);
    SteerBy(s, key);
    StepByDirection(s);
    if (!TryEnter(game, oldX, oldY)) {
        s.OrangeX = oldX;
        s.OrangeY = oldY;
    }
    if (s.Phase == FirstLife) {
        RecordStep(s);
        if (s.OrangeOnStart()) EndFirstLife(game);
    }
    DrawOrange(game);
    CheckSuccess(game);
}
