// checked_run.h: a headless run of the game that checks its invariants after every event.
#pragma once

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/support/invariants.h"
#include "tools/sim/simulator.h"

// The game in the simulator without drawing, driven by script events one at a time.
class CheckedRun {
  public:
    // Starts a run over the given options; `budget` caps the clock events and key presses of
    // the whole run together.
    explicit CheckedRun(SimulatorOptions options = Headless(),
                        std::int64_t budget = std::numeric_limits<std::int64_t>::max());

    // Runs one event and returns the first broken invariant, or "". A clock event of several
    // ticks and a line of several presses are run and checked one at a time; a select of a
    // missing line does nothing.
    // With `check` false only the event runs, for long runs checked now and then.
    std::string Play(const ScriptEvent& event, bool check = true);
    // Parses and runs one script line; a malformed line is skipped.
    std::string PlayLine(std::string_view line);
    // Returns the first broken invariant now, or "".
    std::string Check() { return BrokenInvariant(sim_.game(), seen_); }

    Simulator& sim() { return sim_; }
    const GameState& state() { return sim_.game().state; }

    // Returns simulator options without pictures, score file or drawing.
    static SimulatorOptions Headless();

  private:
    std::string Ticks(std::int64_t count, bool check);
    std::string Presses(const ScriptEvent& event, bool check);

    std::ostringstream errors_;
    std::ostringstream out_;
    Simulator sim_;
    PlayObserver seen_;
    std::int64_t budget_;
};
