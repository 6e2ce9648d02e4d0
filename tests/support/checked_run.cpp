// checked_run.cpp: script events run one by one with the invariants checked after each.
#include "tests/support/checked_run.h"

// Feeds script events to a simulator in steps of one tick or one key press, telling the observer
// first so that its own move count can be held against the game's. Play sorts events by kind, and
// the first broken invariant ends the event and comes back as text. The budget is shared by all
// calls, so once it is spent, ticks and presses do nothing.
CheckedRun::CheckedRun(SimulatorOptions options, std::int64_t budget)
    : sim_(options, errors_), budget_(budget) {}

SimulatorOptions CheckedRun::Headless() {
    SimulatorOptions options;
    options.drawing = false;
    return options;
}

std::string CheckedRun::Ticks(std::int64_t count, bool check) {
    Game& game = sim_.game();
    const ScriptEvent tick{ScriptEvent::Kind::Tick, 1, {}};
    // The timer is asked again before each tick, so a tick that stops the clock ends the loop
    // early. With 5 ticks asked and a budget of 3, at most three run, and the result is still "".
    for (std::int64_t i = 0; i < count && budget_ > 0 && game.ui.timer1.Enabled(); ++i) {
        --budget_;
        seen_.BeforeTick(game);
        sim_.Run(tick, out_);
        if (!check) continue;
        if (std::string broken = Check(); !broken.empty()) return broken;
    }
    return "";
}

std::string CheckedRun::Presses(const ScriptEvent& event, bool check) {
    Game& game = sim_.game();
    ScriptEvent press = event;
    // One press per run, or each pass would play the whole line again.
    press.presses = 1;
    for (std::int64_t i = 0; i < event.presses && budget_ > 0; ++i) {
        --budget_;
        seen_.BeforeKey(game, static_cast<int>(press.number));
        sim_.Run(press, out_);
        if (!check) continue;
        if (std::string broken = Check(); !broken.empty()) return broken;
    }
    return "";
}

std::string CheckedRun::Play(const ScriptEvent& event, bool check) {
    Game& game = sim_.game();
    switch (event.kind) {
        case ScriptEvent::Kind::Select:
            seen_.BeforeSelect(game, static_cast<int>(event.number - 1));
            try {
                sim_.Run(event, out_);
            } catch (const ScriptError&) {
                // A line that the list does not have: nothing happens.
            }
            break;
        case ScriptEvent::Kind::Key:
            if (std::string broken = Presses(event, check); !broken.empty()) return broken;
            break;
        case ScriptEvent::Kind::Tick:
            if (std::string broken = Ticks(event.number, check); !broken.empty()) return broken;
            break;
        case ScriptEvent::Kind::Dump:
        case ScriptEvent::Kind::Rewind:
            sim_.Run(event, out_);
            // The expected count is taken over before the check below, which would otherwise
            // compare against presses now undone.
            if (event.kind == ScriptEvent::Kind::Rewind) seen_.AfterRewind(game);
            out_.str({});
            break;
        case ScriptEvent::Kind::Shot:
            // Writes a file and changes nothing in the game.
            break;
    }
    // Also covers events whose loop ran no step, such as a tick once the budget is spent.
    return check ? Check() : "";
}

std::string CheckedRun::PlayLine(std::string_view line) {
    std::optional<ScriptEvent> event;
    try {
        event = ParseScriptLine(line);
    } catch (const ScriptError&) {
        return "";
    }
    return event ? Play(*event) : "";
}
