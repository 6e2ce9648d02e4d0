// merge_best_score_test.cpp: tests of merging the list's best scores into the score file's lines.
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
    EXPECT_EQ(MergeBestScores(GetParam().file, kList), GetParam().merged);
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
        // Without a whole file to start from, the save writes this game's list, keeping the
        // better bests of the lines that the file has.
        MergeCase{"Unreadable", std::nullopt, kList},
        MergeCase{"Short",
                  [] {
                      Lines file = Scores({{1, "1 : 124"}});
                      file.pop_back();
                      return file;
                  }(),
                  Scores({{1, "1 : 124"}, {4, "4 : 28"}})},
        MergeCase{"Empty", Lines{}, kList}),
    [](const auto& info) { return std::string(info.param.name); });

// The list holds bests that no save has written yet (a save failed), and the file bests that the
// list does not show (another game saved them): every level keeps the better of the two.
struct TwoSidedCase {
    const char* name;
    Lines file;
    Lines list;
    Lines merged;
};

void PrintTo(const TwoSidedCase& c, std::ostream* os) { *os << c.name; }

class MergeBothWaysTest : public ::testing::TestWithParam<TwoSidedCase> {};

TEST_P(MergeBothWaysTest, KeepsTheBetterBestOfEachLevel) {
    EXPECT_EQ(MergeBestScores(GetParam().file, GetParam().list), GetParam().merged);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, MergeBothWaysTest,
    ::testing::Values(
        TwoSidedCase{"UnsavedBestBesideTheNewOne", Scores(),
                     Scores({{1, "1 : 124"}, {4, "4 : 28"}}),
                     Scores({{1, "1 : 124"}, {4, "4 : 28"}})},
        TwoSidedCase{"EachSideBetterOnOneLevel", Scores({{1, "1 : 130"}, {2, "2 : 110"}}),
                     Scores({{1, "1 : 124"}, {2, "2 : 120"}}),
                     Scores({{1, "1 : 124"}, {2, "2 : 110"}})},
        // The file's own spelling of an equal or better best stays.
        TwoSidedCase{"FileSpellingKept", Scores({{3, "3 :  $9C"}}), Scores({{3, "3 : 156"}}),
                     Scores({{3, "3 :  $9C"}})},
        // A list line without a score holds no best; a level's line is written with its number.
        TwoSidedCase{"ListLineWithoutScore", Scores({{5, "5 : 80"}}), Scores({{5, "5 : x"}}),
                     Scores({{5, "5 : 80"}})},
        TwoSidedCase{"ListLineNamingAnotherLevel", Scores(), Scores({{5, "9 : 70"}}),
                     Scores({{5, "5 : 70"}})},
        // Lines past the twentieth stay as the file has them, whatever they hold.
        TwoSidedCase{"LinesPastTheTwentiethFromTheFile",
                     [] {
                         Lines file = Scores();
                         file.insert(file.end(), {"21 : 900", "caf\xe9"});
                         return file;
                     }(),
                     [] {
                         Lines list = Scores({{2, "2 : 5"}});
                         list.push_back("21 : 1");
                         return list;
                     }(),
                     [] {
                         Lines merged = Scores({{2, "2 : 5"}});
                         merged.insert(merged.end(), {"21 : 900", "caf\xe9"});
                         return merged;
                     }()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
