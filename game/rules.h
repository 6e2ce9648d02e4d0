// rules.h: the game's procedures and the bodies of the window's handlers.
#pragma once

#include "game/game.h"

// ---- Cell transitions.

// Restores a cell that a figure or block leaves; collects a star; on a button closes the door
// or, when the doorway is not empty, fails the level.
void LeaveCell(Game& game, int x, int y);
// Opens the door: sets DoorOpen and clears the door cell through LeaveCell.
void OpenDoor(Game& game);
// Draws the orange figure on its cell, marks a floor cell occupied, opens the door on a button.
void DrawOrange(Game& game);
// Draws the green figure on (x, y) unless the orange one stands there; marks and opens likewise.
void DrawGreen(Game& game, int x, int y);

// ---- Pushing.

// Pushes the row of blocks that starts at (toX, toY) one cell on, away from (fromX, fromY);
// returns whether the push was made.
bool PushBlocks(Game& game, int fromX, int fromY, int toX, int toY);

// ---- Outcome.

// Ends the level in failure: stops the clock and the keys, draws 50 black lines.
void ShowFailure(Game& game);
// Keeps the cause of the level's first failure for the words shown with it, then fails the level.
void FailBecause(Game& game, FailureCause cause);
// Ends the level in success when it is solved, and keeps a new best score.
void CheckSuccess(Game& game);

// ---- Handlers.

// Starts the level of the list's selected line.
void ListBox1Click(Game& game);
// Handles one key-down with its virtual-key code.
void FormKeyDown(Game& game, int key);
// Handles one event of the game clock.
void Timer1Timer(Game& game);
// Makes the green figure's step that is due at this tick, if any; returns whether it made one.
bool ReplayStep(Game& game);
