// improve_test.cpp: the post-pass that shortens solution scripts.
#include "tools/sim/improve.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/sim/sim_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// A level-4 solution in 28 presses, an older route than the optimal par solution: its own
// length is what the post-pass must come back to.
constexpr int kLevel4Par = 28;
constexpr const char* kLevel4Route[] = {
    "select 4", "tick 2",  "right",   "down 2", "left",    "tick 1", "right 2", "down",
    "up 2",     "left",    "up",      "left",   "tick 3",  "right 4", "down",    "right",
    "down",     "left",    "down",    "up 2",   "tick 1",  "left 3", "up",      "left",
    "dump",
};

// The route's event lines.
std::vector<std::string> Level4Lines() {
    return std::vector<std::string>(std::begin(kLevel4Route), std::end(kLevel4Route));
}

Timeline ToTimeline(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    std::istringstream in(text);
    return ReadTimeline(in);
}

// Presses that the solution does not need, inserted before the event line `before`.
struct Detour {
    const char* name;
    std::vector<std::pair<int, std::vector<std::string>>> inserts;
    int score;  // the score with the detours
};

const Detour kDetours[] = {
    // A step and back in the first life is replayed by the green figure too.
    {"FirstLife", {{7, {"up", "down"}}}, 30},
    {"SecondLife", {{13, {"left", "right"}}, {19, {"down", "up"}}}, 32},
    {"BothLives", {{3, {"up", "down"}}, {13, {"left", "right"}}, {21, {"right", "left"}}}, 34},
};

TEST(ImproveTest, DropsUselessPressesBackToPar) {
    for (const Detour& detour : kDetours) {
        SCOPED_TRACE(detour.name);
        auto lines = Level4Lines();
        // From the back, so that the line numbers of the earlier inserts stay right.
        for (auto it = detour.inserts.rbegin(); it != detour.inserts.rend(); ++it)
            lines.insert(lines.begin() + it->first, it->second.begin(), it->second.end());
        const Timeline start = ToTimeline(lines);
        ASSERT_EQ(Play(start).moveCount, detour.score);

        const auto result = Improve(start);
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(result->outcome.solved);
        EXPECT_EQ(result->outcome.moveCount, kLevel4Par);
        EXPECT_EQ(result->timeline.Presses(), kLevel4Par);

        // The written script solves the level at par with the real simulator, too.
        std::ostringstream script;
        WriteTimeline(result->timeline, script);
        const auto run = RunSim(script.str());
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::string dump = Line(run.out, 0);
        EXPECT_EQ(Field(dump, "Successes"), "1");
        EXPECT_EQ(Field(dump, "Failures"), "0");
        EXPECT_EQ(Field(dump, "MoveCount"), std::to_string(kLevel4Par));
    }
}

// A loop in level 1's open room during the first life: dropping any one of its presses leaves
// the figure a cell off its way, so only the search between the states before and after the
// loop takes it out, and the replay of the second life follows the shorter track.
TEST(ImproveTest, SearchFindsTheShorterWayBetweenTwoStates) {
    const Timeline start =
        ToTimeline({"select 1", "tick 2", "down 14", "right 2", "down", "left", "up", "right",
                    "up 12", "down 12", "left 2", "up 14", "tick 2", "right", "tick 1", "right 19",
                    "down 14", "up 14", "left 20"});
    constexpr int kLevel1Par = 124;
    ASSERT_EQ(Play(start).moveCount, kLevel1Par + 4);
    ImproveOptions onlySingles;
    onlySingles.pairWindow = 0;
    onlySingles.shiftWindow = 0;
    onlySingles.maxShift = 0;
    onlySingles.searchWindow = 0;
    ImproveOptions search = onlySingles;
    search.searchWindow = 12;

    const auto without = Improve(start, onlySingles);
    ASSERT_TRUE(without.has_value());
    EXPECT_GT(without->outcome.moveCount, kLevel1Par);

    const auto result = Improve(start, search);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->outcome.solved);
    EXPECT_EQ(result->outcome.moveCount, kLevel1Par);
    EXPECT_EQ(Play(result->timeline).moveCount, kLevel1Par);
}

TEST(ImproveTest, ReportsAScriptThatDoesNotSolve) {
    auto lines = Level4Lines();
    // Without its last step the orange figure never comes home.
    lines.erase(lines.end() - 2);
    const Timeline start = ToTimeline(lines);
    EXPECT_FALSE(Play(start).solved);
    EXPECT_FALSE(Improve(start).has_value());
}

TEST(ImproveTest, ReadsTicksAndPressesOntoTheClock) {
    const Timeline t = ToTimeline({"select 4", "tick 2", "right 2", "wait 3", "key 27", "dump"});
    const std::vector<TimedEvent> expected = {{0, ScriptEvent::Kind::Select, 4},
                                              {2, ScriptEvent::Kind::Key, 39},
                                              {2, ScriptEvent::Kind::Key, 39},
                                              {5, ScriptEvent::Kind::Key, 27}};
    EXPECT_EQ(t.events, expected);
    EXPECT_EQ(t.endTick, 5);
    EXPECT_EQ(t.Presses(), 3);
    std::ostringstream out;
    WriteTimeline(t, out);
    EXPECT_EQ(out.str(), "select 4\ntick 2\nright 2\ntick 3\nkey 27\ndump\n");
}

}  // namespace
