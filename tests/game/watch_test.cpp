// watch_test.cpp: a script laid out on the clock, and a watched level that keeps no best score.
#include "game/watch.h"

#include <gtest/gtest.h>

#include <string>

#include "game/par_scores.h"
#include "tests/support/game_fixture.h"

namespace {

// Writes down what the timeline asks for: "S1" a click, "37" a press, "|" a clock event.
class TraceActions : public ScriptActions {
  public:
    void Select(std::int64_t line) override { Add("S" + std::to_string(line)); }
    void Press(int key) override { Add(std::to_string(key)); }
    void TakeBack(std::int64_t presses) override { Add("R" + std::to_string(presses)); }
    void Add(const std::string& step) { trace += (trace.empty() ? "" : " ") + step; }
    std::string trace;
};

// Runs a timeline to its end, with one clock event whenever it waits.
std::string Trace(const std::string& script) {
    ScriptTimeline timeline(ParseScript(script));
    TraceActions actions;
    for (int guard = 0; guard < 1000 && !timeline.Done(); ++guard) {
        timeline.RunDue(actions);
        if (timeline.WaitsForClock()) {
            actions.Add("|");
            timeline.CountClockEvent();
        }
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

class ScriptTimelineTest : public ::testing::TestWithParam<TimelineCase> {};

// The presses between two tick lines come at once, between the same two clock events as in the
// simulator; otherwise a solution's replay would see other ticks and fail.
TEST_P(ScriptTimelineTest, RunsClicksAndPressesBetweenTheClockEventsOfTheTickLines) {
    EXPECT_EQ(Trace(GetParam().script), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptTimelineTest,
    ::testing::Values(
        TimelineCase{"SelectTicksAndRuns", "select 1\ntick 2\nright 3\nleft\ntick\nup",
                     "S1 | | 39 39 39 37 | 38"},
        TimelineCase{"DumpsShotsAndEmptyTicksWaitForNothing",
                     "select 2\ndump\ntick 0\nkey 65\nshot a.png\ntick 1\nwait 1\ndown",
                     "S2 65 | | 40"},
        TimelineCase{"TicksFirstAndLast", "tick 2\nselect 3\ntick 2", "| | S3 | |"},
        TimelineCase{"NothingToPlay", "# only a comment\ndump\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Presses due at once come in slices: the timeline stops after the slice's last press, keeps
// the rest due, and waits for the clock only once the last of them has run.
TEST(ScriptTimelineSliceTest, SlicesPressesAndWaitsForTheClockOnlyAfterTheLast) {
    ScriptTimeline timeline(ParseScript("select 1\ntick 1\nright 3\nleft 2\ntick 1\nup\n"));
    TraceActions actions;
    for (int guard = 0; guard < 100 && !timeline.Done(); ++guard) {
        timeline.RunDue(actions, 2);
        if (timeline.HasDue()) {
            actions.Add("/");
        } else if (timeline.WaitsForClock()) {
            actions.Add("|");
            timeline.CountClockEvent();
        }
    }
    EXPECT_EQ(actions.trace, "S1 | 39 39 / 39 37 / 37 | 38");
}

// The game over in-memory controls, with a timeline's clicks and presses going to its handlers.
class WatchedGameTest : public GameTest, public ScriptActions {
  protected:
    void Select(std::int64_t line) override {
        CheckWatchedClick(list, line);
        list.Select(static_cast<int>(line - 1));
        ListBox1Click(game);
    }
    void Press(int key) override { FormKeyDown(game, key); }
    void TakeBack(std::int64_t) override {}
    // Plays a script to its end, with a clock event whenever it waits, as the window's clock
    // gives one only while it runs.
    void Play(ScriptTimeline& timeline) {
        for (int guard = 0; guard < 100000 && !timeline.Done(); ++guard) {
            timeline.RunDue(*this);
            if (!timeline.WaitsForClock()) continue;
            if (timer.Enabled()) Timer1Timer(game);
            timeline.CountClockEvent();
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
