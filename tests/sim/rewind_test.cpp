// rewind_test.cpp: a rewind leaves the game exactly as a game that never made the presses it took
// back: every field of the dump and every pixel of the window surface.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/sim/sim_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/sim/simulator.h"

namespace {

// The last dump of a script played with the pictures, and the window surface after it.
struct Played {
    std::string dump;
    std::vector<Pixel> pixels;
    std::string errors;
};

Played Play(const std::string& script) {
    SimulatorOptions options;
    options.assetsDir = WENDELOOP_ASSETS_DIR;
    std::ostringstream out, errors;
    Simulator sim(options, errors);
    std::istringstream in(script + "\ndump\n");
    EXPECT_EQ(sim.RunScript(in, out, errors), 0) << errors.str();
    Played played;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) played.dump = line;
    played.pixels = sim.Surface()->pixels;
    played.errors = errors.str();
    return played;
}

// Level 7's first life: to the button, a wait there, and back to the start cell.
constexpr const char* kFirstLife =
    "select 7\ntick 2\nright 2\ntick 1\ndown\nright 2\ntick 1\n"
    "left 2\nup\nleft 2\n";

struct RewindCase {
    const char* name;
    std::string played;  // a script that ends in "rewind N"
    std::string cut;     // the same script cut just before the N-th last counted press
};

void PrintTo(const RewindCase& c, std::ostream* os) { *os << c.name; }

class RewindTest : public ::testing::TestWithParam<RewindCase> {};

TEST_P(RewindTest, LeavesTheStateAndPixelsOfTheScriptCutBeforeThePresses) {
    const RewindCase& c = GetParam();
    const Played rewound = Play(c.played);
    const Played cut = Play(c.cut);
    EXPECT_EQ(rewound.dump, cut.dump);
    EXPECT_TRUE(rewound.pixels == cut.pixels);
    EXPECT_EQ(rewound.errors, cut.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewindTest,
    ::testing::Values(
        RewindCase{"OnePressInTheFirstLife", "select 7\ntick 2\nright 2\ntick 1\ndown\nrewind",
                   "select 7\ntick 2\nright 2\ntick 1"},
        // The clock events after the cut go with the press.
        RewindCase{"ClockEventsAfterThePressGoToo", "select 7\ntick 2\nright 2\ntick 5\nrewind 1",
                   "select 7\ntick 2\nright"},
        RewindCase{"TwiceGoesFurther", "select 7\ntick 2\nright 2\ntick 1\ndown\nrewind\nrewind 2",
                   "select 7\ntick 2"},
        // Back across the life switch: the second life's presses and the one that ended the
        // first life are taken back, and the green figure is gone.
        RewindCase{"AcrossTheLifeSwitch",
                   std::string(kFirstLife) + "tick 2\nright 2\ndown\ntick 3\nrewind 4",
                   "select 7\ntick 2\nright 2\ntick 1\ndown\nright 2\ntick 1\nleft 2\nup\nleft"},
        RewindCase{"WithinTheSecondLife",
                   std::string(kFirstLife) + "tick 2\nright 2\ndown\ntick 3\nrewind 1",
                   std::string(kFirstLife) + "tick 2\nright 2"},
        // More presses than the level has: back to just before its first.
        RewindCase{"MoreThanTheLevelHas", "select 7\ntick 2\nright 2\ntick 1\ndown\nrewind 100",
                   "select 7\ntick 2"},
        // A level played after another starts from what the first one left: seed, fans, bests.
        RewindCase{"SecondLevelOfARun",
                   std::string(kFirstLife) + "tick 50\nselect 3\ntick 2\nright\ndown\nrewind",
                   std::string(kFirstLife) + "tick 50\nselect 3\ntick 2\nright"},
        // Rewinding where there is nothing to take back changes nothing.
        RewindCase{"NoLevelYet", "rewind", ""},
        RewindCase{"NoCountedPressYet", "select 7\ntick 2\nrewind", "select 7\ntick 2"},
        RewindCase{"PressBeforeTheBoardStandsDoesNotCount", "select 7\ntick 1\nright\nrewind",
                   "select 7\ntick 1\nright"}),
    [](const auto& info) { return std::string(info.param.name); });

// The green figure leaves the button while the orange figure stands in the doorway: the level
// fails, and a rewind of one press takes back the step into the doorway and the failure with it.
TEST(RewindFailedLevelTest, TakesBackThePressBeforeTheFailure) {
    const std::string first =
        "select 7\ntick 2\nright 2\ndown\nright 2\ntick 30\nleft 2\nup\nleft 2\n"
        "tick 3\nright 2\ndown\nright\ndown 3\n";
    const Played failed = Play(first + "right\ntick 60");
    ASSERT_EQ(Field(failed.dump, "Failures"), "1");
    ASSERT_EQ(Field(failed.dump, "GameActive"), "false");
    const Played rewound = Play(first + "right\ntick 60\nrewind");
    const Played cut = Play(first);
    EXPECT_EQ(rewound.dump, cut.dump);
    EXPECT_TRUE(rewound.pixels == cut.pixels);
    EXPECT_EQ(Field(rewound.dump, "GameActive"), "true");
}

// A solved level is the player's to keep: a rewind after it changes nothing, and a level solved
// after a rewind is practice and keeps no best.
TEST(RewindSolvedLevelTest, SolvedStaysAndARewoundSolveKeepsNoBest) {
    const std::string solution = ReadBytes(WENDELOOP_SOURCE_DIR "/solutions/level07.txt");
    const Played solved = Play(solution);
    ASSERT_EQ(Field(solved.dump, "Successes"), "1");
    ASSERT_NE(Field(solved.dump, "BestScores").find(",50,"), std::string::npos);
    const Played after = Play(solution + "\nrewind 3");
    EXPECT_EQ(after.dump, solved.dump);
    EXPECT_TRUE(after.pixels == solved.pixels);

    // The same solution with one wrong press taken back right after it is made.
    const std::string helped =
        "select 7\ntick 2\nleft\nrewind\n" + solution.substr(solution.find("tick 2") + 7);
    const Played practice = Play(helped);
    EXPECT_EQ(Field(practice.dump, "Successes"), "1");
    EXPECT_EQ(Field(practice.dump, "MoveCount"), Field(solved.dump, "MoveCount"));
    EXPECT_EQ(Field(practice.dump, "BestScores"), Field(Play("").dump, "BestScores"));
}

}  // namespace
