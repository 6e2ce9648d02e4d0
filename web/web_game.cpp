// web_game.cpp: the page's game: batches of handlers, script runs, watching, scores and the
// search for a way left.
#include "web/web_game.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "game/geometry.h"
#include "game/level_tip.h"
#include "game/outcome_text.h"
#include "game/par_scores.h"
#include "game/rules.h"
#include "game/score_line.h"
#include "game/texts.h"
#include "platform/exceptions.h"
#include "platform/file_bytes.h"
#include "platform/memory/memory_controls.h"
#include "platform/text_file.h"
#include "web/page_bridge.h"

namespace {

// The error box's title: the program's name, as the desktop titles it.
constexpr std::string_view kMessageTitle = "Wendeloop";
// More changed rectangles than this in one batch are shown as their bounding box.
constexpr std::size_t kMostPuts = 16;
// How long one slice of the search may run, in milliseconds: well inside a frame.
constexpr double kSearchSliceMs = 8;
// Where the par solutions lie in the page's files.
constexpr std::string_view kSolutionFolder = "solutions/";
// Where a chosen score file is put to be read; its own name follows.
constexpr const char* kImportFolder = "/import";

Rect Bounds(const std::vector<Rect>& rects) {
    Rect box = rects.front();
    for (const Rect& r : rects) {
        box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
               std::max(box.bottom, r.bottom)};
    }
    return box;
}

// Returns a chosen file's name as a name within one folder: only its last part, never empty.
std::string PlainFileName(const std::string& name) {
    std::string plain = name.substr(name.find_last_of('/') + 1);
    if (plain.empty() || plain == "." || plain == "..") plain = "score";
    return plain;
}

}  // namespace

WebGame::WebGame()
    : surface_(kSurfaceWidth, kSurfaceHeight, clBtnFace, &pictures_.Rasters()),
      achter_(kSurfaceWidth, kSurfaceHeight, clWhite, &pictures_.Rasters()),
      game_(Ui{surface_, achter_, label_, list_, memo_, timer_}),
      runner_(game_, static_cast<ScriptHost&>(*this)) {
    surface_.SetBrushSolid(clBtnFace);
    achter_.SetBrushSolid(clWhite);
    list_.SetOnSaved([this](const std::string& path) { KeepScoreFile(path); });
    // A console script may not hold the page for minutes, nor leave its memory grown for good.
    runner_.LimitEvents(kMostRunEvents);
    // Another page of the site may have stored bests since: a save merges with them.
    list_.SetOnSaving([this](const std::string& path) {
        if (path == kScoreFileName) TakeStoredScoreFile();
    });
    // Only what shows at once; FinishStart does the rest.
    PageSetText("help", Tr(TextId::Help));
    PageSetText("export-scores", Tr(TextId::ExportScores));
    PageSetText("import-scores", Tr(TextId::ImportScores));
    label_.SetCaption("0");
}

// ---- Batches and handlers.

void WebGame::Batch(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        Report(MessageText(error.what()));
    }
    ShowChanges();
}

void WebGame::Handled(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        TellOutcome();
        throw;
    }
    TellOutcome();
}

void WebGame::ListBox1Click() {
    Handled([this] {
        ::ListBox1Click(game_);
        // A level that has started has nothing to tell yet.
        if (game_.state.GameActive) strip_.clear();
    });
}

void WebGame::FormKeyDown(int key) {
    Handled([this, key] { ::FormKeyDown(game_, key); });
}

void WebGame::Timer1Timer() {
    Handled([this] { ::Timer1Timer(game_); });
}

void WebGame::Report(const std::string& message) { PageShowMessage(kMessageTitle, message); }

void WebGame::TellOutcome() {
    const std::string words = OutcomeText(game_, CurrentLanguage());
    if (!words.empty()) strip_ = words;
    if (started_ && (game_.state.BestScores != tipsFor_ || list_.Count() != tipLines_)) ShowTips();
    // Only what the handler drew goes to the page; the backdrop is never shown by itself.
    for (const Rect& r : surface_.TakeDirty()) dirty_.push_back(r);
    // A script run of many presses shows its changes only at its end: they wait as one box.
    if (dirty_.size() > kMostPuts) dirty_ = {Bounds(dirty_)};
    achter_.TakeDirty();
}

void WebGame::ShowTips() {
    tipsFor_ = game_.state.BestScores;
    tipLines_ = list_.Count();
    // Lines past the twentieth name no level and have no par.
    for (int line = 0; line < std::min(tipLines_, kLevelCount); ++line) {
        list_.SetTip(line, LevelTip(line + 1, tipsFor_[line + 1], CurrentLanguage()));
    }
}

void WebGame::ShowChanges() {
    if (dirty_.size() > kMostPuts) dirty_ = {Bounds(dirty_)};
    for (const Rect& r : dirty_) PagePutPixels(surface_.Image(), r);
    dirty_.clear();
    RestartSearch();
    if (strip_ != shownStrip_) {
        shownStrip_ = strip_;
        PageSetOutcome(strip_);
    }
}

// ---- Events from the page.

void WebGame::Activate() {
    // A score text that cannot be put in place is reported; the pictures still load.
    Batch([this] { PrepareScoreFile(); });
    Batch([this] { Handled([this] { ::FormActivate(game_, &pictures_); }); });
    // The first paint shows the whole surface, drawn on or not.
    PagePutPixels(surface_.Image(), Rect{0, 0, kSurfaceWidth, kSurfaceHeight});
}

void WebGame::FinishStart() {
    PageSetText("help-window-title", Tr(TextId::HelpWindowTitle));
    PageSetText("help-window-text", Tr(TextId::Help));
    PageSetText("menu-help", Tr(TextId::MenuHelp));
    PageSetText("menu-watch", Tr(TextId::MenuWatchPar));
    PageSetText("menu-about", Tr(TextId::MenuAbout));
    PageSetText("about-title", Tr(TextId::AboutTitle));
    PageSetText("about-text", Format(Tr(TextId::AboutText), {WENDELOOP_VERSION}));
    PageSetTitle("counter", Tr(TextId::MoveCounterTip));
    started_ = true;
    // A tip's error is reported as a handler's is.
    Batch([this] { ShowTips(); });
}

void WebGame::KeyDown(int key) {
    Batch([this, key] { FormKeyDown(key); });
}

void WebGame::ListKey(int key) {
    if (!list_.Enabled()) return;
    const int line = list_.LineAfterKey(key);
    if (line == list_.ItemIndex()) return;
    Batch([this, line] {
        list_.Select(line);
        ListBox1Click();
    });
}

void WebGame::ClickLine(int line) {
    // A disabled list takes no clicks.
    if (!list_.Enabled() || line < 0 || line >= list_.Count()) return;
    Batch([this, line] {
        list_.Select(line);
        ListBox1Click();
    });
}

void WebGame::ClockEvent() {
    // Presses of a watch still due before this event: the clock waits for their slices, as in
    // the simulator they share one tick.
    if (watch_ && watch_->HasDue()) return;
    Batch([this] {
        if (timer_.Enabled()) Timer1Timer();
        // A watched script counts the clock's events; its presses come between two of them.
        if (watch_ && watch_->WaitsForClock()) {
            watch_->CountClockEvent();
            ContinueWatch();
        }
    });
}

bool WebGame::Interrupt() {
    timer_.SetHeld(false);
    if (!watch_) return false;
    Batch([this] { StopWatch(); });
    return true;
}

std::vector<std::string> WebGame::RunScript(const std::string& text) {
    if (watch_) Batch([this] { StopWatch(); });
    // The page's clock waits until the next real key, click or tap: the script's ticks alone
    // pace the game meanwhile.
    timer_.SetHeld(true);
    dumps_.clear();
    try {
        runner_.RunScriptText(text);
    } catch (const ScriptError&) {
        ShowChanges();
        throw;
    }
    ShowChanges();
    return std::move(dumps_);
}

void WebGame::SelectLine(int index) { list_.Select(index); }

void WebGame::WriteShot(const std::string&) {
    // The board is the page's picture of the surface: a shot shows it there, and no file is
    // written.
    ShowChanges();
}

void WebGame::ReportError(long long, const std::string& message) { Report(message); }

// ---- Scores.

void WebGame::PrepareScoreFile() {
    const std::optional<std::string> stored = PageStoredScore();
    ReplaceFileBytes(kScoreFileName,
                     stored ? *stored : ReadFileBytes(kShippedScoreFile, kMaxTextFileBytes));
}

std::optional<std::string> WebGame::TakeStoredScoreFile() {
    // A browser that keeps nothing leaves the file as this page last wrote it.
    std::optional<std::string> stored = PageStoredScore();
    if (stored) ReplaceFileBytes(kScoreFileName, *stored);
    return stored;
}

void WebGame::KeepScoreFile(const std::string& path) {
    if (path == kScoreFileName) PageStoreScore(ReadFileBytes(path, kMaxTextFileBytes));
}

void WebGame::FollowStoredScores() {
    Batch([this] {
        if (!TakeStoredScoreFile()) return;
        std::vector<std::string> stored;
        try {
            stored = ReadTextLines(kScoreFileName);
        } catch (const EFOpenError&) {
            // Too large to read: only a save of this page's own can mend it.
            return;
        }
        Handled([&] {
            list_.ReplaceLines(MergeBestScores(stored, list_.Lines()));
            TakeShownBestScores(game_.state, list_);
        });
    });
}

void WebGame::ImportScores(const std::string& fileName, std::string_view bytes) {
    Batch([&] {
        // The chosen file is read as the score file is: its lines within the size limit, then a
        // score on each of the first twenty lines; any fault leaves the kept scores alone.
        mkdir(kImportFolder, 0700);
        const std::string path = std::string(kImportFolder) + "/" + PlainFileName(fileName);
        MemoryListBox check;
        // The copy is needed only for the reading: it would hold the page's memory until reload.
        try {
            ReplaceFileBytes(path, bytes);
            check.LoadFromFile(path);
        } catch (...) {
            unlink(path.c_str());
            throw;
        }
        unlink(path.c_str());
        GameState scores;
        ReadBestScores(scores, check);
        WriteTextLines(kScoreFileName, check.Lines());
        KeepScoreFile(kScoreFileName);
        Handled([this] {
            list_.LoadFromFile(kScoreFileName);
            ReadBestScores(game_.state, list_);
            // The lines are new, so they need their tooltips again.
            tipLines_ = -1;
        });
    });
}

void WebGame::ExportScores() {
    Batch([] { PageDownload(kScoreFileName, ReadFileBytes(kScoreFileName, kMaxTextFileBytes)); });
}

// ---- Watching.

void WebGame::WatchParSolution(int level) {
    if (level < 1 || level > kLevelCount) return;
    Batch([this, level] {
        const std::string name(ParOf(level).solution);
        WatchScript(ReadScriptFile(std::string(kSolutionFolder) + name), name);
    });
}

void WebGame::WatchScriptText(const std::string& text, const std::string& name) {
    std::vector<ScriptEvent> script = ParseScript(text);
    Batch([&] { WatchScript(std::move(script), name); });
}

void WebGame::WatchSlice() {
    if (!watch_ || !watch_->HasDue()) return;
    Batch([this] { ContinueWatch(); });
}

void WebGame::WatchScript(std::vector<ScriptEvent> script, std::string name) {
    StopWatch();
    watchName_ = std::move(name);
    game_.KeepsBestScores = false;
    watch_.emplace(std::move(script));
    timer_.SetHeld(false);
    ContinueWatch();
}

void WebGame::ContinueWatch() {
    try {
        watch_->RunDue(*this);
    } catch (const std::exception& error) {
        // A click on a line that the list does not have: the watch cannot go on.
        StopWatch();
        Report(MessageText(error.what()));
        return;
    }
    if (watch_->Done()) {
        StopWatch();
        return;
    }
    if (watch_->HasDue()) {
        PageScheduleWatch();
        return;
    }
    // The game's clock paces the tick lines while it runs; while it is stopped the interval
    // runs for the watch alone, so a wait still takes its time.
    timer_.SetPacing(true);
}

void WebGame::StopWatch() {
    if (!watch_) return;
    watch_.reset();
    timer_.SetPacing(false);
    Handled([this] { StopWatching(game_); });
    // A level that ended by itself has said how; one cut short says that watching stopped.
    if (OutcomeText(game_, CurrentLanguage()).empty()) strip_ = Tr(TextId::WatchStopped);
}

void WebGame::Select(std::int64_t line) {
    CheckWatchedClick(list_, line);
    list_.Select(static_cast<int>(line - 1));
    ListBox1Click();
    if (game_.state.GameActive) strip_ = Format(Tr(TextId::Watching), {watchName_});
}

void WebGame::Press(int key) { FormKeyDown(key); }

// ---- The search for a way left.

void WebGame::RestartSearch() {
    searching_ = false;
    // Most events leave nothing to search; those cost no copy of the state.
    if (!NoWayLeftSearch::Applies(game_.state)) return;
    Settle(search_.Start(game_.state));
}

void WebGame::SearchSlice() {
    if (!searching_) return;
    const double end = emscripten_get_now() + kSearchSliceMs;
    NoWayLeftSearch::Verdict verdict = search_.Step();
    while (verdict == NoWayLeftSearch::Verdict::Searching && emscripten_get_now() < end)
        verdict = search_.Step();
    Settle(verdict);
    if (strip_ != shownStrip_) {
        shownStrip_ = strip_;
        PageSetOutcome(strip_);
    }
}

void WebGame::Settle(NoWayLeftSearch::Verdict verdict) {
    searching_ = verdict == NoWayLeftSearch::Verdict::Searching;
    if (searching_) PageScheduleSearch();
    // A way left, a search given up and a state it does not apply to all say nothing.
    if (verdict == NoWayLeftSearch::Verdict::NoWayLeft) strip_ = Tr(TextId::NoWayLeft);
}
