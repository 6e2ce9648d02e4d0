// watch.h: a script played for a player to watch: the same events in the same order as the
// simulator plays them, spaced out in wall time at a pace a person can follow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/script.h"
#include "game/texts.h"

// The most clicks and presses a watch makes in one go. The rest wait for the front end's next
// turn, so that the window paints and takes the key that stops the watch in between; a script of
// millions of presses with no tick between them would otherwise hold the window for minutes.
// Ticks need no such limit: each takes its time on the front end's clock.
inline constexpr std::int64_t kWatchSlicePresses = 1000;

// What is watched: a level's par solution or another script; the strip names it so.
enum class WatchKind { ParSolution, Replay };
// How a watch starts: at the pace the player last chose, or at full speed, in the game's own
// time, where the presses between two ticks come at once.
enum class WatchPace { Paced, FullSpeed };

// The watch's speeds, slowest first, as steps: ¼×, ½×, 1×, 2×, 4×, 8×, 16×, then full speed.
inline constexpr int kWatchSpeedCount = 8;
inline constexpr int kWatchNormalSpeed = 2;
inline constexpr int kWatchFullSpeed = kWatchSpeedCount - 1;
// The spacing at 1×: a press or a click after the one before it, and the pause where the first
// life ends, so that the player sees the green figure's turn coming. A tick takes its 40 ms.
inline constexpr std::int64_t kWatchPressMs = 200;
inline constexpr std::int64_t kWatchLifePauseMs = 1000;

// Returns a watch speed in words: "1×", or full speed.
std::string WatchSpeedText(int speed, Language language);

// What a watched script asks of the front end that plays it. Another script event that acts on
// the game gets an action of its own here and a step in ScriptTimeline::RunDue, paced as a press.
class ScriptActions {
  public:
    virtual ~ScriptActions() = default;
    // Clicks line `line` of the level list, counted from 1, as the simulator's `select` does.
    virtual void Select(std::int64_t line) = 0;
    // Presses a key once.
    virtual void Press(int key) = 0;
    // Takes back the level's last `presses` counted presses, as the rewind control does.
    virtual void TakeBack(std::int64_t presses) = 0;
    // Makes one clock event of a tick line, as the simulator's `tick` does: the game's timer
    // fires only while it runs.
    virtual void Tick() = 0;
    // Tells whether the game is in a second life, so that the watch pauses where one begins.
    virtual bool InSecondLife() const = 0;
};

// A script laid out in the watch's time. Its steps (a click, one press, one clock event) come in
// the script's order, and the game's clock is the script's tick lines alone: the front end's
// clock events only pass the watch's time, so no clock event of the game falls between presses
// that the script puts between the same two ticks, as in the simulator. At full speed the presses
// between two ticks come at once and each tick takes one event of the front end's clock: the
// game's own time.
class ScriptTimeline {
  public:
    // Takes the script; its dumps and shots are left out, as watching writes nothing.
    explicit ScriptTimeline(std::vector<ScriptEvent> events, int speed = kWatchNormalSpeed);
    // Runs the steps due by the watch's time, up to `mostPresses` clicks and presses; the front
    // end runs the rest, if any, in a later slice.
    void RunDue(ScriptActions& actions, std::int64_t mostPresses = kWatchSlicePresses);
    // Tells whether steps are due now: the front end's clock waits for their slices.
    bool HasDue() const { return !Done() && DueAt() <= now_; }
    // Passes one event of the front end's clock, kClockIntervalMs at the watch's speed; it
    // passes no time while steps are still due.
    void CountClockEvent();
    // Tells whether every step has been run.
    bool Done() const { return next_ >= events_.size(); }
    // The speed, a step from 0 (¼×) to kWatchFullSpeed; a change holds from the next step on.
    int Speed() const { return speed_; }
    void SetSpeed(int speed);
    // The presses that the script makes for the level its last click started: those up to its
    // next click.
    std::int64_t LevelPresses() const { return levelPresses_; }

  private:
    // Returns the watch's time, in µs at 1×, at which the next step is due.
    std::int64_t DueAt() const;
    // Moves on to the next event and, when it is a tick line, starts counting its ticks.
    void Advance();

    std::vector<ScriptEvent> events_;
    // The presses of each click's level, in the order of the clicks.
    std::vector<std::int64_t> pressesAfterClick_;
    std::size_t nextClick_ = 0;
    std::int64_t levelPresses_ = 0;
    std::size_t next_ = 0;
    // Presses already made of the key line at next_.
    std::int64_t pressed_ = 0;
    // Clock events still to come for the tick line at next_.
    std::int64_t ticksLeft_ = 0;
    int speed_ = kWatchNormalSpeed;
    // The watch's time now, when the last step ran, and when the last click or press ran.
    std::int64_t now_ = 0;
    std::int64_t lastStep_ = 0;
    std::int64_t lastPress_ = -kWatchPressMs * 1000;
};

// Ends a watched level where it stands: the clock stops, keys are ignored, the list takes
// clicks again, and a solved level keeps its best score again. A watch also starts so, from a
// game at rest as the simulator's.
void StopWatching(Game& game);
