// solutions_test.cpp: every shipped solution solves its level with the README's par score.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "tests/sim/sim_fixture.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = WENDELOOP_SOURCE_DIR;

// Reads the par table of the README: rows "| level | par | ..." below the "Par scores" heading.
std::map<int, int> ParScores() {
    std::ifstream in(kSource / "README.md");
    std::map<int, int> par;
    bool inTable = false;
    const std::regex row(R"(^\|\s*(\d+)\s*\|\s*(\d+)\s*\|)");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#", 0) == 0) inTable = line.find("Par scores") != std::string::npos;
        std::smatch m;
        if (inTable && std::regex_search(line, m, row)) par[std::stoi(m[1])] = std::stoi(m[2]);
    }
    return par;
}

class SolutionTest : public testing::TestWithParam<int> {};

TEST_P(SolutionTest, SolvesTheLevelWithItsParScore) {
    const int level = GetParam();
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    const fs::path file = kSource / "solutions" / name;
    if (!fs::exists(file)) GTEST_SKIP() << "no solution for level " << level;

    const auto par = ParScores();
    ASSERT_TRUE(par.count(level)) << "README has no par score for level " << level;
    const auto run = RunSim(ReadBytes(file.string()));
    ASSERT_EQ(run.status, 0) << run.errors;
    // The last dump is the end of the solution.
    std::string dump;
    for (int i = 0; !Line(run.out, i).empty(); ++i) dump = Line(run.out, i);
    EXPECT_EQ(Field(dump, "Level"), std::to_string(level));
    EXPECT_EQ(Field(dump, "Successes"), "1");
    EXPECT_EQ(Field(dump, "Failures"), "0");
    EXPECT_EQ(Field(dump, "GameActive"), "false");
    EXPECT_EQ(Field(dump, "MoveCount"), std::to_string(par.at(level)));
}

INSTANTIATE_TEST_SUITE_P(Levels, SolutionTest, testing::Range(1, 21));

}  // namespace
