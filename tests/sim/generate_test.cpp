// generate_test.cpp: the level generator: the same levels for the same seed, and only levels
// that the second life's orange figure is needed for.
#include "tools/sim/generate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_pack.h"
#include "levels/pack.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tools/sim/improve.h"

#ifndef WENDELOOP_GENERATE
#error "WENDELOOP_GENERATE must name the generator program"
#endif

namespace {

// A layout from its top rows; the rest of each row and the rows below are walls.
Layout Fixture(const std::vector<std::string>& rows) {
    std::string text = "level: fixture\n";
    for (int y = 0; y < kFieldHeight; ++y) {
        std::string row =
            y < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(y)] : "";
        row.resize(kFieldWidth, 'X');
        text += row + "\n";
    }
    return ReadPack(text).levels.at(0).layout;
}

// A star behind a door: only the orange figure of the second life, while the green one holds the
// button, can fetch it.
const std::vector<std::string> kVault = {
    ".....",
    ".b...",
    "XXDXX",
    "XX*XX",
};

// Plays a script with the real rules, with `layout` as the only level.
Outcome Replay(const Layout& layout, const std::string& script) {
    PlayLayouts({layout});
    const Outcome outcome = Play(ReadTimeline(script));
    PlayLayouts({});
    return outcome;
}

struct AloneCase {
    const char* name;
    std::vector<std::string> rows;
    AloneResult expected;
};

class AloneTest : public testing::TestWithParam<AloneCase> {};

// The search without the second life's orange presses finds a way exactly where the green
// figure's replay of the first life gets every star.
TEST_P(AloneTest, FindsAWayOnlyWhereTheReplayGetsEveryStar) {
    PlayLayouts({Fixture(GetParam().rows)});
    const AloneResult result = SolveWithoutSecondOrange(1, 100'000);
    PlayLayouts({});
    EXPECT_EQ(result, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AloneTest,
    testing::Values(AloneCase{"StarsInTheOpen", {"..*..", ".....", "*...."}, AloneResult::Solved},
                    // A door is no obstacle when the way round it is open.
                    AloneCase{"DoorWithAWayRound", {"...D*", ".b..."}, AloneResult::Solved},
                    // The green figure pushes the block into the anti-block again in its life.
                    AloneCase{"BlockPushedAway", {".BA.*"}, AloneResult::Solved},
                    AloneCase{"StarInAVault", kVault, AloneResult::Unsolvable}),
    [](const testing::TestParamInfo<AloneCase>& info) { return std::string(info.param.name); });

TEST(AloneTest, SaysUndecidedWhenItsBudgetEndsFirst) {
    PlayLayouts({Fixture(kVault)});
    const AloneResult result = SolveWithoutSecondOrange(1, 2);
    PlayLayouts({});
    EXPECT_EQ(result, AloneResult::Undecided);
}

GenerateOptions SmallOptions() {
    GenerateOptions options;
    options.seed = 7;
    options.count = 2;
    options.attempts = 60;
    options.solveNodes = 20'000;
    options.aloneNodes = 20'000;
    options.leastPar = 10;
    return options;
}

TEST(JudgeLevelTest, KeepsAVaultWithItsParAndASolvingScript) {
    GenerateOptions options = SmallOptions();
    options.leastPar = 0;
    const Layout vault = Fixture(kVault);
    const auto level = JudgeLevel(vault, options);
    ASSERT_TRUE(level.has_value());
    EXPECT_GT(level->par, 0);
    EXPECT_GT(level->nodes, 0);
    const Outcome outcome = Replay(vault, ScriptForLevel(*level, 1));
    EXPECT_TRUE(outcome.solved);
    EXPECT_EQ(outcome.moveCount, level->par);
}

// A level one life solves is refused however easily it is solved, and so is one whose need of
// both lives the budget could not show.
TEST(JudgeLevelTest, RefusesWhatOneLifeSolvesAndWhatItCannotDecide) {
    GenerateOptions options = SmallOptions();
    options.leastPar = 0;
    EXPECT_FALSE(JudgeLevel(Fixture({"..*..", ".b.DX", "...*X"}), options).has_value());
    options.aloneNodes = 2;
    EXPECT_FALSE(JudgeLevel(Fixture(kVault), options).has_value());
    // A par under the least asked for is refused too.
    options = SmallOptions();
    options.leastPar = 1000;
    EXPECT_FALSE(JudgeLevel(Fixture(kVault), options).has_value());
}

TEST(GenerateTest, OneSeedGivesTheSameLevelsAndAnotherOthers) {
    const GenerateOptions options = SmallOptions();
    const std::vector<GeneratedLevel> first = GenerateLevels(options);
    const std::vector<GeneratedLevel> again = GenerateLevels(options);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].layout, first[i].layout) << i;
        EXPECT_EQ(again[i].par, first[i].par) << i;
        EXPECT_EQ(again[i].nodes, first[i].nodes) << i;
        EXPECT_EQ(again[i].script, first[i].script) << i;
    }
    EXPECT_EQ(WritePack(GeneratedPack(again, options.seed)),
              WritePack(GeneratedPack(first, options.seed)));
    EXPECT_NE(CandidateLayout(8, 0), CandidateLayout(7, 0));
    EXPECT_NE(CandidateLayout(7, 1), CandidateLayout(7, 0));
}

// What the generator keeps is a pack that reads back with its pars, each solved by its script at
// exactly its par, and no level of it is solvable without the second life's orange presses.
TEST(GenerateTest, KeepsPlayableLevelsThatNeedBothLives) {
    const GenerateOptions options = SmallOptions();
    const std::vector<GeneratedLevel> levels = GenerateLevels(options);
    ASSERT_FALSE(levels.empty());
    const LevelPack pack = ReadPack(WritePack(GeneratedPack(levels, options.seed)));
    ASSERT_EQ(pack.levels.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_FALSE(CheckLayout(levels[i].layout).has_value()) << i;
        EXPECT_GE(levels[i].par, options.leastPar) << i;
        EXPECT_EQ(pack.levels[i].par, levels[i].par) << i;
        EXPECT_EQ(pack.levels[i].layout, levels[i].layout) << i;
        PlayLayouts({levels[i].layout});
        EXPECT_EQ(SolveWithoutSecondOrange(1, options.aloneNodes), AloneResult::Unsolvable) << i;
        PlayLayouts({});
        const Outcome outcome = Replay(levels[i].layout, ScriptForLevel(levels[i], 1));
        EXPECT_TRUE(outcome.solved) << i;
        EXPECT_EQ(outcome.moveCount, levels[i].par) << i;
    }
}

// Every candidate is a layout the rules can play, whatever the draw.
TEST(GenerateTest, EveryCandidatePassesTheLayoutChecks) {
    for (std::uint64_t seed = 0; seed < 3; ++seed) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const Layout layout = CandidateLayout(seed, attempt);
            EXPECT_FALSE(CheckLayout(layout).has_value()) << seed << " " << attempt;
        }
    }
}

TEST(GenerateMainTest, ABadCommandLineGivesTheUsageAndStatus2) {
    const std::vector<std::vector<std::string>> commands = {
        {"--count", "0"},     {"--count", "201"},   {"--seed", "-1"},
        {"--nodes", "1e6"},   {"--nodes"},          {"--out", ""},
        {"--shape", "round"}, {"--least-par", "x"}, {"--attempts", "99999999999"},
    };
    for (const auto& command : commands) {
        const ToolRun run = RunTool(WENDELOOP_GENERATE, command);
        EXPECT_EQ(run.status, 2) << command[0];
        EXPECT_NE(run.errors.find("usage: wendeloop-generate"), std::string::npos) << run.errors;
    }
}

// The program writes the pack and, beside it, each level's script under its number in the pack,
// which solves that level there at the pack's par.
TEST(GenerateMainTest, WritesThePackAndEachLevelsScriptUnderItsNumber) {
    TempDir dir;
    const ToolRun run = RunTool(
        WENDELOOP_GENERATE, {"--seed", "7", "--count", "2", "--attempts", "60", "--nodes", "20000",
                             "--alone-nodes", "20000", "--least-par", "10", "--out",
                             dir.File("pack.txt"), "--solutions", dir.File("solutions")});
    ASSERT_EQ(run.status, 0) << run.errors;
    const LevelPack pack = ReadPack(ReadBytes(dir.File("pack.txt")));
    ASSERT_EQ(pack.levels.size(), 2u);
    PlayPack(pack);
    for (int level = 1; level <= 2; ++level) {
        const std::string script =
            ReadBytes(dir.File("solutions/level0" + std::to_string(level) + ".txt"));
        EXPECT_NE(script.find("select " + std::to_string(level) + "\n"), std::string::npos);
        const Outcome outcome = Play(ReadTimeline(script));
        EXPECT_TRUE(outcome.solved) << level;
        EXPECT_EQ(outcome.moveCount, pack.levels[static_cast<std::size_t>(level - 1)].par) << level;
    }
    PlayPack({});
}

}  // namespace
