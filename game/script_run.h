// script_run.h: a script's events carried out on a running game; the simulator and the web page
// share it, so that a script means the same wherever it runs.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/script.h"

// The most presses and clock events that one script run on the web page may make: a hundred
// times the longest par solution's, and few enough that the run holds the page for well under a
// second and the first life's track stays about a megabyte.
inline constexpr std::int64_t kMostRunEvents = 100'000;

// Throws ScriptError when the level list has no line `line`, counted from 1.
void CheckListHasLine(const ListBox& list, std::int64_t line);
// Tells whether a script's click on line `line` of the level list, counted from 1, reaches it:
// throws ScriptError for a line the list does not have; a disabled list takes no click.
bool ScriptClickReaches(const ListBox& list, std::int64_t line);

// What a front end does for the events that reach its own controls, surfaces and output.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // Selects line `index` of the level list, counted from 0, as a click does, raising nothing.
    virtual void SelectLine(int index) = 0;
    // Runs ListBox1Click as a click on the list does in the front end; errors go on to the
    // caller, as they do from the next two.
    virtual void ClickList() = 0;
    // Runs FormKeyDown for one key press, as the front end's keys do.
    virtual void PressKey(int key) = 0;
    // Runs Timer1Timer as the front end's clock does.
    virtual void ClockTick() = 0;
    // Takes back the level's last `presses` counted presses as the rewind control does; returns
    // how many events the rewind replayed (0 when it changed nothing).
    virtual std::int64_t Rewind(std::int64_t presses) = 0;
    // Writes the state as one line of JSON.
    virtual void WriteDump(const std::string& json) = 0;
    // Writes the window surface as a picture; throws ScriptError when it cannot.
    virtual void WriteShot(const std::string& path) = 0;
    // Tells of an error that the window would show in its error box, from script line `line`;
    // the run goes on.
    virtual void ReportError(long long line, const std::string& message) = 0;
};

// Runs script events on a game through the window's handlers, as a player's clicks, key
// presses and clock events would reach them.
class ScriptRunner {
  public:
    // Runs events on `game`, whose controls `host` owns.
    ScriptRunner(Game& game, ScriptHost& host) : game_(game), host_(host) {}

    // Runs one event. Throws ScriptError for an event that cannot be carried out (a level line
    // that does not exist, a picture that cannot be written), and lets the game's errors through.
    void Run(const ScriptEvent& event);
    // Runs a script line by line. A line that is malformed or cannot be carried out ends the run
    // with ScriptError "line N: what: line"; an error of the game is reported and the run goes on.
    void RunScript(std::istream& in);
    // Runs a script held in text as RunScript runs it from a stream; the web page's way, which
    // keeps the streams' code out of the page.
    void RunScriptText(std::string_view text);
    // Counts the key presses that the game accepted.
    long long AcceptedKeys() const { return acceptedKeys_; }
    // Bounds the presses and clock events of each RunScript and RunScriptText from now on: the
    // one past `events` ends the run with ScriptError.
    void LimitEvents(std::int64_t events) { mostEvents_ = events; }

  private:
    void Select(std::int64_t line);
    void Key(int code);
    void Ticks(std::int64_t count);
    // Counts presses and clock events against the limit; throws ScriptError past it.
    void CountEvent(std::int64_t events = 1);
    // Runs line `number` of a script.
    void RunLine(long long number, const std::string& line);

    Game& game_;
    ScriptHost& host_;
    long long acceptedKeys_ = 0;
    std::int64_t mostEvents_ = std::numeric_limits<std::int64_t>::max();
    // Presses and clock events of the script run now.
    std::int64_t events_ = 0;
};
