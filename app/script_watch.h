// script_watch.h: a script played in the window on the game's clock, stopped by any key or click.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "game/watch.h"

class QWidget;

// Plays a script's clicks and presses through the window's handlers between the clock's events.
// The game's own clock paces the tick lines while it runs; while it is stopped (before the
// first click, after a level's end) a timer of the same period stands in, so a wait still
// takes its time. Many presses due at once run in slices, one a turn of the event loop, so that
// the window paints and a key stops the watch in between.
class ScriptWatch : public QObject {
  public:
    // Plays into `actions`; `window` is where a key or click stops the watch; `clockRuns` tells
    // whether the game's clock runs; `onEnd` runs whenever a watch ends.
    ScriptWatch(QWidget* window, ScriptActions& actions, std::function<bool()> clockRuns,
                std::function<void()> onEnd);
    ~ScriptWatch() override;

    // Starts a script, running at once what is due before its first tick line; ends a watch
    // that is still running first.
    void Start(std::vector<ScriptEvent> script);
    // Takes one clock event of the game's, after the game has handled it.
    void ClockEvent();
    // Tells whether presses are due before the next clock event: the game's clock waits until
    // their slices have run, as in the simulator they share one tick.
    bool HoldsClock() const { return Running() && timeline_->HasDue(); }
    // Ends the watch where it is.
    void Stop();
    // Tells whether a script is being watched.
    bool Running() const { return timeline_.has_value(); }
    // Tells whether the stand-in timer paces the tick lines.
    bool Pacing() const { return pace_.isActive(); }

  protected:
    // Stops the watch on a key or a mouse button pressed in the window, which does nothing else.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Runs what is due, then ends the watch or waits for the next clock event.
    void Continue();
    // Tells whether an object is the window or one of its widgets.
    bool InWindow(QObject* object) const;

    QWidget* window_;
    ScriptActions& actions_;
    std::function<bool()> clockRuns_;
    std::function<void()> onEnd_;
    std::optional<ScriptTimeline> timeline_;
    QTimer pace_;
    // Runs the next slice of presses in the next turn of the event loop.
    QTimer slice_;
};
