// session.cpp: one front end's game: inputs run as batches of handlers, the clock, watching,
// script runs, scores and the search for a way left.
#include "game/session.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

#include "game/keys.h"
#include "game/level_of_the_day.h"
#include "game/level_pack.h"
#include "game/level_tip.h"
#include "game/outcome_text.h"
#include "game/par_scores.h"
#include "game/rules.h"
#include "game/score_line.h"
#include "game/texts.h"
#include "platform/exceptions.h"
#include "platform/text_file.h"

namespace {

// The game's own search, one slice a step.
class GameSearch final : public IdleSearch {
  public:
    Verdict Start(const GameState& state) override { return search_.Start(state); }
    Verdict Step() override { return search_.Step(); }

  private:
    NoWayLeftSearch search_;
};

}  // namespace

Session::Session(SessionView& view, Canvas& form, Canvas& achter, Label& label1, Memo& memo1,
                 ListView& listView)
    : view_(view),
      list_(&listView),
      clock_(*this),
      game_(Ui{form, achter, label1, list_, memo1, clock_}),
      runner_(game_, static_cast<ScriptHost&>(*this)),
      search_(std::make_unique<GameSearch>()) {
    // A script run may not hold the front end for minutes, nor leave its memory grown for good.
    runner_.LimitEvents(kMostRunEvents);
}

Session::~Session() = default;

// ---- The clock.

void Session::Clock::SetEnabled(bool enabled) {
    const bool was = enabled_;
    enabled_ = enabled;
    try {
        session_.SyncClock();
    } catch (...) {
        // A clock that could not start is not enabled.
        enabled_ = was;
        throw;
    }
}

bool Session::ClockRuns() const { return (clock_.Enabled() || pacing_) && !clockHeld_; }

void Session::SyncClock() {
    // A running clock keeps its rhythm: it is only started from a stop.
    const bool run = ClockRuns();
    if (run == clockRunning_) return;
    view_.RunClock(run);
    clockRunning_ = run;
}

// ---- Batches and handlers.

void Session::Batch(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& error) {
        view_.ShowError(MessageText(error.what()));
    }
    ShowChanges();
}

void Session::Handled(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        TellOutcome();
        throw;
    }
    TellOutcome();
}

void Session::ListBox1Click() {
    // A level being made plays only once the rules can play it.
    if (editing_ && editor_.Fault()) return;
    Handled([this] {
        history_.Click(game_);
        // A level that has started has nothing to tell yet, and is no watch's until one says so.
        if (game_.state.GameActive) {
            editing_ = false;
            notice_.clear();
            noWayLeft_ = false;
            DropHint();
            boardWatched_.reset();
            watchTitle_.clear();
        }
    });
}

void Session::FormKeyDown(int key) {
    Handled([this, key] {
        const std::int32_t presses = game_.state.MoveCount;
        history_.Key(game_, key);
        // A hint is for the next press only.
        if (game_.state.MoveCount != presses) DropHint();
    });
}

void Session::Timer1Timer() {
    Handled([this] { history_.Tick(game_); });
}

std::int64_t Session::Rewind(std::int64_t presses) {
    std::optional<std::int64_t> replayed;
    Handled([&] { replayed = history_.Rewind(game_, presses); });
    if (!replayed) return 0;
    // The rewound state may have a way left again, and says where it stands.
    noWayLeft_ = false;
    DropHint();
    notice_.clear();
    return *replayed;
}

void Session::Rewind() {
    Batch([this] {
        // The control is a click: it ends a watch first, and then takes back one of its presses.
        EndWatch();
        Rewind(1);
    });
}

std::string Session::StripWords() const {
    if (editing_) return EditorWords();
    const Language language = CurrentLanguage();
    const GameState& s = game_.state;
    // The level's end comes first, then a watch, then no way left, then where the level stands.
    std::string outcome = boardWatched_ ? WatchedLevelEnd() : OutcomeText(game_, language);
    if (!outcome.empty()) {
        // The next level is for a player who solved this one.
        if (game_.Ending.Solved && s.Level >= 1 && s.Level < LevelCount() && !boardWatched_) {
            outcome =
                Format(Tr(TextId::NextLevel, language), {outcome, std::to_string(s.Level + 1)});
        }
        return outcome;
    }
    if (watch_ && !watchTitle_.empty()) return watchTitle_;
    if (noWayLeft_) return Tr(TextId::NoWayLeft);
    switch (hintState_) {
        case HintState::Searching:
            return Tr(TextId::HintSearching);
        case HintState::Press: {
            static constexpr std::string_view kArrows[] = {"←", "↑", "→", "↓"};
            return Format(Tr(TextId::HintPress, language), {kArrows[hintKey_ - kKeyLeft]});
        }
        case HintState::Wait:
            return Tr(TextId::HintWait);
        case HintState::NotFound:
            return Tr(TextId::HintNotFound);
        case HintState::None:
            break;
    }
    if (!notice_.empty()) return notice_;
    if (!s.GameActive || s.Level < 1 || s.Level > LevelCount()) return {};
    // Until the second life's first press, the strip says why the first life ended.
    if (s.Phase == SecondLife && s.MoveCount == s.TrackLength) {
        return Tr(s.TrackLength <= 1 ? TextId::FirstLifeOverAtOnce : TextId::FirstLifeOver);
    }
    const TextId life = s.Phase == SecondLife ? TextId::StatusSecondLife : TextId::StatusFirstLife;
    // A level of a pack may have no par yet.
    const std::optional<int> par = LevelPar(s.Level);
    return Format(Tr(life, language), {std::to_string(s.Level), PressesText(s.MoveCount, language),
                                       par ? std::to_string(*par) : std::string("\u2013")});
}

void Session::TellOutcome() {
    if (started_ && (game_.state.BestScores != tipsFor_ || list_.Count() != tipLines_)) ShowTips();
}

void Session::ShowTips() {
    tipsFor_ = game_.state.BestScores;
    tipLines_ = list_.Count();
    // Lines past the last level's name no level and have no par.
    const bool pack = PlayingOtherLevels();
    for (int line = 0; line < std::min(tipLines_, LevelCount()); ++line) {
        const std::int32_t best = tipsFor_[static_cast<std::size_t>(line + 1)];
        list_.SetTip(line, pack ? PackLevelTip(line + 1, best, CurrentLanguage())
                                : LevelTip(line + 1, best, CurrentLanguage()));
    }
}

void Session::ShowChanges() {
    view_.ShowDrawn();
    // A level that ended, or gave way to another, takes its hint along.
    if (hintState_ != HintState::None && !HintSearch::Applies(game_.state)) DropHint();
    RestartSearch();
    ShowStrip();
    ShowStatus();
    ShowEditor();
    // Whoever waits for a watch's end sees its last words shown.
    if (watchEnded_) {
        watchEnded_ = false;
        if (onWatchEnded_) onWatchEnded_();
    }
}

void Session::UpdateStatus() {
    const GameState& s = game_.state;
    const Language language = CurrentLanguage();
    SessionStatus& status = nextStatus_;
    const int level = s.GameActive && s.Level >= 1 ? s.Level : 0;
    const std::tuple<Language, int, bool> boardNameFor{language, level, s.Phase == SecondLife};
    if (boardNameFor_ != boardNameFor) {
        boardNameFor_ = boardNameFor;
        if (level != 0) {
            const TextId life =
                s.Phase == SecondLife ? TextId::BoardNameSecondLife : TextId::BoardNameFirstLife;
            status.boardName = Format(Tr(life, language), {std::to_string(level)});
        } else {
            status.boardName = Tr(TextId::BoardName, language);
        }
    }
    const std::pair<Language, Progress> progressFor{language, CountProgress(s.BestScores)};
    if (progressFor_ != progressFor) {
        progressFor_ = progressFor;
        status.progress = ProgressText(progressFor.second, language);
    }
    status.canRewind = history_.CanRewind(game_);
    status.watching = watch_.has_value();
    if (watch_) {
        status.watchSpeed = WatchSpeedText(watch_->Speed(), language);
    } else {
        status.watchSpeed.clear();
    }
    status.canHint = !watch_ && !noWayLeft_ && HintSearch::Applies(s);
    const bool hint = hintState_ == HintState::Press;
    status.hintKey = hint ? hintKey_ : 0;
    status.hintX = hint ? hintX_ : 0;
    status.hintY = hint ? hintY_ : 0;
}

void Session::ShowStatus() {
    UpdateStatus();
    if (nextStatus_ == status_) return;
    status_ = nextStatus_;
    view_.ShowStatus(status_);
}

void Session::ShowStrip() {
    std::string words = StripWords();
    if (words == shownStrip_) return;
    shownStrip_ = std::move(words);
    view_.ShowOutcome(shownStrip_);
}

// ---- Input.

void Session::Activate(PictureLoader* pictures) {
    Batch([&] { Handled([&] { ::FormActivate(game_, pictures, game_.ScoreFile); }); });
    activated_ = true;
    if (pendingWatch_) {
        PendingWatch pending = std::move(*pendingWatch_);
        pendingWatch_.reset();
        WatchScript(std::move(pending.script), pending.kind, pending.pace);
    }
}

void Session::FinishStart() {
    started_ = true;
    // A tip's error is reported as a handler's is.
    Batch([this] { ShowTips(); });
}

bool Session::Interrupt() {
    clockHeld_ = false;
    SyncClock();
    if (!watch_) return false;
    Batch([this] { EndWatch(); });
    return true;
}

void Session::KeyDown(int key) {
    Batch([this, key] { FormKeyDown(key); });
}

void Session::ClickLine(int line) {
    // A disabled list takes no clicks.
    if (!list_.Enabled() || line < 0 || line >= list_.Count()) return;
    Batch([this, line] {
        list_.Select(line);
        ListBox1Click();
    });
}

void Session::ListKey(int key) {
    if (!list_.Enabled()) return;
    const int line = list_.LineAfterKey(key);
    if (line == list_.ItemIndex()) return;
    ClickLine(line);
}

void Session::ClockEvent() {
    if (watch_) {
        // Steps of a watch still due: the clock waits for their slices, as in the simulator the
        // presses between two ticks share one.
        if (watch_->HasDue()) return;
        watch_->CountClockEvent();
        if (watch_->HasDue()) Batch([this] { ContinueWatch(); });
        return;
    }
    Batch([this] {
        if (clock_.Enabled()) Timer1Timer();
    });
}

void Session::IdleSlice(const std::function<bool()>& moreTime) {
    idleAsked_ = false;
    // A watch's presses come first: one slice of them, then the front end's own events.
    if (watch_ && watch_->HasDue()) {
        Batch([this] { ContinueWatch(); });
        return;
    }
    // The hint asked for comes next, a slice at a time, so that a key waits at most one.
    if (hintState_ == HintState::Searching) {
        SettleHint(hint_.Step());
        if (searching_) AskIdle();
        ShowStrip();
        ShowStatus();
        return;
    }
    // Then the check of a level being made.
    if (editor_.Checked() == LevelEditor::Verdict::Searching) {
        if (editor_.CheckStep() == LevelEditor::Verdict::Searching || searching_) AskIdle();
        ShowStrip();
        ShowEditor();
        return;
    }
    if (!searching_) return;
    IdleSearch::Verdict verdict = search_->Step();
    while (verdict == IdleSearch::Verdict::Searching && moreTime && moreTime())
        verdict = search_->Step();
    Settle(verdict);
    ShowStrip();
}

ListMenuEntries Session::MenuFor(int line) const {
    // Only the lines of the twenty levels have a par solution to watch; a pack's have none.
    const bool level =
        !PlayingOtherLevels() && line >= 0 && line < std::min(list_.Count(), kLevelCount);
    // The hint is the level in play's, whatever the line.
    if (!level) return ListMenuEntries{0, {}, status_.canHint};
    const Language language = CurrentLanguage();
    std::string label =
        Format(Tr(TextId::MenuWatchLevel, language),
               {std::to_string(line + 1), PressesText(ParOf(line + 1).par, language)});
    // Watching starts its own level: say so while one is being played.
    if (game_.state.GameActive && !watch_)
        label = Format(Tr(TextId::MenuWatchEndsLevel, language), {label});
    return ListMenuEntries{line + 1, std::move(label), status_.canHint};
}

void Session::ChangeWatchSpeed(int steps) {
    if (!watch_) return;
    watch_->SetSpeed(watch_->Speed() + steps);
    if (watch_->Speed() != kWatchFullSpeed) pacedSpeed_ = watch_->Speed();
    ShowStatus();
}

// ---- Watching.

void Session::WatchScript(std::vector<ScriptEvent> script, WatchKind kind, WatchPace pace) {
    if (!activated_) {
        pendingWatch_.emplace(PendingWatch{std::move(script), kind, pace});
        return;
    }
    Batch([&] {
        EndWatch();
        DropHint();
        // The game starts at rest, as in the simulator: the script's clicks reach the list as
        // there, and a level in play ends.
        Handled([this] { StopWatching(game_); });
        game_.KeepsBestScores = false;
        watchKind_ = kind;
        watch_.emplace(std::move(script),
                       pace == WatchPace::FullSpeed ? kWatchFullSpeed : pacedSpeed_);
        // The front end's clock runs for the watch all along: it passes the watch's time.
        clockHeld_ = false;
        pacing_ = true;
        SyncClock();
        ContinueWatch();
    });
}

void Session::WatchParSolution(int level) {
    if (level < 1 || level > kLevelCount || PlayingOtherLevels()) return;
    std::vector<ScriptEvent> script;
    const std::string name(ParOf(level).solution);
    try {
        script = ReadScriptFile(view_.SolutionPath(name));
    } catch (const std::exception& error) {
        view_.ShowError(MessageText(error.what()));
        return;
    }
    WatchScript(std::move(script), WatchKind::ParSolution, WatchPace::Paced);
}

void Session::ContinueWatch() {
    try {
        watch_->RunDue(*this);
    } catch (const std::exception& error) {
        // A click on a line that the list does not have: the watch cannot go on.
        EndWatch();
        view_.ShowError(MessageText(error.what()));
        return;
    }
    if (watch_->Done()) {
        EndWatch();
        return;
    }
    if (watch_->HasDue()) AskIdle();
}

void Session::StopWatch() {
    if (watch_) Batch([this] { EndWatch(); });
}

void Session::EndWatch() {
    if (!watch_) return;
    watch_.reset();
    watchEnded_ = true;
    pacing_ = false;
    SyncClock();
    Handled([this] { StopWatching(game_); });
    // A level that ended by itself has said how; one cut short says that watching stopped.
    if (OutcomeText(game_, CurrentLanguage()).empty()) notice_ = Tr(TextId::WatchStopped);
}

void Session::Select(std::int64_t line) {
    // The simulator's click: a list that a level being built keeps disabled takes none.
    if (!ScriptClickReaches(list_, line)) return;
    list_.Select(static_cast<int>(line - 1));
    ListBox1Click();
    if (!game_.state.GameActive) return;
    boardWatched_ = watchKind_;
    const Language language = CurrentLanguage();
    const TextId title =
        watchKind_ == WatchKind::ParSolution ? TextId::WatchTitlePar : TextId::WatchTitleReplay;
    watchTitle_ = Format(Tr(title, language), {std::to_string(game_.state.Level),
                                               PressesText(watch_->LevelPresses(), language)});
}

void Session::Press(int key) { FormKeyDown(key); }

void Session::Tick() {
    // As the simulator's tick: a stopped clock gives the game no event.
    if (clock_.Enabled()) Timer1Timer();
}

std::string Session::WatchedLevelEnd() const {
    const Language language = CurrentLanguage();
    const GameState& s = game_.state;
    // A watch's success is the script's, not the player's: no best is kept or told.
    if (s.GameActive || !game_.Ending.Solved) return OutcomeText(game_, language);
    const TextId end =
        *boardWatched_ == WatchKind::ParSolution ? TextId::WatchEndPar : TextId::WatchEndReplay;
    return Format(Tr(end, language), {PressesText(s.MoveCount, language)});
}

void Session::WatchScriptText(std::string_view text, WatchKind kind, WatchPace pace) {
    WatchScript(ParseScript(text), kind, pace);
}

void Session::AskIdle() {
    if (idleAsked_) return;
    idleAsked_ = true;
    view_.RequestIdleSlice();
}

// ---- Script runs.

std::vector<std::string> Session::RunScript(std::string_view text) {
    StopWatch();
    // The clock waits until the next real input: the script's ticks alone pace the game.
    clockHeld_ = true;
    SyncClock();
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

void Session::WriteShot(const std::string&) {
    // A front end's picture of the surface is the screen: a shot shows it there.
    ShowChanges();
}

void Session::ReportError(long long, const std::string& message) { view_.ShowError(message); }

// ---- Levels of one's own.

bool Session::OpenLinkedLevel(std::string_view fragment) {
    LinkedLevel level;
    try {
        level = ReadLevelLink(fragment);
    } catch (const PackError& error) {
        view_.ShowError(Format(Tr(TextId::LinkRefused), {error.what()}));
        return false;
    }
    PlayPracticeLevel(PackLevel{Tr(TextId::SharedLevelTitle), level.par, level.layout});
    return true;
}

void Session::OpenLevelOfTheDay(int year, int month, int day) {
    // The list is the game's own: a level of it that cannot be read is a fault of the build.
    const LinkedLevel level =
        ReadLevelLink(kDailyLevels[static_cast<std::size_t>(LevelOfTheDay(year, month, day))]);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    PlayPracticeLevel(
        PackLevel{Format(Tr(TextId::DailyLevelTitle), {date}), level.par, level.layout});
}

void Session::PlayPracticeLevel(PackLevel level) {
    Batch([&] {
        EndWatch();
        Handled([this] { StopWatching(game_); });
        // A check under way would play its way on the linked level.
        CloseEditor(true);
        LevelPack pack;
        pack.levels.push_back(std::move(level));
        PlayPack(std::move(pack));
        game_.PracticeLevels = true;
        Handled([this] {
            list_.SetLines({ScoreLine(1, kNoScoreYet)});
            ReadBestScores(game_.state, list_);
            // The line is new, so it needs its tooltip.
            tipLines_ = -1;
            list_.Select(0);
        });
        ListBox1Click();
    });
}

// ---- Scores.

ScoreImport Session::CheckScoreImport(const std::string& path, std::string_view fileName) const {
    return CheckScoreImportFile(path, fileName, game_.state.BestScores, CurrentLanguage());
}

void Session::ImportScores(const std::string& path) {
    Batch([&] {
        // Read as the score file is: its lines within the size limit, then a score on each of
        // the first twenty lines; any fault leaves the kept scores alone.
        ListBox check;
        check.LoadFromFile(path);
        GameState scores;
        ReadBestScores(scores, check);
        WriteTextLines(game_.ScoreFile, check.Lines());
        Handled([this] {
            list_.LoadFromFile(game_.ScoreFile);
            ReadBestScores(game_.state, list_);
            // The lines are new, so they need their tooltips again.
            tipLines_ = -1;
        });
    });
}

void Session::FollowSavedScores() {
    Batch([this] {
        const std::vector<std::string> saved = ReadTextLines(game_.ScoreFile);
        Handled([&] {
            list_.TakeLines(MergeBestScores(saved, list_.Lines()));
            TakeShownBestScores(game_.state, list_);
        });
    });
}

// ---- The search for a way left.

void Session::SetSearch(std::unique_ptr<IdleSearch> search) {
    searching_ = false;
    search_ = std::move(search);
}

void Session::RestartSearch() {
    searching_ = false;
    // Most events leave nothing to search; those cost no copy of the state.
    if (!NoWayLeftSearch::Applies(game_.state)) return;
    Settle(search_->Start(game_.state));
}

void Session::Settle(IdleSearch::Verdict verdict) {
    searching_ = verdict == IdleSearch::Verdict::Searching;
    if (searching_) AskIdle();
    // A way left, a search given up and a state it does not apply to all say nothing.
    if (verdict == IdleSearch::Verdict::NoWayLeft) noWayLeft_ = true;
}

// ---- The hint.

void Session::Hint() {
    Batch([this] {
        if (watch_ || !HintSearch::Applies(game_.state)) return;
        hintState_ = HintState::Searching;
        SettleHint(hint_.Start(game_.state));
    });
}

void Session::DropHint() {
    if (hintState_ == HintState::Searching) hint_.Stop();
    hintState_ = HintState::None;
}

void Session::SettleHint(HintSearch::Verdict verdict) {
    switch (verdict) {
        case HintSearch::Verdict::Searching:
            AskIdle();
            return;
        case HintSearch::Verdict::Found:
            hintKey_ = hint_.Key();
            hintState_ = hintKey_ != 0 ? HintState::Press : HintState::Wait;
            hintX_ = game_.state.OrangeX;
            hintY_ = game_.state.OrangeY;
            // A helped run is practice, as a rewound one is: its end keeps no best.
            game_.Practice = true;
            return;
        case HintSearch::Verdict::NoWayLeft:
            noWayLeft_ = true;
            DropHint();
            return;
        case HintSearch::Verdict::NotFound:
            hintState_ = HintState::NotFound;
            return;
        case HintSearch::Verdict::NotApplicable:
            DropHint();
            return;
    }
}
