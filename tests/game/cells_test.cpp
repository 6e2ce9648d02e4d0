// cells_test.cpp: leaving and entering cells, stars and the door.
#include "tests/support/game_fixture.h"

namespace {

class CellsTest : public GameTest {
  protected:
    // A field with a door at (5, 1) and a button at (5, 3).
    void SetUp() override {
        StartOnField({"....D", ".....", "....b"});
        s.StarsLeft = 3;
    }
};

TEST_F(CellsTest, LeavingAnyCellButAButtonRestoresItAndEmptiesIt) {
    struct Case {
        std::int32_t code;
        int starsCollected;
    };
    const Case cases[] = {{CellEmpty, 0}, {CellWall, 0},     {CellStar, 1},     {CellDoor, 0},
                          {CellBlock, 0}, {CellOccupied, 0}, {CellAntiBlock, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        form.Clear();
        s.StarsLeft = 3;
        s.Cell(3, 2) = c.code;
        LeaveCell(game, 3, 2);
        EXPECT_EQ(s.Cell(3, 2), CellEmpty);
        EXPECT_EQ(s.StarsLeft, 3 - c.starsCollected);
        ASSERT_EQ(form.Calls().size(), 1u);
        EXPECT_EQ(RestoresOf(3, 2), 1);
    }
    EXPECT_EQ(game.Failures, 0);
}

TEST_F(CellsTest, StarIsCollectedOnLeavingNotOnArriving) {
    s.Cell(2, 1) = CellStar;
    s.OrangeX = 2;
    DrawOrange(game);
    EXPECT_EQ(s.Cell(2, 1), CellStar);
    EXPECT_EQ(s.StarsLeft, 3);
    LeaveCell(game, 2, 1);
    EXPECT_EQ(s.Cell(2, 1), CellEmpty);
    EXPECT_EQ(s.StarsLeft, 2);
}

TEST_F(CellsTest, LeavingTheButtonWithAnEmptyDoorwayClosesTheDoor) {
    s.OrangeX = 5, s.OrangeY = 3;
    DrawOrange(game);
    ASSERT_TRUE(s.DoorOpen);
    ASSERT_EQ(s.Cell(5, 1), CellEmpty);
    form.Clear();
    LeaveCell(game, 5, 3);
    EXPECT_FALSE(s.DoorOpen);
    EXPECT_EQ(s.Cell(5, 1), CellDoor);
    EXPECT_EQ(s.Cell(5, 3), CellButton);
    EXPECT_EQ(game.Failures, 0);
    EXPECT_TRUE(s.GameActive);
    // The button is drawn back on its restored cell, then the door.
    ASSERT_EQ(form.Calls().size(), 3u);
    EXPECT_EQ(RestoresOf(5, 3), 1);
    EXPECT_EQ(form.Calls()[1].picture, Picture::Button);
    EXPECT_EQ(form.Calls()[2].picture, Picture::Door);
    EXPECT_EQ(PicturesOn(Picture::Door, 5, 1), 1);
}

// A door cannot close on a figure, a block, or itself (a second button event without a figure
// drawn on a button in between): the level fails and the doorway keeps its code.
TEST_F(CellsTest, LeavingTheButtonWithAnythingInTheDoorwayFailsTheLevel) {
    for (std::int32_t doorway : {CellOccupied, CellBlock, CellDoor}) {
        SCOPED_TRACE(doorway);
        s.GameActive = true;
        timer.SetEnabled(true);
        const int failures = game.Failures;
        s.DoorOpen = true;
        s.Cell(5, 1) = doorway;
        form.Clear();
        LeaveCell(game, 5, 3);
        EXPECT_EQ(game.Failures, failures + 1);
        EXPECT_FALSE(s.GameActive);
        EXPECT_FALSE(timer.Enabled());
        EXPECT_FALSE(s.DoorOpen);
        EXPECT_EQ(s.Cell(5, 1), doorway);
        EXPECT_EQ(s.Cell(5, 3), CellButton);
        // The fan comes first; the door picture then stands over the doorway's contents.
        ASSERT_GE(form.Calls().size(), 2u);
        const auto& calls = form.Calls();
        EXPECT_EQ(calls[calls.size() - 2].picture, Picture::Button);
        EXPECT_EQ(calls.back().picture, Picture::Door);
        EXPECT_EQ(Lines(), 50);
    }
}

TEST_F(CellsTest, ArrivingOnTheButtonClearsWhateverStandsInTheOpenDoorway) {
    for (std::int32_t doorway : {CellDoor, CellBlock, CellOccupied}) {
        SCOPED_TRACE(doorway);
        s.Cell(5, 1) = doorway;
        form.Clear();
        s.OrangeX = 5, s.OrangeY = 3;
        DrawOrange(game);
        EXPECT_TRUE(s.DoorOpen);
        EXPECT_EQ(s.Cell(5, 1), CellEmpty);
        EXPECT_EQ(RestoresOf(5, 1), 1);
        EXPECT_EQ(s.Cell(5, 3), CellButton);
    }
}

TEST_F(CellsTest, GreenFigureOnTheOrangeFiguresCellIsNotDrawnButStillActs) {
    s.OrangeX = 3, s.OrangeY = 2;
    DrawGreen(game, 3, 2);
    EXPECT_EQ(Pictures(Picture::Green), 0);
    EXPECT_EQ(s.Cell(3, 2), CellOccupied);

    s.OrangeX = 5, s.OrangeY = 3;
    DrawGreen(game, 5, 3);
    EXPECT_EQ(Pictures(Picture::Green), 0);
    EXPECT_TRUE(s.DoorOpen);
    EXPECT_EQ(s.Cell(5, 1), CellEmpty);

    DrawGreen(game, 2, 2);
    EXPECT_EQ(PicturesOn(Picture::Green, 2, 2), 1);
    EXPECT_EQ(s.Cell(2, 2), CellOccupied);
}

// Two figures on one floor cell share one mark: either one leaving clears it.
TEST_F(CellsTest, FiguresSharingACellShareOneMark) {
    s.OrangeX = 3, s.OrangeY = 2;
    DrawOrange(game);
    DrawGreen(game, 3, 2);
    LeaveCell(game, 3, 2);
    EXPECT_EQ(s.Cell(3, 2), CellEmpty);
}

}  // namespace
