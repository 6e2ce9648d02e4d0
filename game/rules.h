// rules.h: the game's procedures and the bodies of the window's handlers.
#pragma once

#include <string>

#include "game/game.h"
#include "game/score_line.h"
#include "platform/picture.h"

// ---- Building.

// Builds the board of the current Level afresh and paints it on the window surface; takes the
// list's clicks again.
void BuildLevel(Game& game);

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
// Takes the best score of each level from its line in the list, where the line holds one: the
// bests follow the list once it shows lines that another game saved.
void TakeShownBestScores(GameState& state, const ListBox& list);

// ---- Handlers.

// Loads what a run needs, once, as the window's first activation does: the ten pictures in
// their order (none when `pictures` is null), then the level list from the score file at
// `scorePath` (the list's lines as they are when it is empty), then the best scores. An error
// stops it where it is and leaves what was loaded.
void FormActivate(Game& game, PictureLoader* pictures,
                  const std::string& scorePath = kScoreFileName);
// Reads BestScores[1..20] from the list's first twenty lines, in order; an error leaves the
// entries before the failing line set.
void ReadBestScores(GameState& state, const ListBox& list);

// Starts the level of the list's selected line.
void ListBox1Click(Game& game);
// Handles one key-down with its virtual-key code.
void FormKeyDown(Game& game, int key);
// Handles one event of the game clock.
void Timer1Timer(Game& game);
// Makes the green figure's step that is due at this tick, if any; returns whether it made one.
bool ReplayStep(Game& game);
