// shortcut_test.cpp: the search for the fewest presses between two states of one life.
#include "tools/sim/shortcut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/key_codes.h"
#include "tools/sim/simulator.h"

namespace {

// Level 1's first life as in its par solution, but at three ticks: in the second life the green
// figure walks down the west side at TickCount 2, 5 and 8, while the orange one stands on the
// start with the board built.
constexpr const char* kLevel1FirstLife =
    "select 1\ntick 2\ndown 14\ntick 3\nright 2\ntick 3\nup 12\ndown 12\nleft 2\nup 14\n"
    "tick 2\n";

class ShortcutTest : public testing::Test {
  protected:
    ShortcutTest() : sim_(Options(), errors_) {}

    static SimulatorOptions Options() {
        SimulatorOptions options;
        options.drawing = false;
        return options;
    }

    // Plays script lines on the simulator and returns the state they leave.
    LifeState Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream ignored;
        EXPECT_EQ(sim_.RunScript(in, ignored, errors_), 0) << errors_.str();
        return {sim_.game().state, sim_.game().ui.timer1.Enabled()};
    }

    std::ostringstream errors_;
    Simulator sim_;
};

int Count(const std::vector<int>& actions, int action) {
    return static_cast<int>(std::count(actions.begin(), actions.end(), action));
}

// In the second life the clock moves the green figure, so the way found must let the same clock
// events pass as the detour did (they are free) and press only the arrows that count.
TEST_F(ShortcutTest, FindsTheFewestPressesWithTheSameClockInTheSecondLife) {
    const LifeState start = Play(kLevel1FirstLife);
    ASSERT_EQ(start.state.Phase, SecondLife);
    const LifeState detour = Play("right 2\ntick 4\nleft\ntick 3\nright 2\n");
    const auto found = FindShortcuts(sim_.game(), start, {{&detour, 5}});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].exact);
    EXPECT_EQ(Count(found[0].actions, kKeyRight), 3);
    EXPECT_EQ(Count(found[0].actions, kKeyLeft), 0);
    EXPECT_EQ(Count(found[0].actions, 0), 7);
}

// A goal reached no cheaper than today is no shortcut, and a solved level is a goal of its own.
TEST_F(ShortcutTest, OffersOnlyWaysThatSavePresses) {
    const LifeState start = Play(kLevel1FirstLife);
    const LifeState direct = Play("right 3\n");
    EXPECT_TRUE(FindShortcuts(sim_.game(), start, {{&direct, 3}}).empty());

    // The orange figure's own way to the far star and home: 68 presses in the par solution.
    const auto found = FindShortcuts(sim_.game(), start, {{nullptr, 69}}, {400'000, true});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(68, static_cast<int>(found[0].actions.size()) - Count(found[0].actions, 0));
}

}  // namespace
