// score_import_test.cpp: a chosen score file is checked as the score file is read at start, its
// faults told in plain words with their line, and its bests set against the kept ones.
#include "game/score_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules.h"
#include "game/score_line.h"
#include "game/state.h"
#include "platform/memory/memory_controls.h"
#include "platform/text_file.h"
#include "tests/support/temp_dir.h"

namespace {

// Returns twenty lines "N : S", each ended by CR LF, with score 100 + N.
std::string TwentyLines() {
    std::string text;
    for (int level = 1; level <= kLevelCount; ++level)
        text += ScoreLine(level, 100 + level) + "\r\n";
    return text;
}

// Returns TwentyLines with the whole of line `line` (from 1) replaced.
std::string WithLine(int line, const std::string& replacement) {
    std::vector<std::string> lines = SplitLines(TwentyLines());
    lines[static_cast<std::size_t>(line - 1)] = replacement;
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// Kept bests of 100 + N for every level, as TwentyLines holds them.
LevelBests KeptBests() {
    LevelBests bests{};
    for (int level = 1; level <= kLevelCount; ++level) bests[level] = 100 + level;
    return bests;
}

// Tells whether the game's start takes the text as its score file: the file's lines in the list,
// then a score from each of the first twenty.
bool StartReads(const std::string& text) {
    TempDir dir;
    WriteBytes(dir.File("score"), text);
    MemoryListBox list;
    GameState state;
    try {
        list.LoadFromFile(dir.File("score"));
        ReadBestScores(state, list);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

struct ImportCase {
    const char* name;
    std::string text;
    Language language;
    // The problem told, or "" for a file that can be taken.
    std::string problem;
    int better;
    int worse;
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class ScoreImportTest : public ::testing::TestWithParam<ImportCase> {};

// The check never takes a file that the start would refuse, nor refuses one it would take, and
// says for the first bad line what belongs there.
TEST_P(ScoreImportTest, ToldInPlainWordsOrCountedAsTheStartReadsIt) {
    const ImportCase& c = GetParam();
    const ScoreImport check = CheckScoreImport(c.text, "score", KeptBests(), c.language);
    EXPECT_EQ(check.problem, c.problem);
    EXPECT_EQ(check.Good(), StartReads(c.text));
    EXPECT_EQ(check.better, c.better);
    EXPECT_EQ(check.worse, c.worse);
    EXPECT_EQ(check.question.empty(), !check.Good());
}

const std::string kLong(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, ScoreImportTest,
    ::testing::Values(
        ImportCase{"SameBests", TwentyLines(), Language::English, "", 0, 0},
        ImportCase{"BetterAndWorse",
                   WithLine(2, "2 : 50").replace(0, 7, "1 : 999") + "past the levels\r\n",
                   Language::English, "", 1, 1},
        ImportCase{"NotALevelsLine", WithLine(3, "hello world"), Language::English,
                   "Line 3: expected a level's line like “3 : 120”, found “hello world”.", 0, 0},
        ImportCase{"NotALevelsLineDutch", WithLine(3, "hello world"), Language::Dutch,
                   "Regel 3: hier hoort de regel van een niveau, zoals „3 : 120”, maar er "
                   "staat „hello world”.",
                   0, 0},
        ImportCase{"ScoreNotANumber", WithLine(7, "7 : 12 "), Language::English,
                   "Line 7: expected a level's line like “7 : 120”, found “7 : 12 ”.", 0, 0},
        ImportCase{"EmptyLine", WithLine(5, ""), Language::English,
                   "Line 5: expected a level's line like “5 : 120”, found an empty line.", 0, 0},
        ImportCase{"NineteenLines", TwentyLines().substr(0, TwentyLines().find("20 :")),
                   Language::English,
                   "Line 20: expected a level's line like “20 : 120”, found the end of the "
                   "file.",
                   0, 0},
        ImportCase{"EmptyFile", "", Language::Dutch,
                   "Regel 1: hier hoort de regel van een niveau, zoals „1 : 120”, maar het "
                   "bestand houdt op.",
                   0, 0},
        // A zero byte ends the text, as it ends the score file.
        ImportCase{"ZeroByteAfterTheLevels", TwentyLines() + std::string("\0junk", 5),
                   Language::English, "", 0, 0},
        ImportCase{"ZeroByteBeforeLineTen",
                   TwentyLines().insert(TwentyLines().find("10 :"), std::string(1, '\0')),
                   Language::English,
                   "Line 10: expected a level's line like “10 : 120”, found the end of the "
                   "file.",
                   0, 0},
        // Read as at start: the one character after the colon is skipped, the level number is
        // not read, hex and signs are scores too.
        ImportCase{"StartsReadingPastOneCharacter", WithLine(6, "6 :57"), Language::English, "", 1,
                   0},
        ImportCase{"LevelNumberNotRead", WithLine(4, "9 : 104"), Language::English, "", 0, 0},
        ImportCase{"Hex", WithLine(1, "1 : $10"), Language::English, "", 1, 0},
        ImportCase{"Negative", WithLine(2, "2 : -5"), Language::English, "", 1, 0},
        ImportCase{
            "LineEndsOfOneCharacter",
            "1 : 101\n2 : 102\r3 : 103\n\r" + TwentyLines().substr(TwentyLines().find("5 :")),
            Language::English,
            "Line 4: expected a level's line like “4 : 120”, found an empty line.", 0, 0},
        // What a line holds is shown, never sent: control characters as \x.., a long line cut.
        ImportCase{"ControlCharacters", WithLine(2, "\x1b[2Jboo"), Language::English,
                   "Line 2: expected a level's line like “2 : 120”, found “\\x1b[2Jboo”.", 0, 0},
        ImportCase{"LongLine", WithLine(2, kLong), Language::English,
                   "Line 2: expected a level's line like “2 : 120”, found “" +
                       std::string(256, 'x') + "…”.",
                   0, 0},
        ImportCase{"TooLarge", TwentyLines() + std::string(kMaxTextFileBytes, ' '),
                   Language::English,
                   "“score” is larger than a score file can be: 1048576 bytes at most.", 0, 0},
        ImportCase{"AtTheLimit",
                   TwentyLines() + std::string(kMaxTextFileBytes - TwentyLines().size(), ' '),
                   Language::English, "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreImportQuestionTest, NamesTheFileAndCountsBetterAndWorseBests) {
    LevelBests bests = KeptBests();
    bests[1] = 999;  // not solved: the file's 101 makes it better
    bests[2] = 90;   // the file's 102 makes it worse
    bests[3] = 50;   // and 103 too
    const std::string text = TwentyLines();
    EXPECT_EQ(CheckScoreImport(text, "my scores.txt", bests, Language::English).question,
              "Replace your best scores with those of “my scores.txt”?\n"
              "Levels with a better best score: 1. Levels with a worse best score: 2.");
    EXPECT_EQ(CheckScoreImport(text, "score", bests, Language::Dutch).question,
              "Je records vervangen door die uit „score”?\n"
              "Niveaus met een beter record: 1. Niveaus met een slechter record: 2.");
}

// The file itself: read within the score file's limit; a file that cannot be read says so.
TEST(ScoreImportFileTest, ReadsWithinTheLimitAndTellsAFileItCannotRead) {
    TempDir dir;
    const LevelBests bests = KeptBests();
    const auto check = [&](const std::string& path) {
        return CheckScoreImportFile(path, "score", bests, Language::English);
    };
    WriteBytes(dir.File("good"), WithLine(2, "2 : 1"));
    EXPECT_TRUE(check(dir.File("good")).Good());
    EXPECT_EQ(check(dir.File("good")).better, 1);

    WriteBytes(dir.File("large"), TwentyLines() + std::string(kMaxTextFileBytes, '\n'));
    EXPECT_EQ(check(dir.File("large")).problem,
              "“score” is larger than a score file can be: 1048576 bytes at most.");
    EXPECT_EQ(check(dir.File("missing")).problem, "“score” cannot be read.");
    EXPECT_EQ(check(dir.Path().string()).problem, "“score” cannot be read.");
}

}  // namespace
