// improve.h: shortening a solution script by dropping, moving and re-routing its key presses.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <vector>

#include "game/script.h"

// A select or a key press, with the clock events the script has given before it.
struct TimedEvent {
    std::int64_t tick = 0;
    ScriptEvent::Kind kind = ScriptEvent::Kind::Key;
    int number = 0;  // the level for a select, the key code for a press

    bool operator==(const TimedEvent&) const = default;
};

// A script as its events on the clock; dumps and shots are left out.
struct Timeline {
    std::vector<TimedEvent> events;
    std::int64_t endTick = 0;  // clock events in the whole script

    // Counts the key presses.
    int Presses() const;
};

// The most presses and selects of a script taken as a solution, more than five times the
// longest par. Replays keep the game as it stood before each event, and a first life's track
// grows with its presses, so the memory they take grows with the square of the events.
inline constexpr std::int64_t kMaxSolutionEvents = 4000;

// Reads a script into a timeline; throws ScriptError for a line it cannot take, and for the line
// that takes its presses and selects past kMaxSolutionEvents.
Timeline ReadTimeline(std::string_view text);
Timeline ReadTimeline(std::istream& in);
// Writes a timeline in the readable form, folding runs of one key and of ticks, then a dump.
void WriteTimeline(const Timeline& timeline, std::ostream& out);

// How a timeline ends when it is played from the window's activation.
struct Outcome {
    bool solved = false;         // a success without any failure
    int moveCount = 0;           // the score
    std::int64_t endTick = 0;    // clock events until the level ended
    std::size_t usedEvents = 0;  // events carried out until the level ended
};

// Plays a timeline with the real rules, headless.
Outcome Play(const Timeline& timeline);

// A key press of a played timeline: its key, its life and the clock's reading when it came.
struct PressOnClock {
    int key = 0;
    bool secondLife = false;
    std::int32_t tick = 0;
};

// Plays a timeline with the real rules and returns its key presses on the clock, and how it
// ended in `outcome` when given.
std::vector<PressOnClock> PressesOnClock(const Timeline& timeline, Outcome* outcome = nullptr);

// How hard the improvement looks.
struct ImproveOptions {
    int pairWindow = 80;        // presses between the two of an opposite pair dropped together
    int shiftWindow = 3;        // presses between a dropped press and one moved along with it
    int maxShift = 2;           // clock events a press is moved by
    int searchWindow = 40;      // presses a searched shortcut may replace; 0: no search
    long searchNodes = 40'000;  // states one search may visit
    std::vector<std::size_t> searchStarts;  // events the searches start before; empty: all
    std::ostream* progress = nullptr;       // where a line per pass goes, when set
    // Called with the best timeline after each pass, so that a long run keeps what it found.
    std::function<void(const Timeline&)> afterPass;
};

// What the improvement reached.
struct Improvement {
    Timeline timeline;
    Outcome outcome;
    long long checks = 0;  // timelines played
};

// Shortens a solving timeline by single changes, each checked with the real rules and kept when
// it lowers the score (or the presses at the same score), until none helps: dropping a press,
// dropping an opposite pair, dropping a press while moving a neighbour by a tick or two, and
// replacing the presses between two states of one life by a cheaper way that a search finds
// (see shortcut.h). Returns nothing when `start` does not solve its level.
std::optional<Improvement> Improve(const Timeline& start, const ImproveOptions& options = {});
