// watch.cpp: the clock's order of a watched script, and the end of watching.
#include "game/watch.h"

#include <algorithm>
#include <utility>

#include "game/script_run.h"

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
    pressed_ = 0;
    ticksLeft_ =
        !Done() && events_[next_].kind == ScriptEvent::Kind::Tick ? events_[next_].number : 0;
}

void ScriptTimeline::RunDue(ScriptActions& actions, std::int64_t mostPresses) {
    // The timeline moves past each click and press before it runs: one that throws is not run
    // again.
    for (std::int64_t presses = 0; HasDue();) {
        const ScriptEvent& due = events_[next_];
        const std::int64_t number = due.number;
        if (due.kind == ScriptEvent::Kind::Select) {
            Advance();
            actions.Select(number);
            continue;
        }
        if (due.kind == ScriptEvent::Kind::Rewind) {
            Advance();
            actions.TakeBack(number);
            continue;
        }
        // Only clicks and key lines are ever due: the tick lines are waited for.
        if (presses == mostPresses) return;
        ++presses;
        if (++pressed_ >= due.presses) Advance();
        actions.Press(static_cast<int>(number));
    }
}

void ScriptTimeline::CountClockEvent() {
    if (!WaitsForClock()) return;
    if (--ticksLeft_ == 0) Advance();
}

void CheckWatchedClick(const ListBox& list, std::int64_t line) { CheckListHasLine(list, line); }

void StopWatching(Game& game) {
    game.ui.timer1.SetEnabled(false);
    game.state.GameActive = false;
    // Stopped before the clock built the board, the level leaves the list still disabled.
    game.ui.listBox1.SetEnabled(true);
    game.KeepsBestScores = true;
}
