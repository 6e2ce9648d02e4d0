// simulator.cpp: the game in memory, one script event at a time.
#include "tools/sim/simulator.h"

#include <istream>
#include <ostream>

#include "game/rules.h"
#include "game/geometry.h"
#include "game/rules.h"
#include "platform/exceptions.h"
#include "platform/excerpt.h"
#include "platform/memory/memory_controls.h"
#include "platform/memory/recording_canvas.h"
#include "platform/picture_set.h"
#include "platform/raster/png_writer.h"
#include "platform/raster/raster_canvas.h"
#include "tools/sim/dump.h"

// The surfaces and controls that stand in for the window.
struct Simulator::Surfaces {
    PictureSet pictures;
    RasterCanvas* formImage = nullptr;  // the window surface, when drawing
    std::unique_ptr<Canvas> form;
    std::unique_ptr<Canvas> achter;
    MemoryLabel label;
    MemoryListBox list;
    MemoryMemo memo;
    MemoryTimer timer;
};

Simulator::Simulator(const SimulatorOptions& options, std::ostream& errors)
    : surfaces_(std::make_unique<Surfaces>()) {
    Surfaces& s = *surfaces_;
    if (options.drawing) {
        auto form = std::make_unique<RasterCanvas>(kSurfaceWidth, kSurfaceHeight, clBtnFace,
                                                   &s.pictures.Rasters());
        form->SetBrushSolid(clBtnFace);
        s.formImage = form.get();
        s.form = std::move(form);
        s.achter = std::make_unique<RasterCanvas>(kSurfaceWidth, kSurfaceHeight, clWhite,
                                                  &s.pictures.Rasters());
    } else {
        auto form = std::make_unique<RecordingCanvas>();
        auto achter = std::make_unique<RecordingCanvas>();
        form->SetRecording(false);
        achter->SetRecording(false);
        s.form = std::move(form);
        s.achter = std::move(achter);
    }
    // The simulator reads the score file but never writes it.
    s.list.SetSavingEnabled(false);
    game_ = std::make_unique<Game>(Ui{*s.form, *s.achter, s.label, s.list, s.memo, s.timer});
    try {
        Activate(options);
    } catch (const Exception& e) {
        errors << "wendeloop-sim: " << MessageText(e.what()) << "\n";
    }
}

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
        for (int i = 1; i <= kLevelCount; ++i) lines.push_back(ScoreLine(i, 999999));
        surfaces_->list.SetLines(lines);
    }
    surfaces_->pictures = PictureSet(options.assetsDir);
    FormActivate(*game_, options.assetsDir.empty() ? nullptr : &surfaces_->pictures,
                 options.scoreFile);
}

void Simulator::Select(std::int64_t level) {
    MemoryListBox& list = surfaces_->list;
    if (level > list.Count())
        throw ScriptError("the level list has no line " + std::to_string(level));
    // A disabled list takes no clicks.
    if (!list.Enabled()) return;
    list.Select(static_cast<int>(level - 1));
    ListBox1Click(*game_);
}

void Simulator::Key(int code) {
    const auto before = game_->state.MoveCount;
    const bool active = game_->state.GameActive;
    FormKeyDown(*game_, code);
    if (active && game_->state.MoveCount != before) ++acceptedKeys_;
}

void Simulator::Ticks(std::int64_t count) {
    // The real timer delivers events only while it runs.
    for (std::int64_t i = 0; i < count && surfaces_->timer.Enabled(); ++i) Timer1Timer(*game_);
}

void Simulator::Run(const ScriptEvent& event, std::ostream& out) {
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
        case ScriptEvent::Kind::Dump:
            out << DumpState(*game_) << "\n";
            break;
        case ScriptEvent::Kind::Shot:
            if (!surfaces_->formImage || !WritePng(surfaces_->formImage->Image(), event.path)) {
                throw ScriptError("cannot write the picture " + Excerpt(event.path));
            }
            break;
    }
}

int Simulator::RunScript(std::istream& in, std::ostream& out, std::ostream& errors) {
    std::string line;
    for (long long number = 1; std::getline(in, line); ++number) {
        try {
            if (auto event = ParseScriptLine(line)) Run(*event, out);
        } catch (const ScriptError& e) {
            // Only the start of a long line is shown: a hostile script's line may be huge.
            errors << "wendeloop-sim: line " << number << ": " << e.what() << ": " << Excerpt(line)
                   << "\n";
            return 2;
        } catch (const Exception& e) {
            // What the window would show in its error box; the run goes on, as the game does.
            errors << "wendeloop-sim: line " << number << ": " << MessageText(e.what()) << "\n";
        }
    }
    return 0;
}
