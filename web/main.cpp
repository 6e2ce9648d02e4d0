// main.cpp: the web page's program: the game made at start, and the calls that page.js makes
// into it for the player's input, the clock and window.wendeloop.
#include <emscripten/emscripten.h>

#include <exception>
#include <string>
#include <vector>

#include "game/texts.h"
#include "platform/excerpt.h"
#include "platform/list_box.h"
#include "platform/memory/memory_files.h"
#include "platform/text_file.h"
#include "web/browser_keys.h"
#include "web/page_bridge.h"
#include "web/web_game.h"

namespace {

// The page's one game; it lives as long as the page.
WebGame* game = nullptr;
// What the last WebRun or WebWatch came to, kept until the next.
struct RunOutcome {
    // The dumps of a run, each one line of JSON.
    std::vector<std::string> dumps;
    // What stopped a script: the message of its line, or what broke down.
    std::string message;
};
RunOutcome outcome;

// Runs `run` on a script as WebRun and WebWatch do; returns whether it ran to its end, and
// otherwise keeps its message.
template <typename Run>
bool TryScript(const Run& run) {
    outcome = RunOutcome{};
    try {
        run();
        return true;
    } catch (const ScriptError& e) {
        outcome.message = e.what();
    } catch (const std::exception& e) {
        outcome.message = Excerpt(e.what());
    }
    return false;
}

// Picks the language as the desktop does from its locale: the first of the browser's
// languages names the locale, and the first Dutch or English one in the list wins over it.
Language BrowserLanguage() {
    const std::string languages = PageLanguages();
    return LanguageForEnvironment("", "", languages.substr(0, languages.find(':')), languages);
}

}  // namespace

int main() {
    SetLanguage(BrowserLanguage());
    PageSetLanguage(CurrentLanguage() == Language::Dutch ? "nl" : "en");
    game = new WebGame();
    // The board shows first, as the surface stands before the activation, which draws nothing
    // on it. The rest waits for a task of its own, so that the browser can show the board
    // before the pictures and the scores are read.
    game->PaintSurface();
    PageAfterPaint();
    return 0;
}

// The page's calls. Lines are counted from 0.
extern "C" {

EMSCRIPTEN_KEEPALIVE void WebFinishStart() {
    game->Activate();
    game->FinishStart();
    PageActivated();
}

// Takes a key event by its key's name, code and location, and whether it moves the focus (Tab),
// which is no key of the game. Returns kKeyEndedWatch when the key ended a watch, which uses it
// up, or kKeyKept when the page keeps the browser from acting on the key itself: the arrows
// never scroll the page, and the list's keys only move its selection while it has the focus.
// The page's one call a key press.
EMSCRIPTEN_KEEPALIVE int WebKeyDown(const char* name, int keyCode, int location, bool movesFocus) {
    constexpr int kKeyEndedWatch = 1;
    constexpr int kKeyKept = 2;
    if (game->session().Interrupt()) return kKeyEndedWatch;
    if (movesFocus) return 0;
    const int key = BrowserVirtualKey(name, keyCode, location);
    bool kept = IsArrowKey(key);
    game->session().KeyDown(key);
    // Asked after the key, which may have started a level and so disabled the list.
    if (ListBox::IsListKey(key) && PageListHasFocus()) {
        kept = true;
        game->session().ListKey(key);
    }
    return kept ? kKeyKept : 0;
}

// Takes a swipe over the board, of dx × dy screen pixels, as a press of its arrow key.
EMSCRIPTEN_KEEPALIVE void WebSwipe(double dx, double dy) {
    game->session().KeyDown(SwipeKey(dx, dy));
}

EMSCRIPTEN_KEEPALIVE void WebClickLine(int line) { game->session().ClickLine(line); }

EMSCRIPTEN_KEEPALIVE void WebClockEvent() { game->session().ClockEvent(); }

// Returns 1 when the input ended a watch and is used up by that.
EMSCRIPTEN_KEEPALIVE int WebInterrupt() { return game->session().Interrupt() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void WebWatchPar(int level) { game->session().WatchParSolution(level); }

EMSCRIPTEN_KEEPALIVE void WebWatchSelected() { game->WatchSelected(); }

EMSCRIPTEN_KEEPALIVE void WebRewind() { game->session().Rewind(); }

EMSCRIPTEN_KEEPALIVE void WebHint() { game->session().Hint(); }

// Makes a watch play faster (steps > 0) or slower (steps < 0).
EMSCRIPTEN_KEEPALIVE void WebChangeWatchSpeed(int steps) {
    game->session().ChangeWatchSpeed(steps);
}

// Returns the level whose par solution the list's menu can watch from line `line`, or 0.
EMSCRIPTEN_KEEPALIVE int WebMenuLevel(int line) { return game->session().MenuFor(line).watchLevel; }

// Returns the words of the menu's watch item for line `line`, valid until the next call: the
// level and its par, or the item's plain words where the line names no level.
EMSCRIPTEN_KEEPALIVE const char* WebMenuWatchLabel(int line) {
    static std::string label;
    const ListMenuEntries entries = game->session().MenuFor(line);
    label = entries.watchLevel > 0 ? entries.watchLabel : Tr(TextId::MenuWatchPar);
    return label.c_str();
}

EMSCRIPTEN_KEEPALIVE void WebOpenHelp() { game->session().OpenHelp(); }

EMSCRIPTEN_KEEPALIVE void WebOpenAbout() { game->session().OpenAbout(); }

EMSCRIPTEN_KEEPALIVE void WebIdleSlice() { game->IdleSlice(); }

// Returns the scale at which the page shows its stage, by the game's rule for the page.
EMSCRIPTEN_KEEPALIVE double WebStageScale(double width, double height, double stageWidth,
                                          double stageHeight, double ratio) {
    return PageStageScale(width, height, stageWidth, stageHeight, ratio);
}

EMSCRIPTEN_KEEPALIVE void WebExportScores() { game->ExportScores(); }

EMSCRIPTEN_KEEPALIVE void WebScoresStored() { game->FollowStoredScores(); }

// Returns the most bytes of a chosen score file worth handing over: one more than the limit,
// so that a larger file is refused as the score file would be.
EMSCRIPTEN_KEEPALIVE int WebImportLimit() { return static_cast<int>(kMaxTextFileBytes) + 1; }

// Takes a score file that the player chose: a bad one is told, a good one asked about.
EMSCRIPTEN_KEEPALIVE void WebChooseScores(const char* name, const char* bytes, int length) {
    game->ChooseScores(name, std::string_view(bytes, static_cast<std::size_t>(length)));
}

// Hears the player's answer to the import question: 1 replaces the kept scores.
EMSCRIPTEN_KEEPALIVE void WebImportAnswer(int replace) { game->AnswerImport(replace != 0); }

// Runs a script of `length` bytes; returns whether it ran to its end, with its dumps then in
// WebRunDump, and otherwise WebRunMessage tells the line that stopped it or what broke down.
EMSCRIPTEN_KEEPALIVE bool WebRun(const char* text, int length) {
    return TryScript(
        [&] { outcome.dumps = game->session().RunScript(std::string_view(text, length)); });
}

// Watches a script of `length` bytes at the pace, or at full speed; answers as WebRun does, with
// no dumps.
EMSCRIPTEN_KEEPALIVE bool WebWatch(const char* text, int length, bool fullSpeed) {
    return TryScript([&] {
        game->session().WatchScriptText(std::string_view(text, length), WatchKind::Replay,
                                        fullSpeed ? WatchPace::FullSpeed : WatchPace::Paced);
    });
}

// Plays the level of a shared link's fragment of `length` bytes at once, as practice; a fragment
// that holds no level that can be played is told in the message box.
EMSCRIPTEN_KEEPALIVE void WebOpenLink(const char* fragment, int length) {
    game->session().OpenLinkedLevel(std::string_view(fragment, static_cast<std::size_t>(length)));
}

// Plays the level of the day of a UTC date at once, as practice.
EMSCRIPTEN_KEEPALIVE void WebOpenLevelOfTheDay(int year, int month, int day) {
    game->session().OpenLevelOfTheDay(year, month, day);
}

// ---- Levels of one's own.

EMSCRIPTEN_KEEPALIVE void WebOpenEditor() { game->session().OpenEditor(); }

// Chooses the map character that painting puts on cells, by its character code.
EMSCRIPTEN_KEEPALIVE void WebChooseBrush(int mapChar) {
    game->session().ChooseBrush(static_cast<char>(mapChar));
}

// Paints the cell under the window surface's pixel (x, y) while the editor is open.
EMSCRIPTEN_KEEPALIVE void WebPaintAt(int x, int y) { game->session().PaintAt(x, y); }

EMSCRIPTEN_KEEPALIVE void WebTryLevel() { game->session().TryEditedLevel(); }

EMSCRIPTEN_KEEPALIVE void WebCheckLevel() { game->session().CheckEditedLevel(); }

EMSCRIPTEN_KEEPALIVE void WebWatchCheck() { game->session().WatchEditedSolution(); }

EMSCRIPTEN_KEEPALIVE void WebShareLevel() { game->ShareLevel(); }

EMSCRIPTEN_KEEPALIVE void WebKeepLevel() { game->KeepLevel(); }

EMSCRIPTEN_KEEPALIVE void WebSavePack() { game->SavePack(); }

// Takes a level file that the player chose, of `length` bytes: its levels join the player's.
EMSCRIPTEN_KEEPALIVE void WebOpenLevels(const char* bytes, int length) {
    game->OpenLevels(std::string_view(bytes, static_cast<std::size_t>(length)));
}

EMSCRIPTEN_KEEPALIVE void WebOwnLevels() { game->PlayOwnLevels(); }

EMSCRIPTEN_KEEPALIVE void WebTwentyLevels() { game->session().PlayTwentyLevels(); }

// Returns how many of the page's files lie in `folder` or below it, for the tests, which check
// that a chosen file does not stay in the page's memory.
EMSCRIPTEN_KEEPALIVE int WebFilesUnder(const char* folder) {
    return static_cast<int>(FilesUnder(folder).size());
}

// Returns the number of dumps of the last run.
EMSCRIPTEN_KEEPALIVE int WebRunDumpCount() { return static_cast<int>(outcome.dumps.size()); }

// Returns dump i of the last run.
EMSCRIPTEN_KEEPALIVE const char* WebRunDump(int i) {
    return outcome.dumps.at(static_cast<std::size_t>(i)).c_str();
}

// Returns what stopped the last run or watch.
EMSCRIPTEN_KEEPALIVE const char* WebRunMessage() { return outcome.message.c_str(); }

}  // extern "C"
