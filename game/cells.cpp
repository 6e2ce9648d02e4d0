// cells.cpp: what happens on a cell when a figure or a block leaves it or a figure arrives.
#include "game/rules.h"
#include "game/surface.h"

namespace {

// Names what stands in the doorway of a door that cannot close.
FailureCause DoorwayCause(const GameState& s) {
    switch (s.Cell(s.DoorX, s.DoorY)) {
        case CellOccupied:
            // The green figure has no position of its own; a figure that is not the orange one
            // is the green one.
            return s.OrangeX == s.DoorX && s.OrangeY == s.DoorY ? FailureCause::DoorOnOrange
                                                                : FailureCause::DoorOnGreen;
        case CellDoor:
            return FailureCause::DoorAlreadyShut;
        default:
            return FailureCause::DoorOnBlock;
    }
}

// Closes the door as a figure steps off a button. A door cannot close on something, so a
// doorway that is not empty fails the level and keeps its code.
void CloseDoor(Game& game, int buttonX, int buttonY) {
    GameState& s = game.state;
    s.DoorOpen = false;
    std::int32_t& door = s.Cell(s.DoorX, s.DoorY);
    if (door == CellEmpty) {
        door = CellDoor;
    } else {
        FailBecause(game, DoorwayCause(s));
    }
    // After a failure the door is drawn over whatever stands in the doorway.
    DrawOnCell(game, Picture::Button, buttonX, buttonY);
    DrawOnCell(game, Picture::Door, s.DoorX, s.DoorY);
}

// Marks a floor cell that a figure arrives on, and opens the door when it is a button.
void ArriveOn(Game& game, int x, int y) {
    std::int32_t& cell = game.state.Cell(x, y);
    if (cell == CellEmpty) cell = CellOccupied;
    if (cell == CellButton) OpenDoor(game);
}

}  // namespace

void LeaveCell(Game& game, int x, int y) {
    RestoreCell(game, x, y);
    std::int32_t& cell = game.state.Cell(x, y);
    if (cell == CellButton) {
        CloseDoor(game, x, y);
    } else {
        // A star is collected when a figure steps off it, never when one arrives.
        if (cell == CellStar) --game.state.StarsLeft;
        cell = CellEmpty;
    }
}

void OpenDoor(Game& game) {
    game.state.DoorOpen = true;
    // Clears the doorway whatever it holds: a block or a figure there is gone from the board.
    LeaveCell(game, game.state.DoorX, game.state.DoorY);
}

void DrawOrange(Game& game) {
    const GameState& s = game.state;
    DrawOnCell(game, Picture::Orange, s.OrangeX, s.OrangeY);
    ArriveOn(game, s.OrangeX, s.OrangeY);
}

void DrawGreen(Game& game, int x, int y) {
    // Where both figures stand only the orange one shows.
    if (x != game.state.OrangeX || y != game.state.OrangeY) {
        DrawOnCell(game, Picture::Green, x, y);
    }
    ArriveOn(game, x, y);
}
