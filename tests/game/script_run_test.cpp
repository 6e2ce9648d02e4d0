// script_run_test.cpp: the one way a script's events reach the game, for every front end.
#include "game/script_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "platform/exceptions.h"
#include "tests/support/game_fixture.h"

namespace {

// The game over in-memory controls as a front end: writes down what the runner asks of it,
// "S0" a line selected, "H" a handler, "D" a dump, "P:path" a shot, "E3:text" a reported error.
class ScriptRunTest : public GameTest, public ScriptHost {
  protected:
    void SelectLine(int index) override {
        Add("S" + std::to_string(index));
        list.Select(index);
    }
    void ClickList() override {
        Handle([this] { ListBox1Click(game); });
    }
    void PressKey(int key) override {
        Handle([this, key] { FormKeyDown(game, key); });
    }
    void ClockTick() override {
        Handle([this] { Timer1Timer(game); });
    }
    void Handle(const std::function<void()>& handler) {
        Add("H");
        // A front end shows its error box for what a handler throws; here the n-th one throws.
        if (++handlers_ == failingHandler) throw EFCreateError("Cannot create file");
        handler();
    }
    std::int64_t Rewind(std::int64_t presses) override {
        Add("R" + std::to_string(presses));
        return rewindReplays;
    }
    void WriteDump(const std::string&) override { Add("D"); }
    void WriteShot(const std::string& path) override { Add("P:" + path); }
    void ReportError(long long line, const std::string& message) override {
        Add("E" + std::to_string(line) + ":" + message);
    }
    void Add(const std::string& step) { trace += (trace.empty() ? "" : " ") + step; }

    // Runs a script through the runner; returns the trace.
    std::string Run(const std::string& script) {
        std::istringstream in(script);
        runner.RunScript(in);
        return trace;
    }

    // Runs a script held in text; returns the trace.
    std::string RunText(const std::string& script) {
        runner.RunScriptText(script);
        return trace;
    }

    ScriptRunner runner{game, *this};
    std::string trace;
    int failingHandler = 0;
    // What the host's rewind answers: the events it replayed.
    std::int64_t rewindReplays = 0;

  private:
    int handlers_ = 0;
};

struct RouteCase {
    const char* name;
    const char* script;
    const char* trace;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class ScriptRouteTest : public ScriptRunTest, public ::testing::WithParamInterface<RouteCase> {};

// Clicks, presses and clock events reach the handlers only where the window's would: a disabled
// list takes no click and a stopped clock gives no event.
TEST_P(ScriptRouteTest, ReachesTheHandlersOnlyWhereTheWindowWould) {
    EXPECT_EQ(Run(GetParam().script), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptRouteTest,
    ::testing::Values(RouteCase{"StoppedClockGivesNoEvents", "tick 5\ndump", "D"},
                      RouteCase{"DisabledListTakesNoClick", "select 1\nselect 2\ntick 2\nselect 3",
                                "S0 H H H S2 H"},
                      RouteCase{"EachPressIsAHandler", "select 1\ntick 2\nright 3\nkey 65\ndump",
                                "S0 H H H H H H H D"},
                      RouteCase{"ShotGoesToTheFrontEnd", "# a shot\nshot out/a b.png",
                                "P:out/a b.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// An error of the game ends the event it came from, like a handler that throws in the window,
// and the run goes on with the next line.
TEST_F(ScriptRunTest, GameErrorEndsItsEventOnlyAndIsReportedWithItsLine) {
    failingHandler = 4;
    EXPECT_EQ(Run("select 1\ntick 2\nright 3\ndump"), "S0 H H H H E3:Cannot create file. D");
    EXPECT_EQ(s.MoveCount, 0);
}

TEST_F(ScriptRunTest, LineThatCannotBeCarriedOutEndsTheRunNamingIt) {
    try {
        Run("select 1\nselect 21\ndump");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "line 2: the level list has no line 21: select 21");
    }
    EXPECT_EQ(trace, "S0 H");
}

// The page hands its scripts over as text: they run line for line as from a stream, blank lines
// counted, the last line with or without its line end.
TEST_F(ScriptRunTest, TextRunsLineForLineAsAStream) {
    EXPECT_EQ(RunText("select 1\ntick 2\n\nright 3\ndump"), "S0 H H H H H H D");
    for (const char* script : {"dump\n\nselect 21\n", "dump\n\nselect 21"}) {
        try {
            RunText(script);
            ADD_FAILURE() << "no error for " << script;
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), "line 3: the level list has no line 21: select 21");
        }
    }
}

// Only presses that the game took count: none before the board stands, every one after.
TEST_F(ScriptRunTest, CountsTheKeyPressesThatTheGameAccepted) {
    Run("right\nselect 1\nright\ntick 2\nright 3");
    EXPECT_EQ(runner.AcceptedKeys(), 3);
}

// A limited run makes presses and clock events up to its limit; the one past it ends the run
// naming its line, and the next run has the limit to itself again.
TEST_F(ScriptRunTest, EventPastTheLimitEndsTheRunAndTheNextRunStartsAfresh) {
    runner.LimitEvents(5);
    try {
        runner.RunScriptText("select 1\ntick 2\ndown 2\nright 9\ndown\n");
        FAIL() << "the run went past its limit";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "line 4: more than 5 presses and clock events in one run: right 9");
    }
    EXPECT_EQ(s.MoveCount, 3);
    EXPECT_EQ(s.TickCount, 2);
    std::istringstream in("tick 3\nleft 3\n");
    EXPECT_THROW(runner.RunScript(in), ScriptError);
    EXPECT_EQ(s.TickCount, 5);
    EXPECT_EQ(s.MoveCount, 5);
}

// The events that a rewind replays count against the limit as presses would: a script of
// rewinds holds the front end no longer than one of presses.
TEST_F(ScriptRunTest, RewindCountsItselfAndWhatItReplayedAgainstTheLimit) {
    runner.LimitEvents(10);
    rewindReplays = 4;
    runner.RunScriptText("rewind\nrewind 3\n");
    EXPECT_EQ(trace, "R1 R3");
    try {
        runner.RunScriptText("rewind 2\nrewind\nrewind\n");
        FAIL() << "the run went past its limit";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "line 3: more than 10 presses and clock events in one run: rewind");
    }
}

}  // namespace
