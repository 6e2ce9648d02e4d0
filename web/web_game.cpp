// web_game.cpp: the page's front end: what the session asks of the page, and the scores the
// browser keeps.
#include "web/web_game.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "game/layout.h"
#include "game/texts.h"
#include "platform/exceptions.h"
#include "platform/file_bytes.h"
#include "platform/text_file.h"
#include "web/page_bridge.h"
#include "web/shipped_files.h"

namespace {

// The error box's title: the program's name, as the desktop titles it.
constexpr std::string_view kMessageTitle = "Wendeloop";
// How long one slice of the search may run, in milliseconds: well inside a frame.
constexpr double kSearchSliceMs = 8;
// Where the par solutions lie in the page's files.
constexpr std::string_view kSolutionFolder = "solutions/";
// Where a chosen score file is put to be read; its own name follows. The page's files are kept
// in memory, where a folder needs no making.
constexpr const char* kImportFolder = "/import";

// Returns a chosen file's name as a name within one folder: only its last part, never empty.
std::string PlainFileName(const std::string& name) {
    std::string plain = name.substr(name.find_last_of('/') + 1);
    if (plain.empty() || plain == "." || plain == "..") plain = "score";
    return plain;
}

// The page's layout by the window's: the board's surface, the board on it, and the help over
// the board. The list, the counter and the strip are the page's own, beside or under the board.
void LayOutPage() {
    PageSetLayout({
        {"surface-width", kSurfaceWidth},
        {"surface-height", kSurfaceHeight},
        {"board-width", kBoardWidth * kCellSize},
        {"board-height", kBoardHeight * kCellSize},
        {"cell", kCellSize},
        {"help-left", kHelpBox.left},
        {"help-top", kHelpBox.top},
        {"help-width", kHelpBox.width},
        {"help-height", kHelpBox.height},
    });
}

}  // namespace

WebGame::WebGame()
    : surface_(kSurfaceWidth, kSurfaceHeight, clBtnFace, &pictures_.Rasters()),
      achter_(kSurfaceWidth, kSurfaceHeight, clWhite, &pictures_.Rasters()),
      session_(*this, surface_, achter_, label_, memo_, listView_) {
    ShipPageFiles();
    surface_.SetBrushSolid(clBtnFace);
    achter_.SetBrushSolid(clWhite);
    session_.List().SetOnSaved([this](const std::string& path) { KeepScoreFile(path); });
    listView_.SetOnSelection([this] { ShowWatchButton(); });
    // Another page of the site may have stored bests since: a save merges with them.
    session_.List().SetOnSaving([this](const std::string& path) {
        if (path == kScoreFileName) TakeStoredScoreFile();
    });
    // The layout first: the board canvas takes its size before anything is drawn on it.
    LayOutPage();
    // Only what shows at once; FinishStart does the rest.
    PageSetReflowed("help", Tr(TextId::Help));
    PageSetText("counter-label", Tr(TextId::CounterName));
    PageSetLabel("levels", Tr(TextId::ListName));
    PageSetText("help-button", Tr(TextId::MenuHelp));
    PageSetText("about-button", Tr(TextId::MenuAbout));
    PageSetText("export-scores", Tr(TextId::ExportScores));
    PageSetText("import-scores", Tr(TextId::ImportScores));
    PageSetText("watch", Tr(TextId::ButtonWatch));
    PageSetText("rewind", Tr(TextId::ButtonRewind));
    PageSetText("hint-button", Tr(TextId::ButtonHint));
    PageSetText("daily-level", Tr(TextId::DailyLevelButton));
    PageSetText("watch-slower", Tr(TextId::ButtonSlower));
    PageSetText("watch-faster", Tr(TextId::ButtonFaster));
    PageSetText("watch-hint", Tr(TextId::WatchStopHint));
    PageSetText("editor-button", Tr(TextId::EditorButton));
    label_.SetCaption("0");
}

void WebGame::Activate() {
    // A score text that cannot be put in place is reported; the pictures still load.
    try {
        PrepareScoreFile();
    } catch (const std::exception& error) {
        ShowError(MessageText(error.what()));
    }
    session_.Activate(&pictures_);
}

void WebGame::PaintSurface() {
    PagePutPixels(surface_.Image(), Rect{0, 0, kSurfaceWidth, kSurfaceHeight});
}

void WebGame::FinishStart() {
    PageSetText("help-window-title", Tr(TextId::HelpWindowTitle));
    PageSetReflowed("help-window-text", Tr(TextId::Help));
    PageSetText("help-window-close", Tr(TextId::ButtonClose));
    PageSetText("menu-help", Tr(TextId::MenuHelp));
    PageSetText("menu-watch", Tr(TextId::MenuWatchPar));
    PageSetText("menu-about", Tr(TextId::MenuAbout));
    PageSetText("about-title", Tr(TextId::AboutTitle));
    // The browser keeps the scores, not a file in the game's folder.
    PageSetText("about-text", Format(Tr(TextId::AboutTextWeb), {WENDELOOP_VERSION}));
    ShowPalette();
    PageSetTitle("counter", Tr(TextId::MoveCounterTip));
    PageSetTitle("rewind", Tr(TextId::RewindTip));
    PageSetTitle("hint-button", Tr(TextId::HintTip));
    PageSetText("menu-hint", Tr(TextId::ButtonHint));
    PageSetText("import-title", Tr(TextId::ImportScores));
    PageSetText("import-cancel", Tr(TextId::ButtonCancel));
    PageSetText("import-replace", Tr(TextId::ButtonReplace));
    session_.FinishStart();
}

void WebGame::IdleSlice() {
    const double end = emscripten_get_now() + kSearchSliceMs;
    session_.IdleSlice([end] { return emscripten_get_now() < end; });
}

// ---- What the session asks.

void WebGame::ShowOutcome(const std::string& words) { PageSetOutcome(words); }

void WebGame::ShowDrawn() {
    // Only what the handlers drew goes to the page; the backdrop is never shown by itself.
    for (const Rect& r : surface_.TakeDirty()) PagePutPixels(surface_.Image(), r);
    achter_.TakeDirty();
}

void WebGame::ShowError(const std::string& message) { PageShowMessage(kMessageTitle, message); }

void WebGame::RunClock(bool run) { PageRunClock(run); }

void WebGame::RequestIdleSlice() { PageScheduleIdle(); }

void WebGame::OpenHelp() { PageOpenDialog("help-window"); }

void WebGame::OpenAbout() { PageOpenDialog("about"); }

std::string WebGame::SolutionPath(const std::string& fileName) {
    return std::string(kSolutionFolder) + fileName;
}

// ---- Scores.

void WebGame::PrepareScoreFile() {
    const std::optional<std::string> stored = PageStoredScore();
    ReplaceFileBytes(kScoreFileName,
                     stored ? *stored : ReadFileBytes(kShippedScoreFile, kMaxTextFileBytes));
}

bool WebGame::TakeStoredScoreFile() {
    // A browser that keeps nothing leaves the file as this page last wrote it.
    const std::optional<std::string> stored = PageStoredScore();
    if (stored) ReplaceFileBytes(kScoreFileName, *stored);
    return stored.has_value();
}

void WebGame::FollowStoredScores() {
    try {
        if (!TakeStoredScoreFile()) return;
    } catch (const std::exception& error) {
        ShowError(MessageText(error.what()));
        return;
    }
    session_.FollowSavedScores();
}

void WebGame::KeepScoreFile(const std::string& path) {
    if (path == kScoreFileName) PageStoreScore(ReadFileBytes(path, kMaxTextFileBytes));
    if (path == kOwnScoreFile) PageStoreBytes(kOwnScoreKey, ReadFileBytes(path, kMaxTextFileBytes));
}

void WebGame::ChooseScores(const std::string& fileName, std::string_view bytes) {
    DropChosenScores();
    const std::string name = PlainFileName(fileName);
    const std::string path = std::string(kImportFolder) + "/" + name;
    try {
        ReplaceFileBytes(path, bytes);
    } catch (const std::exception& error) {
        ShowError(MessageText(error.what()));
        return;
    }
    const ScoreImport check = session_.CheckScoreImport(path, name);
    if (!check.Good()) {
        RemoveFile(path);
        ShowError(check.problem);
        return;
    }
    // Even a file that only makes bests better replaces every line: the player says so first.
    chosenScores_ = path;
    PageAskImport(check.question);
}

void WebGame::AnswerImport(bool replace) {
    if (chosenScores_.empty()) return;
    const std::string path = chosenScores_;
    if (replace) session_.ImportScores(path);
    DropChosenScores();
    if (replace) KeepScoreFile(kScoreFileName);
}

void WebGame::DropChosenScores() {
    // The chosen file is read once; it does not stay in the page's memory.
    if (!chosenScores_.empty()) RemoveFile(chosenScores_);
    chosenScores_.clear();
}

void WebGame::ExportScores() {
    try {
        PageDownload(kScoreFileName, ReadFileBytes(kScoreFileName, kMaxTextFileBytes));
    } catch (const std::exception& error) {
        ShowError(MessageText(error.what()));
    }
}

// ---- The controls beside the board.

void WebGame::ShowStatus(const SessionStatus& status) {
    PageShowStatus(status);
    // Whether a level is in play or watched changes the watch button's words.
    ShowWatchButton();
}

void WebGame::ShowWatchButton() {
    const ListMenuEntries entries = session_.MenuFor(session_.List().ItemIndex());
    PageSetWatchButton(entries.watchLevel > 0, entries.watchLabel);
}

void WebGame::WatchSelected() {
    session_.WatchParSolution(session_.MenuFor(session_.List().ItemIndex()).watchLevel);
}
