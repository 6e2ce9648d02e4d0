// simulator.h: the game without a window or a real clock, driven by script events.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/rewind.h"
#include "game/script.h"
#include "game/script_run.h"
#include "platform/raster/raster.h"

// Writes an image to a file; returns false when it cannot. Only a program that takes shots
// hands the simulator one, so that no other links a PNG library.
using PictureWriter = bool (*)(const Raster& image, const std::string& path);

// Where the simulator takes its pictures and its level list from, and how it writes a shot.
struct SimulatorOptions {
    std::string assetsDir;  // empty: no pictures, they draw nothing
    std::string scoreFile;  // empty: a line "N : 999999" for each level
    // A pack's levels are in play (PlayPack): the score file is the pack's own, made when
    // missing and saved as the window saves it.
    bool packScores = false;
    bool drawing = true;  // false: canvases only keep their pen, for long headless runs
    PictureWriter writePicture = nullptr;  // null: a shot cannot be written
};

// One run of the game in memory: the window's activation, then one event at a time.
class Simulator : private ScriptHost {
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
    // Runs a whole script held in text, line by line as RunScript reads a stream.
    int RunScriptText(std::string_view text, std::ostream& out, std::ostream& errors);

    Game& game();
    // Returns the window surface's pixels, or nothing when the simulator does not draw.
    const Raster* Surface() const;
    // Counts the key presses that the game accepted.
    long long AcceptedKeys() const { return runner_->AcceptedKeys(); }

  private:
    struct Surfaces;
    void Activate(const SimulatorOptions& options);
    // Runs a script by `run`, its malformed line written to `errors`; returns the exit status.
    int RunWith(const std::function<void()>& run, std::ostream& out, std::ostream& errors);
    // The script's ways into the in-memory controls and onto the output streams.
    void SelectLine(int index) override;
    void ClickList() override;
    void PressKey(int key) override;
    void ClockTick() override;
    std::int64_t Rewind(std::int64_t presses) override;
    void WriteDump(const std::string& json) override;
    void WriteShot(const std::string& path) override;
    void ReportError(long long line, const std::string& message) override;

    std::unique_ptr<Surfaces> surfaces_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<ScriptRunner> runner_;
    LevelHistory history_;
    PictureWriter writePicture_ = nullptr;
    // Where the event being run writes its dump and its errors.
    std::ostream* out_ = nullptr;
    std::ostream* errors_ = nullptr;
};
