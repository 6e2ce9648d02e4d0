// outcome_text_test.cpp: the cause of a failure as the rules find it, and the words for each end.
#include "game/outcome_text.h"

#include "tests/support/game_fixture.h"

namespace {

// One row per thing that can stand in the doorway. CellOccupied appears in two rows with different
// causes, so orangeInDoorway is what tells those two apart.
struct DoorwayCase {
    const char* name;
    std::int32_t doorway;
    bool orangeInDoorway;
    FailureCause cause;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the struct's raw bytes.
void PrintTo(const DoorwayCase& c, std::ostream* os) { *os << c.name; }

// A door at (5, 1) whose button at (5, 3) a figure is leaving.
class DoorwayTest : public GameTest, public ::testing::WithParamInterface<DoorwayCase> {};

// Column and row count from 1 in the field strings: the D ending the first string is (5, 1), the b
// ending the third is (5, 3).
TEST_P(DoorwayTest, DoorThatCannotCloseNamesWhatStandsInTheDoorway) {
    const DoorwayCase& c = GetParam();
    StartOnField({"....D", ".....", "....b"});
    s.DoorOpen = true;
    // Overwrites the door's own cell while DoorOpen stays true, so the closing set off by
    // LeaveCell meets this content. In the ClosedDoor row that content is a door already.
    s.Cell(5, 1) = c.doorway;
    // The comma operator puts both assignments under the if; a semicolon between them would move
    // OrangeY in every case.
    if (c.orangeInDoorway) s.OrangeX = 5, s.OrangeY = 1;
    LeaveCell(game, 5, 3);
    EXPECT_EQ(game.Failures, 1);
    EXPECT_EQ(game.Ending.Failure, c.cause);
    EXPECT_FALSE(game.Ending.Solved);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Doorways, DoorwayTest,
    ::testing::Values(
        DoorwayCase{"OrangeFigure", CellOccupied, true, FailureCause::DoorOnOrange},
        // The green figure has no position of its own: a figure that is not the orange one.
        DoorwayCase{"GreenFigure", CellOccupied, false, FailureCause::DoorOnGreen},
        DoorwayCase{"Block", CellBlock, false, FailureCause::DoorOnBlock},
        DoorwayCase{"ClosedDoor", CellDoor, false, FailureCause::DoorAlreadyShut}),
    [](const auto& info) { return std::string(info.param.name); });

class EndingTest : public GameTest {};

// The green figure leaves the button while a block stands in the doorway, then fails to push
// the anti-block in front of it: the door ended the level, and that is what is kept.
TEST_F(EndingTest, FirstFailureOfAStepIsTheCause) {
    // The track's single step goes from the button at (3, 3) to the anti-block at (4, 3), which
    // has the X behind it at (5, 3). The D in the fifth string is the door at (1, 5), where a
    // block is put next.
    StartOnField({"", "", "..bAX", "", "D"});
    s.Cell(1, 1) = CellEmpty;
    s.Cell(1, 5) = CellBlock;
    s.Phase = SecondLife;
    s.TrackX = {3, 4};
    s.TrackY = {3, 3};
    s.TrackTick = {0, 2};
    s.TrackLength = 1;
    s.ReplayIndex = 0;
    // Keeps the orange figure out of the doorway at (1, 5), so that it cannot be named as the
    // cause.
    s.OrangeX = s.OrangeY = 9;
    Tick();
    // Both failures are counted although one cause is kept. Without this check the test could pass
    // with the push never having failed.
    ASSERT_EQ(game.Failures, 2);
    EXPECT_EQ(game.Ending.Failure, FailureCause::DoorOnBlock);
}

// The same step and anti-block as in the test above, but with no button or door on the field, so
// the push is the only possible failure and the count is 1.
TEST_F(EndingTest, GreenFigureThatCannotPushNamesItsPush) {
    StartOnField({"", "", "..oAX"});
    s.Phase = SecondLife;
    s.TrackX = {3, 4};
    s.TrackY = {3, 3};
    s.TrackTick = {0, 2};
    s.TrackLength = 1;
    s.ReplayIndex = 0;
    s.TickCount = 2;
    Tick();
    ASSERT_EQ(game.Failures, 1);
    EXPECT_EQ(game.Ending.Failure, FailureCause::GreenPushBlocked);
}

// Every field starts at a value other than the expected one, so a field that StartLevel left alone
// would show.
TEST_F(EndingTest, LevelStartForgetsHowTheLastLevelEnded) {
    game.Ending = {true, true, FailureCause::DoorOnBlock};
    StartLevel(1);
    EXPECT_FALSE(game.Ending.Solved);
    EXPECT_FALSE(game.Ending.NewBest);
    EXPECT_EQ(game.Ending.Failure, FailureCause::None);
}

// A new best counts only once the score file has it: a file that cannot be written leaves
// the success without one.
TEST_F(EndingTest, NewBestOnlyWhenTheScoreFileWasWritten) {
    // Each pass has its own TempWorkDir, so the score file written in the first cannot affect the
    // second.
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable);
        TempWorkDir dir;
        list.SetSavingEnabled(true);
        // A directory that already has the name score makes opening a file of that name for
        // writing fail.
        if (!writable) std::filesystem::create_directory(dir.Path() / "score");
        StartOnField({});
        s.Phase = SecondLife;
        s.TrackLength = s.ReplayIndex = 0;
        s.StarsLeft = 0;
        s.MoveCount = 7;
        // Set again in each pass, because 7 presses must beat the stored best both times; a 7 left
        // from the first pass would be no new best.
        s.BestScores[1] = 999;
        try {
            // An exception is accepted only in the unwritable pass, but is not demanded there. The
            // checks after the catch run either way, so Solved has to hold even when saving
            // throws.
            CheckSuccess(game);
        } catch (const std::exception&) {
            EXPECT_FALSE(writable);
        }
        EXPECT_TRUE(game.Ending.Solved);
        EXPECT_EQ(game.Ending.NewBest, writable);
    }
}

struct WordsCase {
    const char* name;
    LevelEnding ending;
    const char* dutch;
    const char* english;
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class WordsTest : public GameTest, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(WordsTest, EachEndHasItsOwnWordsInBothLanguages) {
    const WordsCase& c = GetParam();
    s.Level = 1;
    s.MoveCount = 124;
    // A new best has already been stored by the time the words are asked for, so it equals the 124
    // presses. Otherwise the lower 110 stands, and the text quotes it.
    s.BestScores[1] = c.ending.NewBest ? 124 : 110;
    // An active level gives an empty text whatever its Ending holds, so the words appear only with
    // this off.
    s.GameActive = false;
    game.Ending = c.ending;
    EXPECT_EQ(OutcomeText(game, Language::Dutch), c.dutch);
    EXPECT_EQ(OutcomeText(game, Language::English), c.english);
}

using FC = FailureCause;
// The bytes e2 80 94 are a dash in UTF-8. The blank after them is needed: a hex escape takes in
// every hex digit that follows, such as the e of "een" or the a of "a new".
INSTANTIATE_TEST_SUITE_P(
    Ends, WordsTest,
    ::testing::Values(WordsCase{"SolvedNewBest",
                                {true, true, FC::None},
                                "Opgelost in 124 zetten \xe2\x80\x94 een nieuw record!",
                                "Solved in 124 presses \xe2\x80\x94 a new best!"},
                      WordsCase{"SolvedNoNewBest",
                                {true, false, FC::None},
                                "Opgelost in 124 zetten, je record is 110",
                                "Solved in 124 presses, your best is 110"},
                      // A failure earlier in the same step does not undo the success drawn over it.
                      WordsCase{"SolvedAfterAFailure",
                                {true, false, FC::DoorOnBlock},
                                "Opgelost in 124 zetten, je record is 110",
                                "Solved in 124 presses, your best is 110"},
                      WordsCase{"DoorOnOrange",
                                {false, false, FC::DoorOnOrange},
                                "De deur ging dicht op het oranje poppetje",
                                "The door closed on the orange figure"},
                      WordsCase{"DoorOnGreen",
                                {false, false, FC::DoorOnGreen},
                                "De deur ging dicht op het groene poppetje",
                                "The door closed on the green figure"},
                      WordsCase{"DoorOnBlock",
                                {false, false, FC::DoorOnBlock},
                                "De deur ging dicht op een blokje",
                                "The door closed on a block"},
                      WordsCase{"DoorAlreadyShut",
                                {false, false, FC::DoorAlreadyShut},
                                "De deur was al dicht toen een poppetje van een knop stapte",
                                "The door was already shut when a figure stepped off a button"},
                      WordsCase{"GreenPush",
                                {false, false, FC::GreenPushBlocked},
                                "Het groene poppetje kon zijn duw niet doen",
                                "The green figure could not make its push"},
                      WordsCase{"NotEndedYet", {false, false, FC::None}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The same ending gives "The door closed on a block" once the level is inactive, so GameActive
// alone silences it here.
TEST_F(EndingTest, LevelBeingPlayedHasNoWords) {
    game.Ending = {false, false, FailureCause::DoorOnBlock};
    s.GameActive = true;
    EXPECT_EQ(OutcomeText(game, Language::English), "");
}

}  // namespace
