// script_run.cpp: the rules by which a script's events reach the game.
#include "game/script_run.h"

#include <istream>
#include <string>

#include "game/dump.h"
#include "platform/exceptions.h"
#include "platform/excerpt.h"

void CheckListHasLine(const ListBox& list, std::int64_t line) {
    if (line > list.Count())
        throw ScriptError("the level list has no line " + std::to_string(line));
}

bool ScriptClickReaches(const ListBox& list, std::int64_t line) {
    CheckListHasLine(list, line);
    return list.Enabled();
}

void ScriptRunner::Select(std::int64_t line) {
    if (!ScriptClickReaches(game_.ui.listBox1, line)) return;
    host_.SelectLine(static_cast<int>(line - 1));
    host_.ClickList();
}

void ScriptRunner::CountEvent(std::int64_t events) {
    if (events > mostEvents_ - events_) {
        throw ScriptError("more than " + std::to_string(mostEvents_) +
                          " presses and clock events in one run");
    }
    events_ += events;
}

void ScriptRunner::Key(int code) {
    CountEvent();
    const auto before = game_.state.MoveCount;
    const bool active = game_.state.GameActive;
    host_.PressKey(code);
    if (active && game_.state.MoveCount != before) ++acceptedKeys_;
}

void ScriptRunner::Ticks(std::int64_t count) {
    // The real timer delivers events only while it runs.
    for (std::int64_t i = 0; i < count && game_.ui.timer1.Enabled(); ++i) {
        CountEvent();
        host_.ClockTick();
    }
}

void ScriptRunner::Run(const ScriptEvent& event) {
    switch (event.kind) {
        case ScriptEvent::Kind::Select:
            Select(event.number);
            break;
        case ScriptEvent::Kind::Key:
            for (std::int64_t i = 0; i < event.presses; ++i) Key(static_cast<int>(event.number));
            break;
        case ScriptEvent::Kind::Tick:
            Ticks(event.number);
            break;
        case ScriptEvent::Kind::Rewind:
            // The presses and clock events that a rewind replays count as the run's own: a
            // script of rewinds may not hold the front end any longer than one of presses.
            CountEvent();
            CountEvent(host_.Rewind(event.number));
            break;
        case ScriptEvent::Kind::Dump:
            host_.WriteDump(DumpState(game_));
            break;
        case ScriptEvent::Kind::Shot:
            host_.WriteShot(event.path);
            break;
    }
}

void ScriptRunner::RunScript(std::istream& in) {
    events_ = 0;
    std::string line;
    for (long long number = 1; std::getline(in, line); ++number) RunLine(number, line);
}

void ScriptRunner::RunScriptText(std::string_view text) {
    events_ = 0;
    // Lines as getline reads them: a last line without its line end still counts.
    for (long long number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        RunLine(number, std::string(text.substr(0, end)));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

void ScriptRunner::RunLine(long long number, const std::string& line) {
    try {
        if (auto event = ParseScriptLine(line)) Run(*event);
    } catch (const ScriptError& e) {
        // Only the start of a long line is shown: a hostile script's line may be huge.
        throw ScriptError("line " + std::to_string(number) + ": " + e.what() + ": " +
                          QuotedScriptLine(line));
    } catch (const Exception& e) {
        // What the window would show in its error box; the run goes on, as the game does.
        host_.ReportError(number, MessageText(e.what()));
    }
}
