// watch.cpp: the clock's order of a watched script, and the end of watching.
#include "game/watch.h"

#include <algorithm>
#include <utility>

ScriptTimeline::ScriptTimeline(std::vector<ScriptEvent> events) {
    using Kind = ScriptEvent::Kind;
    // A tick line of 0 waits for nothing; it goes with the lines that would write something.
    std::erase_if(events, [](const ScriptEvent& e) {
        return e.kind == Kind::Dump || e.kind == Kind::Shot ||
               (e.kind == Kind::Tick && e.number == 0);
    });
    events_ = std::move(events);
    if (!Done() && events_.front().kind == Kind::Tick) ticksLeft_ = events_.front().number;
}

void ScriptTimeline::Advance() {
    ++next_;
    ticksLeft_ =
        !Done() && events_[next_].kind == ScriptEvent::Kind::Tick ? events_[next_].number : 0;
}

void ScriptTimeline::RunDue(ScriptActions& actions) {
    while (!Done() && !WaitsForClock()) {
        // The timeline moves past the event before it runs: a click that throws is not run again.
        const ScriptEvent due = events_[next_];
        Advance();
        if (due.kind == ScriptEvent::Kind::Select) actions.Select(due.number);
        if (due.kind == ScriptEvent::Kind::Key) {
            for (std::int64_t i = 0; i < due.presses; ++i)
                actions.Press(static_cast<int>(due.number));
        }
    }
}

void ScriptTimeline::CountClockEvent() {
    if (!WaitsForClock()) return;
    if (--ticksLeft_ == 0) Advance();
}

void StopWatching(Game& game) {
    game.ui.timer1.SetEnabled(false);
    game.state.GameActive = false;
    // Stopped before the clock built the board, the level leaves the list still disabled.
    game.ui.listBox1.SetEnabled(true);
    game.KeepsBestScores = true;
}
