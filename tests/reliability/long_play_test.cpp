// long_play_test.cpp: a first life of a million key presses, and twenty levels in one run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "game/rules.h"
#include "platform/key_codes.h"
#include "tests/support/checked_run.h"

namespace {

ScriptEvent Key(int code) { return ScriptEvent{ScriptEvent::Kind::Key, code, {}}; }
ScriptEvent Ticks(std::int64_t count) { return ScriptEvent{ScriptEvent::Kind::Tick, count, {}}; }
ScriptEvent Select(int level) { return ScriptEvent{ScriptEvent::Kind::Select, level, {}}; }

// The resident memory of this process in kilobytes.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

long TrackKilobytes(const GameState& s) {
    const size_t entries = s.TrackX.capacity() + s.TrackY.capacity() + s.TrackTick.capacity();
    return static_cast<long>(entries * sizeof(std::int32_t) / 1024);
}

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

}  // namespace

// Level 1's cell (2, 1) lies below the ring, so pressing up there is a move that goes nowhere:
// the first life grows by one step per press without ever coming back to the start cell.
TEST(LongPlayTest, MillionKeyFirstLifeRecordsEndsAndReplaysWithMemoryOnlyForTheTrack) {
    constexpr int kPresses = 1'000'000;
    CheckedRun run;
    ASSERT_EQ(run.Play(Select(1)), "");
    ASSERT_EQ(run.Play(Ticks(2)), "");
    const long before = ResidentKilobytes();
    ASSERT_EQ(run.Play(Key(kKeyRight)), "");
    for (int press = 2; press < kPresses; ++press) {
        // Checking every event would scan the board two million times; every 4096th will do.
        const bool check = press % 4096 == 0;
        ASSERT_EQ(run.Play(Key(kKeyUp), check), "") << "press " << press;
        ASSERT_EQ(run.Play(Ticks(1), check), "") << "press " << press;
    }
    ASSERT_EQ(run.Play(Key(kKeyLeft)), "");
    const GameState& s = run.state();
    ASSERT_EQ(s.Phase, SecondLife) << "the last press brings the figure back to the start cell";
    EXPECT_EQ(s.TrackLength, kPresses);
    EXPECT_EQ(s.MoveCount, kPresses);
    const long grown = ResidentKilobytes() - before;
    const long track = TrackKilobytes(s);

    // The replay runs until its last step stops the clock.
    while (run.sim().game().ui.timer1.Enabled()) ASSERT_EQ(run.Play(Ticks(4096), false), "");
    ASSERT_EQ(run.Check(), "");
    EXPECT_EQ(s.ReplayIndex, kPresses);
    EXPECT_EQ(s.TrackLength, kPresses);
    std::cout << "first life of " << kPresses << " presses: resident memory grew by " << grown
              << " kB; the track holds " << track << " kB\n";
    RecordProperty("ResidentGrowthKb", std::to_string(grown));
    RecordProperty("TrackKb", std::to_string(track));
    if (UnderAddressSanitizer()) return;  // its allocator keeps freed memory aside
    // Growing the track by doubling may keep the old arrays' memory as well, but no more.
    EXPECT_LE(grown, 2 * track + 4096);
}

namespace {

// Returns the lines of the shipped solution of a level, or nothing when there is none yet.
std::vector<std::string> SolutionLines(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    std::ifstream in(std::filesystem::path(WENDELOOP_SOURCE_DIR) / "solutions" / name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Plays a level with random keys and ticks from a fixed seed; returns the first broken invariant.
std::string PlayRandomly(CheckedRun& run, int level) {
    std::mt19937 random(static_cast<unsigned>(level));
    if (std::string broken = run.Play(Select(level)); !broken.empty()) return broken;
    for (int event = 0; event < 3000; ++event) {
        const ScriptEvent next = random() % 3 == 0 ? Ticks(random() % 4)
                                                   : Key(static_cast<int>(kKeyLeft + random() % 5));
        if (std::string broken = run.Play(next); !broken.empty()) return broken;
    }
    return "";
}

}  // namespace

// One run carries its state from level to level (the clock, the direction, the door, the
// random generator, the best scores); each level must still end as it would on its own.
TEST(LongPlayTest, TwentyLevelsInOneRunEachEndInACorrectState) {
    CheckedRun run;
    const GameState& s = run.state();
    const Game& game = run.sim().game();
    int solved = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<std::string> solution = SolutionLines(level);
        if (solution.empty()) {
            ASSERT_EQ(PlayRandomly(run, level), "");
            EXPECT_EQ(s.Level, level);
            continue;
        }
        for (const std::string& line : solution) ASSERT_EQ(run.PlayLine(line), "") << line;
        ++solved;
        EXPECT_EQ(s.Level, level);
        EXPECT_EQ(game.Successes, solved);
        EXPECT_EQ(game.Failures, 0);
        EXPECT_FALSE(s.GameActive);
        EXPECT_FALSE(game.ui.timer1.Enabled());
        EXPECT_EQ(s.StarsLeft, 0);
        EXPECT_EQ(s.BestScores[static_cast<size_t>(level)], s.MoveCount);
        EXPECT_EQ(game.ui.listBox1.Item(level - 1), ScoreLine(level, s.MoveCount));
    }
    std::cout << solved << " levels solved by their shipped solutions, " << kLevelCount - solved
              << " played randomly\n";
}
