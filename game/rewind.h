// rewind.h: a level's events since its start, kept so that its last key presses can be taken
// back. A rewind replays the level from the state it started with, without the presses taken
// back and the clock events after them, so that state and pixels are exactly those of a game
// that never made them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/game.h"

class LevelHistory {
  public:
    // Runs ListBox1Click; a click that starts a level starts the level's record afresh.
    void Click(Game& game);
    // Runs FormKeyDown for one key press, and keeps it.
    void Key(Game& game, int key);
    // Runs Timer1Timer, and keeps it.
    void Tick(Game& game);
    // Tells whether a rewind would take a press back: a level is in play, not solved, and has a
    // counted press (one that raised the counter).
    bool CanRewind(const Game& game) const;
    // Takes back the last `presses` counted presses of the level in play, or all of them when
    // it has fewer, and marks the run as practice; returns the number of events replayed, or
    // nothing when there was nothing to take back (then nothing changes).
    std::optional<std::int64_t> Rewind(Game& game, std::int64_t presses);
    // Forgets the level, as when its board is gone; a rewind then does nothing.
    void Forget();

  private:
    // What the level started from: the state before its click.
    struct Start {
        GameState state;
        int failures = 0;
        int successes = 0;
        LevelEnding ending;
    };

    std::optional<Start> start_;
    // The level's events after its click: a key code (>= 0) for a press, -n for n clock events
    // in a row.
    std::vector<std::int32_t> events_;
    // Where in events_ each counted press lies, in order.
    std::vector<std::size_t> counted_;
};
