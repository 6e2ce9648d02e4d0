// solutions_test.cpp: every shipped solution solves its level with the par of the game's table,
// and the README shows that same table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "game/par_scores.h"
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

class SolutionTest : public testing::TestWithParam<int> {};

TEST_P(SolutionTest, SolvesTheLevelWithItsParScore) {
    const ParScore& entry = ParOf(GetParam());
    const fs::path file = kSource / "solutions" / entry.solution;
    ASSERT_TRUE(fs::exists(file)) << file;

    const auto run = RunSim(ReadBytes(file.string()));
    ASSERT_EQ(run.status, 0) << run.errors;
    // The last dump is the end of the solution.
    std::string dump;
    for (int i = 0; !Line(run.out, i).empty(); ++i) dump = Line(run.out, i);
    EXPECT_EQ(Field(dump, "Level"), std::to_string(entry.level));
    EXPECT_EQ(Field(dump, "Successes"), "1");
    EXPECT_EQ(Field(dump, "Failures"), "0");
    EXPECT_EQ(Field(dump, "GameActive"), "false");
    EXPECT_EQ(Field(dump, "MoveCount"), std::to_string(entry.par));
}

INSTANTIATE_TEST_SUITE_P(Levels, SolutionTest, testing::Range(1, kLevelCount + 1));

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
