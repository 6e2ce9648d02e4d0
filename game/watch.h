// watch.h: a script played in the game's own time, so that a player can watch a solution.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/game.h"
#include "game/script.h"

// What a watched script asks of the front end that plays it.
class ScriptActions {
  public:
    virtual ~ScriptActions() = default;
    // Clicks line `line` of the level list, counted from 1.
    virtual void Select(std::int64_t line) = 0;
    // Presses a key once.
    virtual void Press(int key) = 0;
};

// A script laid out on the clock as the simulator plays it: the clicks and presses between two
// tick lines come at once, between two clock events, and a tick line waits for that many clock
// events.
class ScriptTimeline {
  public:
    // Takes the script; its dumps and shots are left out, as watching writes nothing.
    explicit ScriptTimeline(std::vector<ScriptEvent> events);
    // Runs every click and press due before the next clock event.
    void RunDue(ScriptActions& actions);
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
    // Clock events still to come for the tick line at next_.
    std::int64_t ticksLeft_ = 0;
};

// Ends a watched level where it stands: the clock stops, keys are ignored, the list takes
// clicks again, and a solved level keeps its best score again.
void StopWatching(Game& game);
