// simulator.cpp: the game in memory, one script event at a time.
#include "tools/sim/simulator.h"

#include <istream>
#include <ostream>

#include "game/geometry.h"
#include "game/rules.h"
#include "platform/exceptions.h"
#include "platform/excerpt.h"
#include "platform/memory/memory_controls.h"
#include "platform/memory/recording_canvas.h"
#include "platform/picture_set.h"
#include "platform/raster/raster_canvas.h"

// The surfaces and controls that stand in for the window.
struct Simulator::Surfaces {
    // Declared before the canvases, which are given the address of its rasters: members are
    // destroyed in reverse order, so the pictures go last.
    PictureSet pictures;
    // Does not own the canvas, form does; it stays null without drawing, which is what Surface and
    // WriteShot test.
    RasterCanvas* formImage = nullptr;  // the window surface, when drawing
    std::unique_ptr<Canvas> form;
    std::unique_ptr<Canvas> achter;
    MemoryLabel label;
    MemoryListBox list;
    MemoryMemo memo;
    MemoryTimer timer;
};

Simulator::Simulator(const SimulatorOptions& options, std::ostream& errors)
    : surfaces_(std::make_unique<Surfaces>()), writePicture_(options.writePicture) {
    Surfaces& s = *surfaces_;
    if (options.drawing) {
        auto form = std::make_unique<RasterCanvas>(kSurfaceWidth, kSurfaceHeight, clBtnFace,
                                                   &s.pictures.Rasters());
        form->SetBrushSolid(clBtnFace);
        // The raw pointer is taken before the move, which leaves the local form empty.
        s.formImage = form.get();
        s.form = std::move(form);
        s.achter = std::make_unique<RasterCanvas>(kSurfaceWidth, kSurfaceHeight, clWhite,
                                                  &s.pictures.Rasters());
    } else {
        auto form = std::make_unique<RecordingCanvas>();
        auto achter = std::make_unique<RecordingCanvas>();
        // With recording off, a long headless run does not pile up drawing calls in memory.
        form->SetRecording(false);
        achter->SetRecording(false);
        s.form = std::move(form);
        s.achter = std::move(achter);
    }
    // The simulator reads the score file but never writes it; a pack's own it keeps as the
    // window does.
    const bool saves = options.packScores && !options.scoreFile.empty();
    // Saving needs both a pack and a file name: packScores with an empty scoreFile still gives
    // false. It is settled before Activate runs.
    s.list.SetSavingEnabled(saves);
    game_ = std::make_unique<Game>(Ui{*s.form, *s.achter, s.label, s.list, s.memo, s.timer});
    if (saves) game_->ScoreFile = options.scoreFile;
    runner_ = std::make_unique<ScriptRunner>(*game_, static_cast<ScriptHost&>(*this));
    // A caught load failure still lets the constructor finish, so the object stays usable;
    // exceptions of other types leave it.
    try {
        Activate(options);
    } catch (const Exception& e) {
        errors << "wendeloop-sim: " << MessageText(e.what()) << "\n";
    }
}

// Defined here, where Surfaces is a complete type, because unique_ptr needs that to delete it.
Simulator::~Simulator() = default;

Game& Simulator::game() { return *game_; }

const Raster* Simulator::Surface() const {
    return surfaces_->formImage ? &surfaces_->formImage->Image() : nullptr;
}

// The window's activation, from the simulator's own folders: the same core routine.
void Simulator::Activate(const SimulatorOptions& options) {
    // Without a score file every level starts from a best that any solution beats.
    if (options.scoreFile.empty()) {
        std::vector<std::string> lines;
        for (int i = 1; i <= LevelCount(); ++i) lines.push_back(ScoreLine(i, 999999));
        surfaces_->list.SetLines(lines);
    }
    surfaces_->pictures = PictureSet(options.assetsDir);
    FormActivate(*game_, options.assetsDir.empty() ? nullptr : &surfaces_->pictures,
                 options.scoreFile);
}

void Simulator::SelectLine(int index) { surfaces_->list.Select(index); }

// Clicks, keys and clock ticks go through the one history_ that Rewind later asks to go back.
void Simulator::ClickList() { history_.Click(*game_); }

void Simulator::PressKey(int key) { history_.Key(*game_, key); }

void Simulator::ClockTick() { history_.Tick(*game_); }

std::int64_t Simulator::Rewind(std::int64_t presses) {
    // An empty result from the history becomes 0, so the caller sees a plain count.
    return history_.Rewind(*game_, presses).value_or(0);
}

void Simulator::WriteDump(const std::string& json) { *out_ << json << "\n"; }

void Simulator::WriteShot(const std::string& path) {
    // The order matters: a missing surface or writer ends the test before either is used, and a
    // writer returning false leads to the same error.
    if (!surfaces_->formImage || !writePicture_ ||
        !writePicture_(surfaces_->formImage->Image(), path))
        throw ScriptError("cannot write the picture " + Excerpt(path));
}

// Needs errors_, which RunWith sets and the single-event Run does not.
void Simulator::ReportError(long long line, const std::string& message) {
    *errors_ << "wendeloop-sim: line " << line << ": " << message << "\n";
}

void Simulator::Run(const ScriptEvent& event, std::ostream& out) {
    // The stream is kept by address for WriteDump, so it must outlive the event. A ScriptError
    // passes on to the caller here, unlike in RunWith.
    out_ = &out;
    runner_->Run(event);
}

int Simulator::RunScript(std::istream& in, std::ostream& out, std::ostream& errors) {
    return RunWith([&] { runner_->RunScript(in); }, out, errors);
}

int Simulator::RunScriptText(std::string_view text, std::ostream& out, std::ostream& errors) {
    return RunWith([&] { runner_->RunScriptText(text); }, out, errors);
}

int Simulator::RunWith(const std::function<void()>& run, std::ostream& out, std::ostream& errors) {
    out_ = &out;
    errors_ = &errors;
    try {
        // Both streams are set before this call, since the runner writes through them by way of
        // the host methods.
        run();
    } catch (const ScriptError& e) {
        errors << "wendeloop-sim: " << e.what() << "\n";
        return 2;
    }
    // Errors told through ReportError alone do not change this status; only a ScriptError that
    // gets here gives 2.
    return 0;
}
