// invariants.h: what must hold after every event of a run, and the events it depends on.
#pragma once

#include <string>

#include "game/game.h"

// Follows the events of a run, told of each one just before the game handles it.
class PlayObserver {
  public:
    // Notes a click on list line `line` (from 0); a click that starts a level resets the count.
    void BeforeSelect(const Game& game, int line);
    // Notes a key press; it counts as a move when the game is active on a built board.
    void BeforeKey(const Game& game, int key);
    // Notes a clock event; the one that finds the count at 1 builds the board.
    void BeforeTick(const Game& game);
    // Takes the count that a rewind left as the new start: which presses it takes back is the
    // rewind tests' work, which compare its state and pixels with the cut script's.
    void AfterRewind(const Game& game) { expectedMoves_ = game.state.MoveCount; }

    // Returns the number of key presses that the game should have counted since the level start.
    long long ExpectedMoves() const { return expectedMoves_; }
    // Tells whether a level's board has been built in this run.
    bool Built() const { return built_; }

  private:
    long long expectedMoves_ = 0;
    bool built_ = false;
};

// Returns a description of the first invariant that the game breaks, or "" when all hold: both
// figures and the ring, StarsLeft against the board, the replay against the track, and the
// move count against the key presses seen.
std::string BrokenInvariant(const Game& game, const PlayObserver& seen);
