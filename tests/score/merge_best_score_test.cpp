// merge_best_score_test.cpp: tests of merging a new best score into the score file's lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/score_line.h"

namespace {

using Lines = std::vector<std::string>;

// Twenty lines "N : 999", with the given lines replaced.
Lines Scores(std::initializer_list<std::pair<int, std::string>> changed = {}) {
    Lines lines;
    for (int level = 1; level <= 20; ++level) lines.push_back(ScoreLine(level, 999));
    for (const auto& [level, line] : changed) lines[static_cast<size_t>(level - 1)] = line;
    return lines;
}

// The file as another game left it, and the lines a save of level 4 in 28 must write. This
// game's list holds its new best already, and an old line 1 that the other game has beaten.
struct MergeCase {
    const char* name;
    std::optional<Lines> file;
    Lines merged;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

const Lines kList = Scores({{4, "4 : 28"}});

class MergeBestScoreTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeBestScoreTest, ChangesOnlyTheLevelsLineOfTheFileAsItIsNow) {
    EXPECT_EQ(MergeBestScore(GetParam().file, kList, 4, 28), GetParam().merged);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MergeBestScoreTest,
    ::testing::Values(
        // The other game's best of level 1 stays; so do its lines beyond the twentieth.
        MergeCase{"OtherLevelBeaten", Scores({{1, "1 : 124"}}),
                  Scores({{1, "1 : 124"}, {4, "4 : 28"}})},
        MergeCase{"ExtraLinesKept",
                  [] {
                      Lines file = Scores();
                      file.push_back("not a score line");
                      return file;
                  }(),
                  [] {
                      Lines merged = Scores({{4, "4 : 28"}});
                      merged.push_back("not a score line");
                      return merged;
                  }()},
        // A better or equal best on the disk beats this game's.
        MergeCase{"BetterOnDisk", Scores({{4, "4 : 27"}}), Scores({{4, "4 : 27"}})},
        MergeCase{"EqualOnDisk", Scores({{4, "4 :  28"}}), Scores({{4, "4 :  28"}})},
        MergeCase{"WorseOnDisk", Scores({{4, "4 : 29"}}), Scores({{4, "4 : 28"}})},
        // A line that holds no score holds no best to keep.
        MergeCase{"MalformedLine", Scores({{4, "4 : 2x"}}), Scores({{4, "4 : 28"}})},
        MergeCase{"LineWithoutColon", Scores({{4, ""}}), Scores({{4, "4 : 28"}})},
        // Without a whole file to start from, the save writes this game's list.
        MergeCase{"Unreadable", std::nullopt, kList},
        MergeCase{"Short",
                  [] {
                      Lines file = Scores({{1, "1 : 124"}});
                      file.pop_back();
                      return file;
                  }(),
                  kList},
        MergeCase{"Empty", Lines{}, kList}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
