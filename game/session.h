// session.h: the game as a front end plays it: the level list, the clock, the strip's and the
// tooltips' words, watching a script, the search for a way left and the list's menu, free of Qt.
// A front end draws, routes the player's input here and does what the session asks through
// SessionView; it holds no rule of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "game/editor.h"
#include "game/fitting_scale.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/hint.h"
#include "game/level_tip.h"
#include "game/no_way_left.h"
#include "game/rewind.h"
#include "game/score_import.h"
#include "game/score_line.h"
#include "game/script_run.h"
#include "game/watch.h"
#include "levels/pack.h"
#include "platform/list_box.h"

class PictureLoader;

// What the session shows around the board besides the strip: the accessible and summary words
// and the states of the controls that mouse and touch players use. A front end shows each as
// it can; none of them takes the keyboard focus.
struct SessionStatus {
    // The board's accessible name: the level and the life in play, or the game's name.
    std::string boardName;
    // How far the player got: "Solved 5 of 20 · 3 at par or better".
    std::string progress;
    // Whether the rewind control takes a press back now.
    bool canRewind = false;
    // Whether a watch plays: its speed controls are shown, and any key or click stops it.
    bool watching = false;
    // The watch's speed in words, for the speed controls.
    std::string watchSpeed;
    // Whether the hint control looks for a hint now: a level is in play and no watch.
    bool canHint = false;
    // The hint shown over the board, never on the surface: the arrow key to press next
    // (kKeyLeft...), drawn as a short arrow from the orange figure's cell (hintX, hintY); 0 for
    // none.
    int hintKey = 0;
    int hintX = 0;
    int hintY = 0;
    friend bool operator==(const SessionStatus&, const SessionStatus&) = default;
};

// What the editor's controls show: whether the editor is open, its brush, and what its buttons
// can do now. The strip under the board tells the level's first fault or the check's verdict.
struct EditorStatus {
    bool open = false;
    // The map character painted: one of ". X * D b B A".
    char brush = 'X';
    // The level has no fault: it can be tried, checked, shared and kept.
    bool playable = false;
    bool checking = false;
    // The check found a way to win, which can be watched.
    bool solved = false;
    friend bool operator==(const EditorStatus&, const EditorStatus&) = default;
};

// What a front end does for the session.
class SessionView {
  public:
    virtual ~SessionView() = default;
    // Shows the strip's words over the board's bottom row; empty words hide it.
    virtual void ShowOutcome(const std::string& words) = 0;
    // Shows on the screen what the game drew on the window surface since the last call.
    virtual void ShowDrawn() = 0;
    // Shows an error in the error box; the game goes on.
    virtual void ShowError(const std::string& message) = 0;
    // Runs a periodic clock of kClockIntervalMs that calls Session::ClockEvent, or stops it;
    // asked to run while running, it keeps its rhythm.
    virtual void RunClock(bool run) = 0;
    // Asks for one Session::IdleSlice call as soon as the front end has nothing else to do.
    virtual void RequestIdleSlice() = 0;
    // Opens the help text in a window of its own.
    virtual void OpenHelp() = 0;
    // Opens the About box.
    virtual void OpenAbout() = 0;
    // Returns the path of a par solution's file, by its file name.
    virtual std::string SolutionPath(const std::string& fileName) = 0;
    // Shows the status beside the board; called whenever it changed.
    virtual void ShowStatus(const SessionStatus& status) = 0;
    // Shows the editor's controls; called whenever they changed. A front end without the editor
    // shows nothing.
    virtual void ShowEditor(const EditorStatus& /*status*/) {}
};

// A search for a way left as the session drives it, a slice at a time; tests put in their own.
class IdleSearch {
  public:
    using Verdict = NoWayLeftSearch::Verdict;
    virtual ~IdleSearch() = default;
    // Starts over from a second life whose replay has ended in a level still being played.
    virtual Verdict Start(const GameState& state) = 0;
    // Searches one slice on and returns the verdict so far.
    virtual Verdict Step() = 0;
};

// What the level list's menu offers for one line.
struct ListMenuEntries {
    // The level whose par solution "watch" plays, or 0 where the line names no level.
    int watchLevel = 0;
    // The watch item's words: the level and its par, and whether it ends the level in play.
    std::string watchLabel;
    // Whether the hint item looks for a hint: a level is in play.
    bool hint = false;
};

// One front end's game. Each input runs its handlers, then shows what they changed: the strip,
// the tooltips, the drawn cells; an error that leaves a handler goes to the error box.
class Session : private ScriptHost, private ScriptActions {
  public:
    // Plays on the front end's surfaces and controls; `listView` shows the level list.
    Session(SessionView& view, Canvas& form, Canvas& achter, Label& label1, Memo& memo1,
            ListView& listView);
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- The player's input and the front end's events.
    // Loads the pictures and the score file, as the window's first activation does; a watch
    // asked for before then starts now.
    void Activate(PictureLoader* pictures);
    // Shows what the first paint does without: the lines' tooltips, kept current from now on.
    void FinishStart();
    // Takes a real key, click or tap before anything else: releases a clock held by a script
    // run, and ends a watch. Returns whether it ended one, and so used up the input.
    bool Interrupt();
    // Handles a key press on the window.
    void KeyDown(int key);
    // Handles a click or tap on line `line` of the level list, counted from 0; a disabled list
    // takes none.
    void ClickLine(int line);
    // Moves the list's selection by a key while the list has the focus, clicking the new line.
    void ListKey(int key);
    // Handles one event of the front end's clock. While a script is watched the watch drives the
    // game's clock, and the front end's events only pass the watch's time.
    void ClockEvent();
    // Goes on with what waits for the front end to be idle: a slice of a watch's presses, or
    // else the search for a way left, whose slice goes on while `moreTime` says so.
    void IdleSlice(const std::function<bool()>& moreTime = nullptr);
    // Returns what the list's menu offers for line `line`, counted from 0.
    ListMenuEntries MenuFor(int line) const;
    // Takes back the last counted key press of the level in play, as the rewind control does;
    // does nothing where there is none.
    void Rewind();
    // Looks for the next press of a way to win from the level in play, in idle slices of at
    // most about a millisecond each, for about a second; the strip tells what it found and the
    // status shows the press until the next press, rewind or level. A hint shown makes the run
    // practice, as a rewind does.
    void Hint();
    // Makes a watch play faster (steps > 0) or slower (steps < 0), up to full speed; later watches
    // keep the pace chosen.
    void ChangeWatchSpeed(int steps);
    // Returns what ShowStatus last showed.
    const SessionStatus& Status() const { return status_; }
    // Opens help or About, from the menu.
    void OpenHelp() { view_.OpenHelp(); }
    void OpenAbout() { view_.OpenAbout(); }

    // ---- Watching and scripts.
    // Plays a script as the simulator does, spaced out at `pace`, keeping no best score; a level
    // in play ends first. The strip names the level and `kind`. Before the activation it waits
    // for it.
    void WatchScript(std::vector<ScriptEvent> script, WatchKind kind = WatchKind::Replay,
                     WatchPace pace = WatchPace::Paced);
    // Watches a script given as text, as WatchScript does; throws ScriptError for a malformed
    // line, watching nothing.
    void WatchScriptText(std::string_view text, WatchKind kind = WatchKind::Replay,
                         WatchPace pace = WatchPace::Paced);
    // Watches a level's par solution at the pace; reports a file that cannot be read.
    void WatchParSolution(int level);
    // Ends a watch where it is.
    void StopWatch();
    // Tells whether a script is being watched.
    bool Watching() const { return watch_.has_value(); }
    // Tells whether a watch's steps wait for their slices, and the clock for them.
    bool WatchHoldsClock() const { return watch_ && watch_->HasDue(); }
    // Sets a function told whenever watching a script ends.
    void SetOnWatchEnded(std::function<void()> onEnded) { onWatchEnded_ = std::move(onEnded); }
    // Runs a script on the game with the clock held until the next real input; returns its
    // dumps. Throws ScriptError as the simulator reports it, also for a run of more than
    // kMostRunEvents presses and clock events.
    std::vector<std::string> RunScript(std::string_view text);

    // ---- Levels of one's own.
    // Plays the level of a link's fragment (without its '#') in place of the levels in play, at
    // once and as practice: the list shows its one line and no best is kept. A fragment that
    // holds no level that can be played is told in the error box and changes nothing; returns
    // whether the level was opened.
    bool OpenLinkedLevel(std::string_view fragment);
    // Plays the level of the day of a UTC date (month 1..12, day 1..31) the same way, as
    // practice; it is one of the solver-made levels, the same for every player that day.
    void OpenLevelOfTheDay(int year, int month, int day);

    // ---- Levels in the making.
    // Opens the editor on the board with the level being made, an empty field at first; a
    // level or a watch in play ends. The list shows the level's one line, which tries it.
    void OpenEditor();
    // Tells whether the board shows the level being made.
    bool Editing() const { return editing_; }
    // Chooses the map character that painting puts on cells.
    void ChooseBrush(char mapChar);
    // Paints the cell under the surface pixel (x, y) with the brush, while editing; the ring
    // and the start cell stay as they are.
    void PaintAt(int x, int y);
    // Plays the level being made at once, as practice: no best is kept.
    void TryEditedLevel();
    // Checks the level being made in idle slices of about a millisecond, within the check's
    // budget; the strip tells the verdict, and a solved level gets its par.
    void CheckEditedLevel();
    // Watches the way the check found, paced, on the level being made.
    void WatchEditedSolution();
    // The level being made and what its check found.
    const LevelEditor& Editor() const { return editor_; }
    // Takes a layout to go on from, such as a shared level's; the editor shows it when open.
    void EditLevel(const Layout& layout);
    // Plays `pack` in place of the levels in play, keeping its bests in `scoreFile`, made with
    // "N : 999" lines when missing; a score file that misses lines is told as the score file's
    // faults are, and those levels start from 999.
    void PlayOwnLevels(LevelPack pack, const std::string& scoreFile);
    // Plays the twenty built-in levels again, with the score file.
    void PlayTwentyLevels();

    // ---- Scores.
    // Checks a score file that the player chose, named `fileName`, before ImportScores takes
    // it: what is wrong with it in plain words, or how many bests it makes better and worse.
    ScoreImport CheckScoreImport(const std::string& path, std::string_view fileName) const;
    // Takes a score file that the player chose, checked as the score file is at start: when
    // good it replaces the score file and the list's lines; any fault leaves both alone.
    void ImportScores(const std::string& path);
    // Follows the score file as another program has saved it: the list shows its lines merged
    // with its own, level by level the better best, in place; the best scores follow the list.
    void FollowSavedScores();

    // ---- For tests and tools.
    Game& game() { return game_; }
    const Game& game() const { return game_; }
    ListBox& List() { return list_; }
    // Returns the strip's words as they are shown.
    const std::string& Outcome() const { return shownStrip_; }
    // Replaces the search for a way left.
    void SetSearch(std::unique_ptr<IdleSearch> search);
    // Tells whether a search for a way left is under way.
    bool Searching() const { return searching_; }
    // Replaces the hint's search, such as one with a smaller budget.
    void SetHintSearch(HintSearch search) { hint_ = std::move(search); }
    // Returns the hint's search, as it stands.
    const HintSearch& HintSearchState() const { return hint_; }
    // Tells whether the hint's search is under way.
    bool HintSearching() const { return hintState_ == HintState::Searching; }
    // Tells whether the front end's clock is asked to run.
    bool ClockRuns() const;

  private:
    // The game's Timer1: the front end's clock runs while it is enabled or a watch needs
    // pacing, unless a script run holds it.
    class Clock : public Timer {
      public:
        explicit Clock(Session& session) : session_(session) {}
        void SetEnabled(bool enabled) override;
        bool Enabled() const override { return enabled_; }

      private:
        Session& session_;
        bool enabled_ = false;
    };

    // Runs one input: its handlers, then what they changed is shown.
    void Batch(const std::function<void()>& body);
    // Runs one handler, then takes in what it changed; its error goes on to the caller.
    void Handled(const std::function<void()>& body);
    void ListBox1Click();
    void FormKeyDown(int key);
    void Timer1Timer();
    // Renews the tooltips when the bests changed.
    void TellOutcome();
    // Returns the strip's words: the level's end, a watch, no way left, or where the level stands.
    std::string StripWords() const;
    void ShowTips();
    // Shows what the handlers changed and starts the search for a way left afresh.
    void ShowChanges();
    void SyncClock();
    void ShowStrip();
    // Works out the status in nextStatus_, and shows it when it changed. Most inputs are key
    // presses that change none of its words, so each is made again only when what it says did.
    void UpdateStatus();
    void ShowStatus();

    // Plays one level in place of those in play, at once and as practice.
    void PlayPracticeLevel(PackLevel level);

    // Watching.
    void ContinueWatch();
    // Ends a watch where it is, within a batch.
    void EndWatch();
    // Asks the front end for an idle slice unless one is asked for already.
    void AskIdle();
    // The words for the end of a level that a watch played: a solved level's are the watch's.
    std::string WatchedLevelEnd() const;
    void Select(std::int64_t line) override;
    void Press(int key) override;
    void TakeBack(std::int64_t presses) override { Rewind(presses); }
    void Tick() override;
    bool InSecondLife() const override { return game_.state.Phase == SecondLife; }

    // The hint.
    enum class HintState { None, Searching, Press, Wait, NotFound };
    void SettleHint(HintSearch::Verdict verdict);
    void DropHint();

    // The search for a way left.
    void RestartSearch();
    void Settle(IdleSearch::Verdict verdict);

    // A script run's ways into the controls.
    void SelectLine(int index) override { list_.Select(index); }
    void ClickList() override { ListBox1Click(); }
    void PressKey(int key) override { FormKeyDown(key); }
    void ClockTick() override { Timer1Timer(); }
    std::int64_t Rewind(std::int64_t presses) override;
    void WriteDump(const std::string& json) override { dumps_.push_back(json); }
    void WriteShot(const std::string& path) override;
    void ReportError(long long line, const std::string& message) override;

    SessionView& view_;
    ListBox list_;
    Clock clock_;
    Game game_;
    LevelHistory history_;
    ScriptRunner runner_;
    std::unique_ptr<IdleSearch> search_;
    bool activated_ = false;
    bool started_ = false;
    bool searching_ = false;
    bool clockHeld_ = false;
    bool pacing_ = false;
    bool clockRunning_ = false;
    bool idleAsked_ = false;
    bool watchEnded_ = false;
    // The search found no way left for the level in play.
    bool noWayLeft_ = false;
    HintSearch hint_;
    HintState hintState_ = HintState::None;
    // The hint's key and the orange figure's cell it starts from.
    int hintKey_ = 0;
    int hintX_ = 0;
    int hintY_ = 0;
    // A word for the player until the next level starts, such as a watch that stopped.
    std::string notice_;
    // The strip's words as the front end shows them.
    std::string shownStrip_;
    // The best scores and the number of lines that the tooltips were made for.
    std::array<std::int32_t, kMostLevels + 1> tipsFor_{};
    int tipLines_ = -1;
    std::optional<ScriptTimeline> watch_;
    WatchKind watchKind_ = WatchKind::Replay;
    // The speed that paced watches start at.
    int pacedSpeed_ = kWatchNormalSpeed;
    // What watch played the level on the board, until another level starts.
    std::optional<WatchKind> boardWatched_;
    // The watch's title for the level it plays.
    std::string watchTitle_;
    struct PendingWatch {
        std::vector<ScriptEvent> script;
        WatchKind kind;
        WatchPace pace;
    };
    std::optional<PendingWatch> pendingWatch_;
    std::function<void()> onWatchEnded_;
    std::vector<std::string> dumps_;
    SessionStatus status_;
    SessionStatus nextStatus_;
    // What the status's words were made from: the language, the level (0 for none) and whether
    // the second life plays; the language and the progress.
    std::optional<std::tuple<Language, int, bool>> boardNameFor_;
    std::optional<std::pair<Language, Progress>> progressFor_;

    // The editor.
    // Puts the level being made in play as practice, its one line selected.
    void PlayEditedLevel();
    // Draws the level being made on the board as a level start would build it.
    void DrawEditedLevel();
    // Leaves the editor, and drops a check that would play another level's way.
    void CloseEditor(bool dropCheck);
    std::string EditorWords() const;
    void ShowEditor();
    LevelEditor editor_;
    bool editing_ = false;
    char brush_ = 'X';
    // The wall faces of the level being made stay as they were drawn first.
    Random editorRng_;
    EditorStatus editorStatus_;
};
