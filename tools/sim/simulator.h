// simulator.h: the game without a window or a real clock, driven by script events.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "game/game.h"
#include "platform/raster/raster.h"
#include "game/script.h"

// Where the simulator takes its pictures and its level list from.
struct SimulatorOptions {
    std::string assetsDir;  // empty: no pictures, they draw nothing
    std::string scoreFile;  // empty: twenty lines "N : 999999"
    bool drawing = true;    // false: canvases only keep their pen, for long headless runs
};

// One run of the game in memory: the window's activation, then one event at a time.
class Simulator {
  public:
    // Activates the game as the window does; a failed load is written to `errors`, and the run
    // goes on with the state that the activation left.
    Simulator(const SimulatorOptions& options, std::ostream& errors);
    ~Simulator();

    // Runs one script event; writes a dump to `out`. Throws ScriptError for an event that
    // cannot be carried out (a level line that does not exist, a picture that cannot be written).
    void Run(const ScriptEvent& event, std::ostream& out);
    // Runs a whole script; returns the exit status: 0, or 2 after a malformed line.
    int RunScript(std::istream& in, std::ostream& out, std::ostream& errors);

    Game& game();
    // Returns the window surface's pixels, or nothing when the simulator does not draw.
    const Raster* Surface() const;
    // Counts the key presses that the game accepted.
    long long AcceptedKeys() const { return acceptedKeys_; }

  private:
    struct Surfaces;
    void Activate(const SimulatorOptions& options);
    void Select(std::int64_t level);
    void Key(int code);
    void Ticks(std::int64_t count);

    std::unique_ptr<Surfaces> surfaces_;
    std::unique_ptr<Game> game_;
    long long acceptedKeys_ = 0;
};
