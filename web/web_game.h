// web_game.h: the game on the web page: its surfaces, controls and handlers, the scripts it runs
// and plays for watching, the scores the browser keeps and the search for a way left.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/no_way_left.h"
#include "game/script_run.h"
#include "game/watch.h"
#include "platform/canvas.h"
#include "platform/picture_set.h"
#include "platform/raster/raster_canvas.h"
#include "web/dom_controls.h"

// The page's one game. Every event from the page runs as one batch: the handlers it calls, then
// one update of the page with what they changed.
class WebGame : private ScriptHost, private ScriptActions {
  public:
    // The file that holds the shipped scores, for a first visit.
    static constexpr const char* kShippedScoreFile = "assets/score";

    // Makes the game and puts its fixed texts on the page; nothing is loaded yet.
    WebGame();

    // Loads the pictures and the scores, as the window's first activation does, and paints the
    // whole board once.
    void Activate();
    // Puts on the page what the first paint does without: the tooltips, and the texts of the
    // menu and of the windows it opens.
    void FinishStart();
    // Handles a real key press on the page.
    void KeyDown(int key);
    // Moves the list's selection by a key while the list has the focus, clicking the new line.
    void ListKey(int key);
    // Handles a click or tap on line `line` of the level list, counted from 0.
    void ClickLine(int line);
    // Handles one event of the page's interval.
    void ClockEvent();
    // Takes a real key, click or tap before it is handled: releases a clock held by a script
    // run, and ends a watch. Returns whether it ended one, and so used up the input.
    bool Interrupt();

    // Runs a script on the game with the clock held; returns its dumps. Throws ScriptError as
    // the simulator reports it for a line that is malformed or cannot be carried out.
    std::vector<std::string> RunScript(const std::string& text);
    // Plays a level's par solution on the game's clock, keeping no best score.
    void WatchParSolution(int level);
    // Plays a script on the game's clock as the desktop's --replay does, keeping no best score,
    // `name` shown while it plays. Throws ScriptError for a malformed line, watching nothing.
    void WatchScriptText(const std::string& text, const std::string& name);
    // Runs the next slice of a watch's presses, while some are due.
    void WatchSlice();
    // Searches a slice on for a way left, while a search is under way.
    void SearchSlice();

    // Takes a score file that the player chose: checked as the score file is at start, and
    // when good kept in place of the scores.
    void ImportScores(const std::string& fileName, std::string_view bytes);
    // Offers the score file for download.
    void ExportScores();
    // Follows the scores that another page of the site stored: the list shows them merged with
    // its own, level by level the better best, and the best scores follow the list.
    void FollowStoredScores();

  private:
    // Runs a batch of handlers, then shows what they changed; an error is reported.
    void Batch(const std::function<void()>& body);
    // Runs a handler body, then takes in what it changed; its error goes on to the caller.
    void Handled(const std::function<void()>& body);
    // Starts the level of the list's selected line, as the page and a script click it.
    void ListBox1Click();
    // Handles one key press, from the page, a script or a watch.
    void FormKeyDown(int key);
    // Handles one event of the game clock.
    void Timer1Timer();
    // Shows an error in the message box.
    void Report(const std::string& message);
    // Puts into words how the level ended.
    void TellOutcome();
    // Gives each level's line its tooltip, for the best scores as they are.
    void ShowTips();
    // Shows on the page what the batch changed, and starts the search for a way left afresh.
    void ShowChanges();
    // Writes the browser's score text, or the shipped one, to the score file.
    void PrepareScoreFile();
    // Writes the browser's score text as it is now to the score file, where there is one;
    // returns it.
    std::optional<std::string> TakeStoredScoreFile();
    // Keeps the score file in the browser after the list has written it.
    void KeepScoreFile(const std::string& path);

    // ---- Watching.
    // Plays a script on the clock, `name` shown while it plays; ends a watch under way first.
    void WatchScript(std::vector<ScriptEvent> script, std::string name);
    // Runs what is due, up to a slice of presses, then ends the watch, asks for the next slice
    // or waits for the clock.
    void ContinueWatch();
    // Ends the watch where it is and says so unless the level ended by itself.
    void StopWatch();
    // A watched script's click on a list line, counted from 1, and its key press.
    void Select(std::int64_t line) override;
    void Press(int key) override;

    // ---- The search for a way left.
    // Drops the search under way and starts one when the state has a replay that has ended.
    void RestartSearch();
    // Goes on with the search in a later slice, or tells the player that no way is left.
    void Settle(NoWayLeftSearch::Verdict verdict);

    // ---- A script run's ways into the controls and out to the page.
    void SelectLine(int index) override;
    void ClickList() override { ListBox1Click(); }
    void PressKey(int key) override { FormKeyDown(key); }
    void ClockTick() override { Timer1Timer(); }
    void WriteDump(const std::string& json) override { dumps_.push_back(json); }
    void WriteShot(const std::string& path) override;
    void ReportError(long long line, const std::string& message) override;

    PictureSet pictures_;
    RasterCanvas surface_;
    RasterCanvas achter_;
    DomLabel label_;
    DomListBox list_;
    DomMemo memo_;
    DomTimer timer_;
    Game game_;
    ScriptRunner runner_;
    // Rectangles of the surface drawn since the page last showed it.
    std::vector<Rect> dirty_;
    // The outcome strip's words, and those the page shows.
    std::string strip_;
    std::string shownStrip_;
    // The best scores and the number of lines that the tooltips were made for.
    std::array<std::int32_t, kLevelCount + 1> tipsFor_{};
    int tipLines_ = -1;
    // Set once the start is finished; the tooltips wait until then.
    bool started_ = false;
    std::optional<ScriptTimeline> watch_;
    std::string watchName_;
    NoWayLeftSearch search_;
    bool searching_ = false;
    std::vector<std::string> dumps_;
};
