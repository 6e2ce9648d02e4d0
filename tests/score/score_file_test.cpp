// score_file_test.cpp: tests of loading the score file into the list and the best scores.
#include "game/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state.h"
#include "platform/exceptions.h"
#include "platform/memory/memory_controls.h"
#include "tests/support/temp_dir.h"

#ifndef WENDELOOP_ASSETS_DIR
#error "WENDELOOP_ASSETS_DIR must name the assets folder"
#endif

namespace {

using Lines = std::vector<std::string>;

// Best scores that no file below holds, to see which entries a failed read left alone.
constexpr std::int32_t kUntouched = -777;

// A score file in its own folder, a list and a state as the window's activation finds them.
class ScoreFileTest : public ::testing::Test {
  protected:
    ScoreFileTest() { state_.BestScores.fill(kUntouched); }

    // Writes the lines, each ended by `end`, as the score file.
    void WriteScoreFile(const Lines& lines, const std::string& end = "\r\n") {
        std::string bytes;
        for (const std::string& line : lines) bytes += line + end;
        WriteBytes(path_, bytes);
    }
    // Loads the file into the list and reads the best scores, as the activation does.
    void Load() {
        list_.LoadFromFile(path_);
        ReadBestScores(state_, list_);
    }
    // Returns "N : S" lines for levels 1..count, with score 100 + N.
    static Lines ScoreLines(int count) {
        Lines lines;
        for (int level = 1; level <= count; ++level) lines.push_back(ScoreLine(level, 100 + level));
        return lines;
    }

    TempDir dir_;
    std::string path_ = dir_.File("score");
    MemoryListBox list_;
    GameState state_;
};

TEST_F(ScoreFileTest, TwentyLinesSetEveryBestScoreAndShowAsTheyStand) {
    Lines lines = ScoreLines(20);
    // The level number is not read: line 5 naming level 9 still holds level 5's best.
    lines[4] = "9 :    42";
    lines[5] = "6 :57";
    WriteScoreFile(lines);
    Load();
    EXPECT_EQ(list_.Lines(), lines);
    EXPECT_EQ(list_.ItemIndex(), -1);
    EXPECT_EQ(state_.BestScores[0], kUntouched);
    EXPECT_EQ(state_.BestScores[1], 101);
    EXPECT_EQ(state_.BestScores[5], 42);
    EXPECT_EQ(state_.BestScores[6], 7);
    EXPECT_EQ(state_.BestScores[20], 120);
}

TEST_F(ScoreFileTest, LinesEndedByLfOrCrAloneReadTheSame) {
    for (const std::string end : {"\n", "\r"}) {
        WriteScoreFile(ScoreLines(20), end);
        Load();
        EXPECT_EQ(list_.Lines(), ScoreLines(20)) << testing::PrintToString(end);
        EXPECT_EQ(state_.BestScores[20], 120);
    }
}

TEST_F(ScoreFileTest, MissingFileNamesTheFullPathAndKeepsListAndScores) {
    list_.SetLines({"kept"});
    try {
        Load();
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + path_ + "\". No such file or directory");
    }
    EXPECT_EQ(list_.Lines(), Lines{"kept"});
    for (std::int32_t best : state_.BestScores) EXPECT_EQ(best, kUntouched);
}

// The first missing line's index, counted from 0, equals the number of lines.
TEST_F(ScoreFileTest, ShortFileSetsTheScoresOfItsLinesAndNamesTheFirstMissingIndex) {
    for (int count : {0, 1, 19}) {
        state_.BestScores.fill(kUntouched);
        WriteScoreFile(ScoreLines(count));
        try {
            Load();
            ADD_FAILURE() << "no error for " << count << " lines";
        } catch (const EStringListError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "List index out of bounds (" + std::to_string(count) + ")");
        }
        EXPECT_EQ(list_.Count(), count);
        for (int level = 1; level <= 20; ++level) {
            EXPECT_EQ(state_.BestScores[level], level <= count ? 100 + level : kUntouched)
                << count << " lines, level " << level;
        }
    }
}

TEST_F(ScoreFileTest, MalformedLineSetsTheScoresBeforeItAndTheListShowsAllLines) {
    Lines lines = ScoreLines(20);
    lines[6] = "7 : 5x";
    WriteScoreFile(lines);
    try {
        Load();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'5x' is not a valid integer value");
    }
    EXPECT_EQ(list_.Lines(), lines);
    for (int level = 1; level <= 20; ++level) {
        EXPECT_EQ(state_.BestScores[level], level <= 6 ? 100 + level : kUntouched) << level;
    }
}

TEST_F(ScoreFileTest, EmptyLineIsMalformedWithoutReadingPastIt) {
    Lines lines = ScoreLines(20);
    lines[0] = "";
    WriteScoreFile(lines);
    EXPECT_THROW(Load(), EConvertError);
    EXPECT_EQ(state_.BestScores[1], kUntouched);
}

TEST_F(ScoreFileTest, SaveKeepsLinesBeyondTheTwentiethAndEndsEachWithCrLf) {
    Lines lines = ScoreLines(25);
    lines[22] = "not a score line";
    WriteScoreFile(lines, "\n");
    Load();
    EXPECT_EQ(list_.Count(), 25);
    // A new best for level 3, as the game records it.
    list_.SetItem(2, ScoreLine(3, 9));
    list_.SaveToFile(path_);
    lines[2] = "3 : 9";
    std::string expected;
    for (const std::string& line : lines) expected += line + "\r\n";
    EXPECT_EQ(ReadBytes(path_), expected);
}

TEST_F(ScoreFileTest, FailedSaveNamesTheFileAndLeavesTheOldOneWhole) {
    WriteScoreFile(ScoreLines(20));
    const std::string old = ReadBytes(path_);
    Load();
    list_.SetItem(0, ScoreLine(1, 3));
    // A plain file where the folder should be makes creation fail, even for root.
    const std::string blocked = dir_.File("score") + "/score";
    try {
        list_.SaveToFile(blocked);
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + blocked + "\". ", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(ReadBytes(path_), old);
    EXPECT_EQ(list_.Item(0), "1 : 3");
}

TEST(ShippedScoreFileTest, HoldsTwentyLinesOfScore999EndedByCrLf) {
    const std::string path = std::string(WENDELOOP_ASSETS_DIR) + "/score";
    std::string expected;
    for (int level = 1; level <= 20; ++level) expected += ScoreLine(level, 999) + "\r\n";
    EXPECT_EQ(ReadBytes(path), expected);
    MemoryListBox list;
    GameState state;
    list.LoadFromFile(path);
    ReadBestScores(state, list);
    for (int level = 1; level <= 20; ++level) EXPECT_EQ(state.BestScores[level], 999);
}

}  // namespace
