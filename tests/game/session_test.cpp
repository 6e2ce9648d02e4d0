// session_test.cpp: the session's behaviour over the in-memory front end: the strip and the
// tooltips, watching, script runs, the list's menu, scores and the search for a way left.
#include "game/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/level_of_the_day.h"
#include "game/level_pack.h"
#include "game/level_tip.h"
#include "game/outcome_text.h"
#include "game/texts.h"
#include "platform/file_bytes.h"
#include "platform/key_codes.h"
#include "tests/support/memory_front_end.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Solution(int level) {
    std::ostringstream name;
    name << WENDELOOP_SOURCE_DIR "/solutions/level" << (level < 10 ? "0" : "") << level << ".txt";
    return ReadFileBytes(name.str(), 1 << 20);
}

std::string ShippedScore() { return ReadFileBytes(WENDELOOP_SOURCE_DIR "/assets/score", 1 << 20); }

// A search whose verdicts the test sets: `steps` slices of Searching, then `final`.
class ScriptedSearch : public IdleSearch {
  public:
    ScriptedSearch(int steps, Verdict final, int* starts)
        : steps_(steps), final_(final), starts_(starts) {}
    Verdict Start(const GameState&) override {
        ++*starts_;
        left_ = steps_;
        return Verdict::Searching;
    }
    Verdict Step() override { return left_-- > 0 ? Verdict::Searching : final_; }

  private:
    int steps_;
    Verdict final_;
    int* starts_;
    int left_ = 0;
};

// The session in a folder of its own that holds the shipped score file, activated and started.
class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteBytes("score", ShippedScore());
        front_ = std::make_unique<MemoryFrontEnd>();
        if (activate_) Start();
    }
    void Start() {
        session().Activate(nullptr);
        session().FinishStart();
    }
    Session& session() { return front_->session; }
    const GameState& state() { return session().game().state; }
    std::string ScoreFile() { return ReadBytes("score"); }

    bool activate_ = true;
    TempWorkDir work_;
    std::unique_ptr<MemoryFrontEnd> front_;
};

// ---- The strip and the tooltips.

TEST_F(SessionTest, SolvedLevelSaysSoWithItsNewBestAndTheNextLevelUntilTheNextLevelStarts) {
    session().RunScript(Solution(4));
    EXPECT_EQ(session().Outcome(),
              Format(Tr(TextId::NextLevel), {Format(Tr(TextId::SolvedNewBest), {"26"}), "5"}));
    EXPECT_NE(ScoreFile().find("4 : 26\r\n"), std::string::npos);
    // A level that starts says where it stands.
    session().ClickLine(0);
    EXPECT_EQ(session().Outcome(), Format(Tr(TextId::StatusFirstLife), {"1", "0 zetten", "124"}));
    EXPECT_EQ(front_->outcomes.back(), session().Outcome());
    EXPECT_TRUE(front_->errors.empty());
}

// While a level is played the strip says where it stands, and why the first life ended.
TEST_F(SessionTest, StatusTellsLevelLifePressesParAndTheFirstLifesEnd) {
    SetLanguage(Language::English);
    struct Step {
        const char* script;
        const char* words;
    };
    const Step steps[] = {
        {"select 7\ntick 2", "Level 7 · first life · 0 presses · par 50"},
        {"right", "Level 7 · first life · 1 press · par 50"},
        {"right\ntick 1\ndown\nright 2\ntick 1\nleft 2\nup\nleft 2",
         "First life over — now the green figure repeats it"},
        {"tick 2\nright", "Level 7 · second life · 11 presses · par 50"},
        // The natural first press into the wall ends the first life at once.
        {"select 3\ntick 2\nup",
         "Your first life ended at once: the orange figure stood on the start cell again"},
        {"tick 2\nright", "Level 3 · second life · 2 presses · par 156"},
    };
    for (const Step& step : steps) {
        session().RunScript(step.script);
        EXPECT_EQ(session().Outcome(), step.words) << step.script;
    }
    SetLanguage(Language::Dutch);
}

// The status's words are kept between inputs: each follows what it tells as soon as that
// changes, the language included, and the shown status is never a stale one.
TEST_F(SessionTest, StatusWordsFollowLevelLifeLanguageAndBests) {
    const auto status = [this] { return session().Status(); };
    EXPECT_EQ(status().boardName, Tr(TextId::BoardName));
    const std::string unsolved = status().progress;
    session().RunScript("select 7\ntick 2\nright");
    EXPECT_EQ(status().boardName, Format(Tr(TextId::BoardNameFirstLife), {"7"}));
    EXPECT_EQ(status().progress, unsolved);
    // A new language shows with the next input, though nothing else changed.
    SetLanguage(Language::English);
    session().RunScript("tick 1");
    EXPECT_EQ(status().boardName, Format(Tr(TextId::BoardNameFirstLife), {"7"}));
    EXPECT_NE(status().progress, unsolved);
    EXPECT_EQ(status().progress,
              ProgressText(session().game().state.BestScores, Language::English));
    SetLanguage(Language::Dutch);
    session().RunScript("right");
    EXPECT_EQ(status().progress, unsolved);
    // Solving level 7 counts it; the next level's board has its own name.
    session().RunScript(Solution(7));
    EXPECT_NE(status().progress, unsolved);
    EXPECT_EQ(status().progress, ProgressText(session().game().state.BestScores, Language::Dutch));
    session().RunScript("select 3\ntick 2\nup\ntick 2");
    EXPECT_EQ(status().boardName, Format(Tr(TextId::BoardNameSecondLife), {"3"}));
    EXPECT_EQ(front_->statuses.back(), status());
}

// One text at a time: the level's end over no way left, no way left over the status.
TEST_F(SessionTest, StripPutsTheEndBeforeNoWayLeftAndNoWayLeftBeforeTheStatus) {
    int starts = 0;
    session().SetSearch(
        std::make_unique<ScriptedSearch>(0, IdleSearch::Verdict::NoWayLeft, &starts));
    // Level 3's first life ends at once; once the replay is over, no way is left.
    session().RunScript("select 3\ntick 2\nup\ntick 10");
    front_->DeliverIdle();
    ASSERT_GT(starts, 0);
    EXPECT_EQ(session().Outcome(), Tr(TextId::NoWayLeft));
    session().RunScript("right");
    EXPECT_EQ(session().Outcome(), Tr(TextId::NoWayLeft));
    // A rewind gives the strip the rewound state's words and the search a fresh start.
    const int before = starts;
    session().Rewind();
    EXPECT_EQ(session().Outcome(), Tr(TextId::FirstLifeOverAtOnce));
    EXPECT_GT(starts, before);
    front_->DeliverIdle();
    EXPECT_EQ(session().Outcome(), Tr(TextId::NoWayLeft));
    // The level's end comes before it all.
    session().RunScript("select 4\ntick 2\nleft\ntick 3");
    session().RunScript(Solution(4));
    EXPECT_EQ(session().Outcome(),
              Format(Tr(TextId::NextLevel), {Format(Tr(TextId::SolvedNewBest), {"26"}), "5"}));
}

// The rewind control takes back one counted press at a time, and a level solved after it is
// practice: told so, and no best is kept in the list or the file.
TEST_F(SessionTest, RewindTakesBackAPressAndMakesTheRunPractice) {
    EXPECT_FALSE(session().Status().canRewind);
    session().RunScript("select 4\ntick 2");
    EXPECT_FALSE(session().Status().canRewind);
    session().Rewind();
    EXPECT_EQ(state().MoveCount, 0);
    session().RunScript("left\nleft");
    EXPECT_TRUE(session().Status().canRewind);
    session().Rewind();
    session().Rewind();
    EXPECT_EQ(state().MoveCount, 0);
    EXPECT_EQ(front_->label.Caption(), "0");
    EXPECT_EQ(state().Phase, FirstLife);
    const std::string solution = Solution(4);
    session().RunScript(solution.substr(solution.find("tick 2") + 7));
    const std::string before = ShippedScore();
    EXPECT_EQ(session().Outcome(),
              Format(Tr(TextId::NextLevel), {Format(Tr(TextId::SolvedPractice), {"26"}), "5"}));
    EXPECT_EQ(ScoreFile(), before);
    EXPECT_EQ(session().List().Item(3), "4 : 999");
    // A solved level is kept as it is.
    EXPECT_FALSE(session().Status().canRewind);
    // The next level is played for a best again.
    session().RunScript(Solution(4));
    EXPECT_NE(ScoreFile().find("4 : 26\r\n"), std::string::npos);
}

TEST_F(SessionTest, EveryLevelLineHasItsTipAndATipFollowsANewBest) {
    for (int line = 0; line < kLevelCount; ++line) {
        EXPECT_EQ(front_->listView.Tip(line),
                  LevelTip(line + 1, state().BestScores[line + 1], CurrentLanguage()));
    }
    const std::string before = front_->listView.Tip(3);
    session().RunScript(Solution(4));
    EXPECT_NE(front_->listView.Tip(3), before);
    EXPECT_EQ(front_->listView.Tip(3), LevelTip(4, 26, CurrentLanguage()));
}

TEST_F(SessionTest, TipsWaitForTheStartToFinish) {
    MemoryFrontEnd fresh;
    fresh.session.Activate(nullptr);
    EXPECT_EQ(fresh.listView.Tip(0), "");
    fresh.session.FinishStart();
    EXPECT_EQ(fresh.listView.Tip(0),
              LevelTip(1, fresh.session.game().state.BestScores[1], CurrentLanguage()));
}

// ---- The list's menu.

TEST_F(SessionTest, MenuWatchesOnlyTheLinesOfTheTwentyLevels) {
    std::vector<std::string> lines = session().List().Lines();
    lines.push_back("21 : 5");
    session().List().SetLines(lines);
    struct Case {
        int line;
        int level;
    };
    for (const Case c : {Case{-1, 0}, Case{0, 1}, Case{19, 20}, Case{20, 0}, Case{21, 0}})
        EXPECT_EQ(session().MenuFor(c.line).watchLevel, c.level) << "line " << c.line;
    session().OpenHelp();
    session().OpenAbout();
    EXPECT_EQ(front_->helpOpened, 1);
    EXPECT_EQ(front_->aboutOpened, 1);
}

// ---- Watching.

TEST_F(SessionTest, WatchedParSolutionSolvesTheLevelOnTheClockAndKeepsNoScore) {
    const std::string before = ScoreFile();
    int ended = 0;
    session().SetOnWatchEnded([&] { ++ended; });
    session().WatchParSolution(7);
    EXPECT_TRUE(session().Watching());
    EXPECT_EQ(session().Outcome(),
              Format(Tr(TextId::WatchTitlePar), {"7", PressesText(50, CurrentLanguage())}));
    front_->DeliverClock(100000);
    EXPECT_FALSE(session().Watching());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(session().game().Successes, 1);
    EXPECT_EQ(state().MoveCount, 50);
    EXPECT_EQ(ScoreFile(), before);
    EXPECT_EQ(session().List().Saves(), 0);
    EXPECT_EQ(session().Outcome(),
              Format(Tr(TextId::WatchEndPar), {PressesText(50, CurrentLanguage())}));
    EXPECT_TRUE(session().List().Enabled());
}

TEST_F(SessionTest, InputDuringAWatchEndsItAndIsUsedUp) {
    session().WatchParSolution(7);
    front_->DeliverClock(12);
    ASSERT_TRUE(session().Watching());
    const int moves = state().MoveCount;
    ASSERT_GT(moves, 0);
    EXPECT_TRUE(session().Interrupt());
    EXPECT_FALSE(session().Watching());
    EXPECT_FALSE(front_->clockRuns);
    EXPECT_FALSE(state().GameActive);
    EXPECT_TRUE(session().List().Enabled());
    EXPECT_EQ(session().Outcome(), Tr(TextId::WatchStopped));
    EXPECT_EQ(state().MoveCount, moves);
    // The next input is the player's own again.
    EXPECT_FALSE(session().Interrupt());
}

TEST_F(SessionTest, TickLinesWaitOnTheClockWhileTheGameClockIsStopped) {
    session().WatchScript(ParseScript("tick 3\nselect 1\n"), WatchKind::Replay,
                          WatchPace::FullSpeed);
    EXPECT_TRUE(front_->clockRuns);
    EXPECT_FALSE(session().game().ui.timer1.Enabled());
    session().ClockEvent();
    session().ClockEvent();
    EXPECT_EQ(state().Level, 0);
    session().ClockEvent();
    EXPECT_EQ(state().Level, 1);
    EXPECT_FALSE(session().Watching());
}

// At full speed, presses with no tick between them come in slices, one an idle turn of the front
// end: the clock waits for them all, as in the simulator they share one tick, and input between
// two slices stops the watch with the rest never made.
TEST_F(SessionTest, WatchPressesComeInSlicesThatTheClockWaitsForAndInputStops) {
    const auto many = [] { return ParseScript("select 1\ntick 2\ndown 5000\ntick 1\nright\n"); };
    session().WatchScript(many(), WatchKind::Replay, WatchPace::FullSpeed);
    front_->DeliverClock(2);
    EXPECT_EQ(state().MoveCount, kWatchSlicePresses);
    EXPECT_TRUE(session().WatchHoldsClock());
    EXPECT_TRUE(front_->idleAsked);
    const int ticks = state().TickCount;
    session().ClockEvent();
    EXPECT_EQ(state().TickCount, ticks);
    front_->DeliverIdle(1);
    EXPECT_EQ(state().MoveCount, 2 * kWatchSlicePresses);
    EXPECT_TRUE(session().Interrupt());
    front_->DeliverIdle();
    EXPECT_EQ(state().MoveCount, 2 * kWatchSlicePresses);

    // Left alone, every press comes before the next tick.
    session().WatchScript(many(), WatchKind::Replay, WatchPace::FullSpeed);
    while (session().Watching()) {
        front_->DeliverIdle();
        session().ClockEvent();
    }
    EXPECT_EQ(state().MoveCount, 5001);
    EXPECT_EQ(state().TrackTick[1], state().TrackTick[5000]);
}

TEST_F(SessionTest, WatchAskedForBeforeTheActivationStartsWithIt) {
    MemoryFrontEnd fresh;
    fresh.session.WatchScript(ParseScript("select 2\n"));
    EXPECT_FALSE(fresh.session.Watching());
    fresh.session.Activate(nullptr);
    EXPECT_EQ(fresh.session.game().state.Level, 2);
}

TEST_F(SessionTest, UnreadableSolutionAndMissingLineAreReportedAndEndTheWatch) {
    front_->solutionFolder = work_.Path().string() + "/nowhere";
    session().WatchParSolution(3);
    ASSERT_EQ(front_->errors.size(), 1u);
    EXPECT_EQ(front_->errors[0].rfind("Cannot open file", 0), 0u) << front_->errors[0];
    EXPECT_FALSE(session().Watching());

    session().WatchScript(ParseScript("select 25\n"));
    ASSERT_EQ(front_->errors.size(), 2u);
    EXPECT_FALSE(session().Watching());
    EXPECT_TRUE(session().List().Enabled());
}

// ---- Script runs and the clock.

TEST_F(SessionTest, ScriptRunHoldsTheClockUntilTheNextRealInput) {
    const std::vector<std::string> dumps = session().RunScript("select 1\ntick 1\ndump\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(session().game().ui.timer1.Enabled());
    EXPECT_FALSE(front_->clockRuns);
    EXPECT_FALSE(session().Interrupt());
    EXPECT_TRUE(front_->clockRuns);
    EXPECT_THROW(session().RunScript("bogus 3\n"), ScriptError);
}

TEST_F(SessionTest, DisabledListTakesNoClickAndListKeysMoveTheSelection) {
    session().ClickLine(2);
    EXPECT_EQ(state().Level, 3);
    EXPECT_FALSE(session().List().Enabled());
    session().ClickLine(5);
    EXPECT_EQ(state().Level, 3);
    front_->DeliverClock(5);
    ASSERT_TRUE(session().List().Enabled() || state().GameActive);
}

TEST_F(SessionTest, ErrorOfAHandlerIsShownAndTheGameGoesOn) {
    std::filesystem::remove("score");
    session().FollowSavedScores();
    ASSERT_EQ(front_->errors.size(), 1u);
    EXPECT_NE(front_->errors[0].find("Cannot open file"), std::string::npos);
    EXPECT_EQ(session().List().Count(), kLevelCount);
    session().ClickLine(0);
    EXPECT_EQ(state().Level, 1);
}

// ---- Scores.

TEST_F(SessionTest, ImportedScoresReplaceTheListOnlyWhenEveryLevelHasOne) {
    const std::string good = (work_.Path() / "good").string();
    std::string text;
    for (int level = 1; level <= kLevelCount; ++level)
        text += std::to_string(level) + " : " + std::to_string(level * 10) + "\r\n";
    WriteBytes(good, text);
    session().ImportScores(good);
    EXPECT_TRUE(front_->errors.empty());
    EXPECT_EQ(session().List().Item(4), "5 : 50");
    EXPECT_EQ(state().BestScores[5], 50);
    EXPECT_EQ(ScoreFile(), text);
    EXPECT_EQ(front_->listView.Tip(4), LevelTip(5, 50, CurrentLanguage()));

    const std::string bad = (work_.Path() / "bad").string();
    WriteBytes(bad, "1 : 3\r\nhello world\r\n");
    session().ImportScores(bad);
    ASSERT_EQ(front_->errors.size(), 1u);
    EXPECT_EQ(ScoreFile(), text);
    EXPECT_EQ(session().List().Item(4), "5 : 50");
}

// ---- The search for a way left.

class SearchTest : public SessionTest {
  protected:
    // Level 1's first life fetches the far star and comes home; the replay fetches it again,
    // and the clock stops with the star of the walled room left for the orange figure.
    void PlayToTheEndOfTheReplay() {
        session().ClickLine(0);
        front_->DeliverClock(kFirstKeyTick);
        for (auto [key, count] :
             {std::pair{kKeyRight, 20}, {kKeyDown, 14}, {kKeyUp, 14}, {kKeyLeft, 20}}) {
            for (int i = 0; i < count; ++i) {
                session().KeyDown(key);
                session().ClockEvent();
            }
        }
        ASSERT_EQ(state().Phase, SecondLife);
        front_->DeliverClock(1000);
        ASSERT_FALSE(front_->clockRuns);
    }
    int starts_ = 0;
};

TEST_F(SearchTest, SearchRunsInIdleSlicesAfterTheReplayAndSaysWhenNoWayIsLeft) {
    session().SetSearch(
        std::make_unique<ScriptedSearch>(3, IdleSearch::Verdict::NoWayLeft, &starts_));
    PlayToTheEndOfTheReplay();
    ASSERT_TRUE(session().Searching());
    EXPECT_TRUE(front_->idleAsked);
    EXPECT_EQ(front_->DeliverIdle(), 4);
    EXPECT_FALSE(session().Searching());
    EXPECT_EQ(session().Outcome(), Tr(TextId::NoWayLeft));
}

TEST_F(SearchTest, SearchStartsAfreshOnEveryInputAndAWayLeftSaysNothing) {
    session().SetSearch(
        std::make_unique<ScriptedSearch>(2, IdleSearch::Verdict::WayLeft, &starts_));
    PlayToTheEndOfTheReplay();
    const int starts = starts_;
    EXPECT_EQ(starts, 1);
    session().KeyDown(kKeyDown);
    EXPECT_EQ(starts_, starts + 1);
    front_->DeliverIdle();
    EXPECT_FALSE(session().Searching());
    EXPECT_NE(session().Outcome(), Tr(TextId::NoWayLeft));
}

TEST_F(SearchTest, GameSearchFindsAStarWalledInAfterTheReplay) {
    PlayToTheEndOfTheReplay();
    GameState& s = session().game().state;
    ASSERT_EQ(s.Cell(3, 3), CellStar);
    s.Cell(4, 3) = CellWall;
    s.Cell(3, 4) = CellWall;
    session().KeyDown(kKeyLeft);
    front_->DeliverIdle();
    EXPECT_EQ(session().Outcome(), Tr(TextId::NoWayLeft));
}

// ---- Hints.

class SessionHintTest : public SessionTest {
  protected:
    // Plays a level's par solution line by line until `stop` says so before a line.
    void PlayParUntil(int level, const std::function<bool()>& stop) {
        std::istringstream lines(Solution(level));
        std::string line;
        while (std::getline(lines, line)) {
            if (stop()) return;
            session().RunScript(line);
        }
    }
    // Asks for a hint and lets its search run; returns the idle slices it took.
    int AskHint() {
        session().Hint();
        return front_->DeliverIdle();
    }
    // Follows hints to the level's end: the hinted press, or a clock event for a wait.
    void FollowHints() {
        for (int turn = 0; turn < 500 && state().GameActive; ++turn) {
            // Keys count once the board stands.
            for (int i = 0; i < kFirstKeyTick && state().TickCount < kFirstKeyTick; ++i)
                session().ClockEvent();
            AskHint();
            const SessionStatus& status = session().Status();
            const bool firstLife = state().Phase == FirstLife;
            if (status.hintKey != 0) {
                EXPECT_EQ(status.hintX, state().OrangeX);
                EXPECT_EQ(status.hintY, state().OrangeY);
                session().KeyDown(status.hintKey);
                // The hint is for one press: its arrow goes with it.
                EXPECT_EQ(session().Status().hintKey, 0);
                if (firstLife) session().ClockEvent();
            } else {
                ASSERT_EQ(session().Outcome(), Tr(TextId::HintWait));
                session().ClockEvent();
            }
        }
    }
};

// A hint in the second life names an arrow over the figure and in the strip; followed press by
// press it solves the level, which is then practice: no best is kept.
TEST_F(SessionHintTest, SecondLifeHintsLeadToASolveThatIsPractice) {
    PlayParUntil(4, [&] { return state().Phase == SecondLife; });
    EXPECT_TRUE(session().Status().canHint);
    EXPECT_TRUE(session().MenuFor(0).hint);
    EXPECT_GE(AskHint(), 1);
    const SessionStatus& status = session().Status();
    ASSERT_NE(status.hintKey, 0);
    static constexpr const char* kArrows[] = {"←", "↑", "→", "↓"};
    EXPECT_EQ(session().Outcome(),
              Format(Tr(TextId::HintPress), {kArrows[status.hintKey - kKeyLeft]}));
    EXPECT_TRUE(session().game().Practice);
    FollowHints();
    EXPECT_TRUE(session().game().Ending.Solved);
    EXPECT_NE(session().Outcome().find(
                  Format(Tr(TextId::SolvedPractice), {std::to_string(state().MoveCount)})),
              std::string::npos);
    EXPECT_EQ(ScoreFile(), ShippedScore());
    EXPECT_EQ(session().List().Item(3), "4 : 999");
    EXPECT_FALSE(session().Status().canHint);
}

// Near the first life's end the search over both lives finds a way within its budget, and the
// hints lead on through the second life to the solve.
TEST_F(SessionHintTest, FirstLifeHintNearItsEndIsFoundInTime) {
    int firstLife = 0;
    PlayParUntil(7, [&] {
        if (state().Phase == FirstLife) firstLife = state().MoveCount;
        return false;
    });
    ASSERT_GT(firstLife, 4);
    PlayParUntil(7,
                 [&] { return state().Phase == FirstLife && state().MoveCount >= firstLife - 4; });
    ASSERT_EQ(state().Phase, FirstLife);
    EXPECT_LE(AskHint(), HintSearch::kDefaultSlices);
    EXPECT_NE(session().Status().hintKey, 0);
    FollowHints();
    EXPECT_TRUE(session().game().Ending.Solved);
}

// Where no way is left the hint says so, and offers no more hints.
TEST_F(SessionHintTest, NoWayLeftIsToldAndEndsTheHints) {
    // The first life ends at once; alone, the orange figure frees only one of two stars.
    session().RunScript("select 4\ntick 2\nup\ntick 3");
    ASSERT_EQ(state().Phase, SecondLife);
    AskHint();
    EXPECT_EQ(session().Outcome(), Tr(TextId::NoWayLeft));
    EXPECT_EQ(session().Status().hintKey, 0);
    EXPECT_FALSE(session().Status().canHint);
    EXPECT_FALSE(session().game().Practice);
}

// With a budget of two slices no way is found on the largest level's start: the strip says
// so, nothing is shown and the run is not practice. Each slice makes at most its share of the
// rules' calls, and a key press drops the search between two slices.
TEST_F(SessionHintTest, NoneFoundInTimeAndSlicesStaySmall) {
    session().SetHintSearch(HintSearch(2));
    session().RunScript("select 20\ntick 2");
    EXPECT_EQ(AskHint(), 2);
    EXPECT_EQ(session().Outcome(), Tr(TextId::HintNotFound));
    EXPECT_EQ(session().Status().hintKey, 0);
    EXPECT_FALSE(session().game().Practice);
    const HintSearch& search = session().HintSearchState();
    EXPECT_EQ(search.Slices(), 2);
    EXPECT_GT(search.MostSliceUnits(), 0);
    EXPECT_LE(search.MostSliceUnits(), HintSearch::kSliceUnits + HintSearch::kMostUnitsPerPosition);

    session().SetHintSearch(HintSearch());
    session().Hint();
    EXPECT_TRUE(session().HintSearching());
    EXPECT_EQ(front_->DeliverIdle(1), 1);
    EXPECT_TRUE(session().HintSearching());
    session().KeyDown(kKeyRight);
    EXPECT_FALSE(session().HintSearching());
    EXPECT_NE(session().Outcome(), Tr(TextId::HintSearching));
    front_->DeliverIdle();
    EXPECT_EQ(session().Status().hintKey, 0);
}

// A hint's arrow goes at a rewind and at a new level; none is offered before a level or
// during a watch.
TEST_F(SessionHintTest, HintGoesWithARewindOrANewLevelAndWaitsForALevel) {
    EXPECT_FALSE(session().Status().canHint);
    EXPECT_FALSE(session().MenuFor(0).hint);
    session().Hint();
    EXPECT_FALSE(session().HintSearching());
    session().RunScript("select 4\ntick 2\nright");
    AskHint();
    ASSERT_NE(session().Status().hintKey, 0);
    session().Rewind();
    EXPECT_EQ(session().Status().hintKey, 0);
    AskHint();
    ASSERT_NE(session().Status().hintKey, 0);
    session().ClickLine(5);
    EXPECT_EQ(session().Status().hintKey, 0);
    EXPECT_FALSE(session().game().Practice);
    session().WatchParSolution(4);
    EXPECT_FALSE(session().Status().canHint);
    session().Hint();
    EXPECT_FALSE(session().HintSearching());
}

}  // namespace

namespace {

// ---- A level from a link.

class LinkedLevelTest : public SessionTest {
  protected:
    void TearDown() override { PlayPack({}); }
};

// The link's level plays at once, cell for cell the level it was made from, and as practice:
// solved, it keeps no best and writes no file.
TEST_F(LinkedLevelTest, PlaysTheLinkedLevelAtOnceAsPractice) {
    const std::string score = ScoreFile();
    ASSERT_TRUE(session().OpenLinkedLevel(LevelLink(BuiltInLayout(4), 26)));
    EXPECT_TRUE(front_->errors.empty());
    EXPECT_EQ(session().List().Lines(), std::vector<std::string>{"1 : 999"});
    EXPECT_TRUE(state().GameActive);
    EXPECT_EQ(LevelPar(1), 26);
    session().RunScript("tick 2\n");
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) {
            const std::int32_t want =
                x == kStartX && y == kStartY ? CellOccupied : BuiltInLayout(4)[x - 1][y - 1];
            EXPECT_EQ(state().Board[x][y], want) << x << "," << y;
        }
    }
    std::string solution = Solution(4);
    solution.replace(solution.find("select 4\n"), 9, "select 1\n");
    session().RunScript(solution);
    EXPECT_TRUE(session().game().Ending.Solved);
    EXPECT_FALSE(session().game().Ending.NewBest);
    EXPECT_EQ(session().Outcome(), Format(Tr(TextId::SolvedPractice), {"26"}));
    EXPECT_EQ(state().BestScores[1], 999);
    EXPECT_EQ(ScoreFile(), score);
}

// The level of the day is the date's level of the solver-made pack, played as a linked level is,
// under a title that names the date; its shipped solution solves it as practice.
TEST_F(LinkedLevelTest, PlaysTheDatesLevelOfTheSolverMadePackAsPractice) {
    const std::string score = ScoreFile();
    // 18 December 2026 is day 20805 since 1970: the sixth level of the twenty.
    session().OpenLevelOfTheDay(2026, 12, 18);
    EXPECT_TRUE(front_->errors.empty());
    EXPECT_EQ(session().List().Lines(), std::vector<std::string>{"1 : 999"});
    const LinkedLevel level = ReadLevelLink(kDailyLevels[5]);
    EXPECT_EQ(LevelPar(1), level.par);
    ASSERT_NE(PackInPlay(), nullptr);
    EXPECT_EQ(PackInPlay()->levels.at(0).title,
              Format(Tr(TextId::DailyLevelTitle), {"2026-12-18"}));
    EXPECT_EQ(PackInPlay()->levels.at(0).layout, level.layout);
    std::string solution =
        ReadFileBytes(WENDELOOP_SOURCE_DIR "/solutions/generated/level06.txt", 1 << 20);
    solution.replace(solution.find("select 6\n"), 9, "select 1\n");
    session().RunScript(solution);
    EXPECT_TRUE(session().game().Ending.Solved);
    EXPECT_FALSE(session().game().Ending.NewBest);
    EXPECT_EQ(state().BestScores[1], 999);
    EXPECT_EQ(ScoreFile(), score);
}

TEST_F(LinkedLevelTest, AHostileFragmentIsToldAndChangesNothing) {
    for (const std::string& fragment :
         {std::string("w1<script>alert(1)</script>"), std::string(100000, 'w'),
          std::string("w1") + std::string(158, 'A')}) {
        front_->errors.clear();
        EXPECT_FALSE(session().OpenLinkedLevel(fragment));
        ASSERT_EQ(front_->errors.size(), 1u);
        EXPECT_EQ(front_->errors[0].rfind(Format(Tr(TextId::LinkRefused), {""}), 0), 0u)
            << front_->errors[0];
        EXPECT_LT(front_->errors[0].size(), 500u);
        EXPECT_FALSE(PlayingOtherLevels());
        EXPECT_EQ(session().List().Count(), kLevelCount);
    }
}

}  // namespace
