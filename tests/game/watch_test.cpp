// watch_test.cpp: a script laid out in the watch's time, at a pace and at full speed, and a
// watched level that keeps no best score.
#include "game/watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/par_scores.h"
#include "game/script_run.h"
#include "tests/support/game_fixture.h"

namespace {

// Writes down what the timeline asks for: "S1" a click, "37" a press, "T" a tick; the second
// life begins with press number `secondLifeAt`, counted from 1 (0: never).
class TraceActions : public ScriptActions {
  public:
    explicit TraceActions(int secondLifeAt = 0) : secondLifeAt_(secondLifeAt) {}
    void Select(std::int64_t line) override { Add("S" + std::to_string(line)); }
    void TakeBack(std::int64_t presses) override { Add("R" + std::to_string(presses)); }
    void Press(int key) override {
        ++presses_;
        Add(std::to_string(key));
    }
    void Tick() override { Add("T"); }
    bool InSecondLife() const override { return secondLifeAt_ > 0 && presses_ >= secondLifeAt_; }
    void Add(const std::string& step) {
        trace += (trace.empty() ? "" : " ") + step + stamp;
        ++steps;
    }
    std::string trace;
    // Written after each step: the clock event it came at, for the timed traces.
    std::string stamp;
    int steps = 0;

  private:
    int secondLifeAt_;
    int presses_ = 0;
};

// Runs a timeline to its end with one clock event of the front end whenever nothing is due,
// writing "|" for each.
std::string Trace(const std::string& script, int speed) {
    ScriptTimeline timeline(ParseScript(script), speed);
    TraceActions actions;
    for (int guard = 0; guard < 1000 && !timeline.Done(); ++guard) {
        timeline.RunDue(actions);
        if (!timeline.HasDue() && !timeline.Done()) {
            actions.Add("|");
            timeline.CountClockEvent();
        }
    }
    EXPECT_TRUE(timeline.Done());
    return actions.trace;
}

// Runs a timeline to its end and writes each step with the front end's clock event it came at:
// "39@5" is a press at the fifth clock event after the watch began.
std::string TimedTrace(const std::string& script, int speed, int secondLifeAt = 0) {
    ScriptTimeline timeline(ParseScript(script), speed);
    TraceActions actions(secondLifeAt);
    for (int event = 0; event < 10000 && !timeline.Done(); ++event) {
        actions.stamp = "@" + std::to_string(event);
        timeline.RunDue(actions);
        EXPECT_FALSE(timeline.HasDue());
        timeline.CountClockEvent();
    }
    EXPECT_TRUE(timeline.Done());
    return actions.trace;
}

struct TimelineCase {
    const char* name;
    const char* script;
    const char* trace;
};

void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

class FullSpeedTimelineTest : public ::testing::TestWithParam<TimelineCase> {};

// At full speed the presses between two tick lines come at once, between the same two clock
// events as in the simulator, and each tick takes one event of the front end's clock.
TEST_P(FullSpeedTimelineTest, RunsClicksAndPressesBetweenTheClockEventsOfTheTickLines) {
    EXPECT_EQ(Trace(GetParam().script, kWatchFullSpeed), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FullSpeedTimelineTest,
    ::testing::Values(
        TimelineCase{"SelectTicksAndRuns", "select 1\ntick 2\nright 3\nleft\ntick\nup",
                     "S1 | T | T 39 39 39 37 | T 38"},
        TimelineCase{"DumpsShotsAndEmptyTicksWaitForNothing",
                     "select 2\ndump\ntick 0\nkey 65\nshot a.png\ntick 1\nwait 1\ndown",
                     "S2 65 | T | T 40"},
        TimelineCase{"TicksFirstAndLast", "tick 2\nselect 3\ntick 2", "| T | T S3 | T | T"},
        TimelineCase{"NothingToPlay", "# only a comment\ndump\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct PaceCase {
    const char* name;
    int speed;
    int secondLifeAt;
    const char* trace;
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class PacedTimelineTest : public ::testing::TestWithParam<PaceCase> {};

// The same steps in the same order at every speed; only the clock events between them differ: at
// 1× a press every 5 events (200 ms), a tick one event (40 ms), and a pause of 25 events (1 s)
// after the press that ends the first life; other speeds scale the spacing, and full speed keeps
// the game's own time.
TEST_P(PacedTimelineTest, SpacesTheStepsInTheWatchTime) {
    const char* script = "select 1\ntick 2\nright 2\nup\ntick\nleft\ntick 2";
    EXPECT_EQ(TimedTrace(script, GetParam().speed, GetParam().secondLifeAt), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, PacedTimelineTest,
    ::testing::Values(
        PaceCase{"Normal", kWatchNormalSpeed, 0,
                 "S1@0 T@1 T@2 39@5 39@10 38@15 T@16 37@20 T@21 T@22"},
        PaceCase{"Quarter", 0, 0, "S1@0 T@4 T@8 39@20 39@40 38@60 T@64 37@80 T@84 T@88"},
        PaceCase{"Double", kWatchNormalSpeed + 1, 0,
                 "S1@0 T@1 T@1 39@3 39@5 38@8 T@8 37@10 T@11 T@11"},
        PaceCase{"Sixteenfold", kWatchFullSpeed - 1, 0,
                 "S1@0 T@1 T@1 39@1 39@1 38@1 T@1 37@2 T@2 T@2"},
        PaceCase{"PauseWhereTheFirstLifeEnds", kWatchNormalSpeed, 3,
                 "S1@0 T@1 T@2 39@5 39@10 38@15 T@41 37@45 T@46 T@47"},
        PaceCase{"FullSpeed", kWatchFullSpeed, 3, "S1@0 T@1 T@2 39@2 39@2 38@2 T@3 37@3 T@4 T@5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Clicks and presses due at once come in slices: the timeline stops after the slice's last one,
// keeps the rest due, and passes no time for a clock event until the last of them has run.
TEST(ScriptTimelineSliceTest, SlicesDueStepsAndPassesNoTimeUntilTheLast) {
    ScriptTimeline timeline(ParseScript("select 1\ntick 1\nright 3\nleft 2\ntick 1\nup\n"),
                            kWatchFullSpeed);
    TraceActions actions;
    for (int guard = 0; guard < 100 && !timeline.Done(); ++guard) {
        timeline.RunDue(actions, 2);
        if (timeline.HasDue()) {
            actions.Add("/");
            timeline.CountClockEvent();  // the front end's clock waits: no time passes
        } else if (!timeline.Done()) {
            actions.Add("|");
            timeline.CountClockEvent();
        }
    }
    EXPECT_EQ(actions.trace, "S1 | T 39 39 / 39 37 / 37 | T 38");
}

// However long the script's lines, one clock event makes only the steps of its time: at the
// fastest pace a few presses or sixteen ticks, never a whole line of a million.
TEST(ScriptTimelineSliceTest, OneClockEventRunsOnlyTheStepsOfItsTime) {
    for (const char* script : {"select 1\ntick 2\ndown 1000000\n", "select 1\ntick 1000000\n"}) {
        ScriptTimeline timeline(ParseScript(script), kWatchFullSpeed - 1);
        TraceActions actions;
        int most = 0;
        for (int event = 0; event < 200; ++event) {
            const int before = actions.steps;
            timeline.RunDue(actions);
            most = std::max(most, actions.steps - before);
            timeline.CountClockEvent();
        }
        EXPECT_LE(most, 16) << script;
        EXPECT_GE(actions.steps, 200) << script;
    }
}

// A speed stays within its steps, and names itself.
TEST(ScriptTimelineSpeedTest, SpeedsStayWithinTheirStepsAndHaveWords) {
    ScriptTimeline timeline(ParseScript("select 1\n"));
    EXPECT_EQ(timeline.Speed(), kWatchNormalSpeed);
    timeline.SetSpeed(-3);
    EXPECT_EQ(timeline.Speed(), 0);
    timeline.SetSpeed(kWatchSpeedCount + 4);
    EXPECT_EQ(timeline.Speed(), kWatchFullSpeed);
    EXPECT_EQ(WatchSpeedText(0, Language::English), "¼×");
    EXPECT_EQ(WatchSpeedText(kWatchNormalSpeed, Language::English), "1×");
    EXPECT_EQ(WatchSpeedText(kWatchFullSpeed - 1, Language::English), "16×");
    EXPECT_EQ(WatchSpeedText(kWatchFullSpeed, Language::English), "full speed");
    EXPECT_EQ(WatchSpeedText(kWatchFullSpeed, Language::Dutch), "volle snelheid");
}

// Each click's level is named by the presses the script makes up to the next click.
TEST(ScriptTimelineSpeedTest, CountsTheScriptPressesOfEachClicksLevel) {
    ScriptTimeline timeline(
        ParseScript("tick 1\nright\nselect 2\ntick 2\ndown 3\nkey 65\ntick 4\nup 2\nselect 3\n"),
        kWatchFullSpeed);
    TraceActions actions;
    std::vector<std::int64_t> counts;
    for (int guard = 0; guard < 100 && !timeline.Done(); ++guard) {
        const std::string before = actions.trace;
        timeline.RunDue(actions);
        if (actions.trace.find('S', before.size()) != std::string::npos)
            counts.push_back(timeline.LevelPresses());
        timeline.CountClockEvent();
    }
    EXPECT_EQ(counts, (std::vector<std::int64_t>{6, 0}));
}

// The game over in-memory controls, with a timeline's steps going to its handlers as the
// simulator's do.
class WatchedGameTest : public GameTest, public ScriptActions {
  protected:
    void Select(std::int64_t line) override {
        if (!ScriptClickReaches(list, line)) return;
        list.Select(static_cast<int>(line - 1));
        ListBox1Click(game);
    }
    void Press(int key) override { FormKeyDown(game, key); }
    void TakeBack(std::int64_t) override {}
    void Tick() override {
        if (timer.Enabled()) Timer1Timer(game);
    }
    bool InSecondLife() const override { return s.Phase == SecondLife; }
    // Plays a script to its end, with an event of the front end's clock whenever nothing is due.
    void Play(ScriptTimeline& timeline) {
        for (int guard = 0; guard < 100000 && !timeline.Done(); ++guard) {
            timeline.RunDue(*this);
            if (!timeline.HasDue()) timeline.CountClockEvent();
        }
    }
};

class WatchedParTest : public WatchedGameTest, public ::testing::WithParamInterface<bool> {};

// Watched, level 1's par solution solves the level and leaves the best, the list and the file
// as they were; played as the player's own, the same presses are a new best that is saved.
TEST_P(WatchedParTest, SolvesTheLevelAndKeepsABestScoreOnlyWhenNotWatched) {
    const bool watching = GetParam();
    s.BestScores[1] = 999;
    game.KeepsBestScores = !watching;
    ScriptTimeline timeline(ReadScriptFile(std::string(WENDELOOP_SOURCE_DIR) + "/solutions/" +
                                           std::string(ParOf(1).solution)));
    Play(timeline);
    EXPECT_EQ(game.Successes, 1);
    EXPECT_EQ(s.MoveCount, ParOf(1).par);
    EXPECT_FALSE(s.GameActive);
    EXPECT_EQ(game.Ending.NewBest, !watching);
    EXPECT_EQ(s.BestScores[1], watching ? 999 : ParOf(1).par);
    EXPECT_EQ(list.Saves(), watching ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Both, WatchedParTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Watched" : "Played"; });

// Stopped right after its click, before the clock built the board, the level ends at once: the
// list, still disabled by the level start, takes clicks again and keys count no more.
TEST_F(WatchedGameTest, StopWatchingEndsTheLevelAndFreesTheList) {
    game.KeepsBestScores = false;
    ScriptTimeline timeline(ParseScript("select 4\ntick 2\nright 5\n"));
    timeline.RunDue(*this);
    ASSERT_TRUE(s.GameActive);
    ASSERT_FALSE(list.Enabled());
    StopWatching(game);
    EXPECT_TRUE(game.KeepsBestScores);
    EXPECT_FALSE(s.GameActive);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_TRUE(list.Enabled());
    FormKeyDown(game, kKeyRight);
    EXPECT_EQ(s.MoveCount, 0);
}

}  // namespace
