// solutions_test.cpp: every shipped solution solves its level with the par of the game's table,
// and the README shows that same table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "game/level_pack.h"
#include "game/par_scores.h"
#include "levels/pack.h"
#include "tests/sim/sim_fixture.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = WENDELOOP_SOURCE_DIR;

// One row of the README's par table.
struct ParRow {
    int level;
    int par;
    int bound;
    std::string proven;
    std::string unaided;
    std::string solution;
    bool operator==(const ParRow&) const = default;
};

void PrintTo(const ParRow& row, std::ostream* os) {
    *os << "{" << row.level << ", " << row.par << ", " << row.bound << ", " << row.proven << ", "
        << row.unaided << ", " << row.solution << "}";
}

// Reads the rows "| level | par | bound | proven | unaided | `solutions/FILE` |" below the
// README's "Par scores" heading.
std::vector<ParRow> ReadmeParRows() {
    std::ifstream in(kSource / "README.md");
    std::vector<ParRow> rows;
    bool inSection = false;
    const std::regex row(
        R"(^\|\s*(\d+)\s*\|\s*(\d+)\s*\|\s*(\d+)\s*\|\s*(\w+)\s*\|\s*(\w+)\s*\|\s*`solutions/([^`]+)`\s*\|)");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#", 0) == 0) inSection = line.find("Par scores") != std::string::npos;
        std::smatch m;
        if (inSection && std::regex_search(line, m, row)) {
            rows.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), m[4], m[5], m[6]});
        }
    }
    return rows;
}

// Plays a solution file with the real rules and checks that it solves `level`, of the levels in
// play, with exactly `par` presses.
void ExpectSolves(const fs::path& file, int level, int par) {
    ASSERT_TRUE(fs::exists(file)) << file;

    const auto run = RunSim(ReadBytes(file.string()));
    ASSERT_EQ(run.status, 0) << run.errors;
    // The last dump is the end of the solution.
    std::string dump;
    for (int i = 0; !Line(run.out, i).empty(); ++i) dump = Line(run.out, i);
    EXPECT_EQ(Field(dump, "Level"), std::to_string(level)) << file;
    EXPECT_EQ(Field(dump, "Successes"), "1") << file;
    EXPECT_EQ(Field(dump, "Failures"), "0") << file;
    EXPECT_EQ(Field(dump, "GameActive"), "false") << file;
    EXPECT_EQ(Field(dump, "MoveCount"), std::to_string(par)) << file;
}

class SolutionTest : public testing::TestWithParam<int> {};

TEST_P(SolutionTest, SolvesTheLevelWithItsParScore) {
    const ParScore& entry = ParOf(GetParam());
    ExpectSolves(kSource / "solutions" / entry.solution, entry.level, entry.par);
}

INSTANTIATE_TEST_SUITE_P(Levels, SolutionTest, testing::Range(1, kLevelCount + 1));

// The solver-made pack ships with a par for each of its twenty levels and a script beside it,
// solutions/generated/levelNN.txt, that solves the level at exactly that par.
class GeneratedPackTest : public testing::Test {
  protected:
    void SetUp() override {
        pack_ = ReadPack(ReadBytes((kSource / "levels" / "packs" / "generated.txt").string()));
        PlayPack(pack_);
    }
    void TearDown() override { PlayPack({}); }
    LevelPack pack_;
};

TEST_F(GeneratedPackTest, EveryLevelIsSolvedByItsScriptWithItsPar) {
    ASSERT_EQ(pack_.levels.size(), 20u);
    for (std::size_t i = 0; i < pack_.levels.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        ASSERT_TRUE(pack_.levels[i].par.has_value()) << level;
        const std::string name = (level < 10 ? "level0" : "level") + std::to_string(level) + ".txt";
        ExpectSolves(kSource / "solutions" / "generated" / name, level, *pack_.levels[i].par);
    }
}

// Every script in solutions/generated/ belongs to a level of the pack, so none ships unchecked.
TEST_F(GeneratedPackTest, EverySolutionFileBelongsToALevelOfThePack) {
    for (const auto& file : fs::directory_iterator(kSource / "solutions" / "generated")) {
        const std::string name = file.path().filename().string();
        int number = 0;
        ASSERT_EQ(std::sscanf(name.c_str(), "level%d.txt", &number), 1) << name;
        EXPECT_GE(number, 1) << name;
        EXPECT_LE(number, static_cast<int>(pack_.levels.size())) << name;
    }
}

// The README's table is written from the game's (tools/par-scores); a par changed in one place
// only would tell players a score the game does not hold.
TEST(ParTableTest, ReadmeShowsTheGamesParTableRowForRow) {
    std::vector<ParRow> expected;
    for (const ParScore& entry : kParScores) {
        expected.push_back({entry.level, entry.par, entry.bound, entry.Proven() ? "yes" : "no",
                            entry.unaided ? "yes" : "no", std::string(entry.solution)});
    }
    EXPECT_EQ(ReadmeParRows(), expected);
}

// Every script in solutions/ is one of the table's, so none ships unchecked.
TEST(ParTableTest, EverySolutionFileBelongsToALevelOfTheTable) {
    for (const auto& file : fs::directory_iterator(kSource / "solutions")) {
        // The solver's logs, its own solutions and its table of results sit beside them.
        if (!file.is_regular_file() || file.path().extension() != ".txt") continue;
        const std::string name = file.path().filename().string();
        bool listed = false;
        for (const ParScore& entry : kParScores) listed = listed || entry.solution == name;
        EXPECT_TRUE(listed) << name;
    }
}

}  // namespace
