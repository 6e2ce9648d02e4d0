// simulator_test.cpp: the headless game driven by script events.
#include "tools/sim/simulator.h"

#include <gtest/gtest.h>

#include <QImage>

#include "game/geometry.h"
#include "platform/key_codes.h"
#include "platform/raster/png_writer.h"
#include "tests/sim/sim_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Returns n key lines of one code.
std::string Keys(int code, int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) lines += "key " + std::to_string(code) + "\n";
    return lines;
}

// Level 1 solved in 125 key presses: a one-step first life, then both stars in the second.
std::string SolveLevel1() {
    return "select 1\ntick 2\nkey 38\ntick 2\n" + Keys(kKeyRight, 20) + Keys(kKeyDown, 14) +
           Keys(kKeyUp, 14) + Keys(kKeyLeft, 20) + Keys(kKeyDown, 1) + "tick 1\n" +
           Keys(kKeyDown, 13) + Keys(kKeyRight, 2) + Keys(kKeyUp, 12) + Keys(kKeyDown, 12) +
           Keys(kKeyLeft, 2) + Keys(kKeyUp, 14);
}

// The same solution with arrows by their words: "down 3" is three presses with no clock event
// between them, as three key lines are.
std::string SolveLevel1InWords() {
    return "select 1\nwait 2\nup\ntick 2\nright 20\ndown 14\nup 14\nleft 20\ndown 1\nwait\n"
           "down 13\nright 2\nup 12\ndown 12\nleft 2\nup 14\n";
}

TEST(SimulatorTest, ArrowWordsPlayExactlyAsTheirKeyLines) {
    const auto keys = RunSim(SolveLevel1() + "dump\n");
    const auto words = RunSim(SolveLevel1InWords() + "dump\n");
    ASSERT_EQ(words.status, 0) << words.errors;
    EXPECT_EQ(Field(words.out, "Successes"), "1");
    EXPECT_EQ(Field(words.out, "MoveCount"), "125");
    EXPECT_EQ(words.out, keys.out);
}

TEST(SimulatorTest, StartsAsTheWindowDoesAfterItsActivation) {
    const auto run = RunSim("dump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string dump = Line(run.out, 0);
    EXPECT_EQ(dump.rfind("{\"BestScores\":[999999,", 0), 0u) << dump;
    EXPECT_EQ(Field(dump, "Seed"), "0");
    EXPECT_EQ(Field(dump, "Level"), "0");
    EXPECT_EQ(Field(dump, "GameActive"), "false");
    EXPECT_EQ(Field(dump, "TimerEnabled"), "false");
    EXPECT_EQ(Field(dump, "Direction"), "\"\"");
    EXPECT_EQ(Field(dump, "Board").substr(0, 27), "[\".......................\",");
    EXPECT_EQ(dump.find(' '), std::string::npos);
}

// The keys of a dump come in sorted order, each once.
TEST(SimulatorTest, DumpKeysAreSorted) {
    const std::string dump = Line(RunSim("dump\n").out, 0);
    const char* keys[] = {"BestScores", "Board",     "Direction",  "DoorOpen",     "DoorX",
                          "DoorY",      "Failures",  "GameActive", "Level",        "MoveCount",
                          "OrangeX",    "OrangeY",   "Phase",      "ReplayIndex",  "Seed",
                          "StarsLeft",  "Successes", "TickCount",  "TimerEnabled", "TrackLength"};
    size_t last = 0;
    for (const char* key : keys) {
        const auto at = dump.find("\"" + std::string(key) + "\":");
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
}

TEST(SimulatorTest, BuildsTheBoardAtTheSecondClockEvent) {
    const auto run = RunSim("select 3\ntick\ndump\ntick\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Field(Line(run.out, 0), "StarsLeft"), "0");
    const std::string built = Line(run.out, 1);
    EXPECT_EQ(Field(built, "StarsLeft"), "4");
    EXPECT_EQ(Field(built, "DoorX"), "2");
    EXPECT_EQ(Field(built, "TickCount"), "2");
    // Row 3 holds the door of level 3 next to the ring; the figure marks (1, 1).
    EXPECT_NE(Field(built, "Board").find("\"Xo....................X\""), std::string::npos);
    EXPECT_NE(Field(built, "Board").find("\"X.D................*X.X\""), std::string::npos);
}

// Like a click, a selection does nothing while the level start keeps the list disabled.
TEST(SimulatorTest, SelectionWhileTheListIsDisabledDoesNothing) {
    const auto run = RunSim("select 1\nselect 2\ndump\ntick 2\nselect 2\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Field(Line(run.out, 0), "Level"), "1");
    EXPECT_EQ(Field(Line(run.out, 1), "Level"), "2");
}

// The real timer delivers no events while it is stopped, so ticks then change nothing.
TEST(SimulatorTest, TicksReachTheGameOnlyWhileTheClockRuns) {
    const auto run =
        RunSim("tick 5\ndump\nselect 1\ntick 3\nkey 38\ntick 10\ndump\ntick 50\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Field(Line(run.out, 0), "TickCount"), "0");
    // The key came at tick 3, so the one-step replay ends at the fourth event of the second
    // life and stops the clock.
    EXPECT_EQ(Field(Line(run.out, 1), "TimerEnabled"), "false");
    EXPECT_EQ(Field(Line(run.out, 1), "TickCount"), "4");
    EXPECT_EQ(Field(Line(run.out, 2), "TickCount"), "4");
}

TEST(SimulatorTest, MalformedLineStopsTheRunNamingItsNumberAndText) {
    const auto run = RunSim("# start\nselect 1\ndump\nkey up\ndump\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Line(run.out, 1), "");  // the second dump never ran
    EXPECT_NE(run.errors.find("line 4"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("key up"), std::string::npos) << run.errors;
}

// A hostile script's line may be huge: only its start is echoed, cut as messages cut texts.
TEST(SimulatorTest, MalformedLongLineIsQuotedOnlyInPart) {
    const auto run = RunSim("dump\nkey " + std::string(200'000, '9') + "\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors,
              "wendeloop-sim: line 2: bad number: key " + std::string(252, '9') + "\u2026\n");
}

TEST(SimulatorTest, SelectingALineTheListDoesNotHaveIsAnError) {
    const auto run = RunSim("select 21\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("line 1"), std::string::npos) << run.errors;
}

// The score file is read by the game's own rules and errors, and never written.
TEST(SimulatorTest, ReadsTheScoreFileButNeverWritesIt) {
    TempDir dir;
    std::string text;
    for (int i = 1; i <= 20; ++i) text += std::to_string(i) + " : 500\r\n";
    WriteBytes(dir.File("score"), text);
    SimulatorOptions options;
    options.scoreFile = dir.File("score");
    const auto run = RunSim(SolveLevel1() + "dump\n", options);
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto dump = Line(run.out, 0);
    EXPECT_EQ(Field(dump, "Successes"), "1");
    EXPECT_EQ(Field(dump, "BestScores").substr(0, 9), "[125,500,");
    EXPECT_EQ(ReadBytes(dir.File("score")), text);
}

TEST(SimulatorTest, ShortScoreFileIsReportedAndTheRunGoesOn) {
    TempDir dir;
    std::string text;
    for (int i = 1; i <= 19; ++i) text += std::to_string(i) + " : " + std::to_string(i) + "\r\n";
    WriteBytes(dir.File("score"), text);
    SimulatorOptions options;
    options.scoreFile = dir.File("score");
    const auto run = RunSim("dump\n", options);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find("List index out of bounds (19)\n"), std::string::npos) << run.errors;
    EXPECT_EQ(Field(Line(run.out, 0), "BestScores").substr(0, 8), "[1,2,3,4");
    EXPECT_NE(Field(Line(run.out, 0), "BestScores").find(",19,0]"), std::string::npos);
}

TEST(SimulatorTest, ShotWritesTheWindowSurfaceWithThePictures) {
    TempDir dir;
    SimulatorOptions options;
    options.assetsDir = WENDELOOP_ASSETS_DIR;
    options.writePicture = WritePng;
    const auto run = RunSim("select 1\ntick 2\nshot " + dir.File("a.png") + "\n", options);
    ASSERT_EQ(run.status, 0) << run.errors;
    QImage shot(QString::fromStdString(dir.File("a.png")));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(kSurfaceWidth, kSurfaceHeight));
    // The top-left wall of level 1's field, (2, 2), is a drawn wall picture, not the backdrop.
    QImage wall(WENDELOOP_ASSETS_DIR "/muur.bmp");
    EXPECT_EQ(shot.pixel(80 + 20, 80 + 20) & 0xffffff, wall.pixel(20, 20) & 0xffffff);
}

}  // namespace
