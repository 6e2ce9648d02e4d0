// watch.h: a script played in the game's own time, so that a player can watch a solution.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/game.h"
#include "game/script.h"
#include "platform/controls.h"

// The most presses a watch makes in one go. The rest wait for the front end's next turn, so that
// the window paints and takes the key that stops the watch in between; a script of millions of
// presses with no tick between them would otherwise hold the window for minutes.
inline constexpr std::int64_t kWatchSlicePresses = 1000;

// What a watched script asks of the front end that plays it.
class ScriptActions {
  public:
    virtual ~ScriptActions() = default;
    // Clicks line `line` of the level list, counted from 1, also while the list is disabled
    // (see CheckWatchedClick).
    virtual void Select(std::int64_t line) = 0;
    // Presses a key once.
    virtual void Press(int key) = 0;
    // Takes back the level's last `presses` counted presses, as the rewind control does.
    virtual void TakeBack(std::int64_t presses) = 0;
};

// A script laid out on the clock as the simulator plays it: the clicks and presses between two
// tick lines come between the same two clock events, and a tick line waits for that many clock
// events. The front end runs them in slices; until the last of them has run, the game's clock
// waits, as the simulator gives them no tick either.
class ScriptTimeline {
  public:
    // Takes the script; its dumps and shots are left out, as watching writes nothing.
    explicit ScriptTimeline(std::vector<ScriptEvent> events);
    // Runs the clicks and presses due before the next clock event, up to `mostPresses` presses;
    // the front end runs the rest, if any, in a later slice.
    void RunDue(ScriptActions& actions, std::int64_t mostPresses = kWatchSlicePresses);
    // Tells whether clicks or presses are due before the next clock event: the game's clock
    // waits for them.
    bool HasDue() const { return !Done() && !WaitsForClock(); }
    // Counts one clock event against the tick line waited on.
    void CountClockEvent();
    // Tells whether the timeline waits for a clock event.
    bool WaitsForClock() const { return next_ < events_.size() && ticksLeft_ > 0; }
    // Tells whether every event has been run.
    bool Done() const { return next_ >= events_.size(); }

  private:
    // Moves on to the next event and, when it is a tick line, starts waiting for it.
    void Advance();

    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    // Presses already made of the key line at next_.
    std::int64_t pressed_ = 0;
    // Clock events still to come for the tick line at next_.
    std::int64_t ticksLeft_ = 0;
};

// Checks a watched script's click on line `line` of the level list, counted from 1: throws
// ScriptError for a line the list does not have. A watch starts its own levels and its click is
// no player's: unlike a script run's, it also reaches a list that a level being built keeps
// disabled.
void CheckWatchedClick(const ListBox& list, std::int64_t line);

// Ends a watched level where it stands: the clock stops, keys are ignored, the list takes
// clicks again, and a solved level keeps its best score again.
void StopWatching(Game& game);
