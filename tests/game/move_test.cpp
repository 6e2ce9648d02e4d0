// move_test.cpp: the player's key press, in its order of steps.
#include <tuple>

#include "tests/support/game_fixture.h"

namespace {

class MoveTest : public GameTest {
  protected:
    // Stands the orange figure on (3, 3) of a board built by hand, away from the start cell.
    void StandAt33(std::initializer_list<std::string_view> rows) {
        StartOnField(rows);
        s.Cell(1, 1) = CellEmpty;
        s.OrangeX = 3, s.OrangeY = 3;
        DrawOrange(game);
        form.Clear();
    }
};

TEST_F(MoveTest, BlockedPressIsCountedRecordedAndRedrawn) {
    StandAt33({"", "", "...X"});
    Keys({kKeyRight});
    EXPECT_EQ(s.MoveCount, 1);
    EXPECT_EQ(label.Caption(), "1");
    EXPECT_EQ(s.Direction, 'r');
    EXPECT_EQ(std::pair(s.OrangeX, s.OrangeY), std::pair(3, 3));
    ASSERT_EQ(s.TrackLength, 1);
    EXPECT_EQ(s.TrackX[1], 3);
    EXPECT_EQ(s.TrackY[1], 3);
    EXPECT_EQ(s.TrackTick[1], 2);
    // The cell is left and entered again: restored from the backdrop, then the figure on top.
    ASSERT_EQ(form.Calls().size(), 2u);
    EXPECT_EQ(RestoresOf(3, 3), 1);
    EXPECT_EQ(PicturesOn(Picture::Orange, 3, 3), 1);
    EXPECT_EQ(s.Cell(3, 3), CellOccupied);
}

TEST_F(MoveTest, NewCellsCodeDecidesTheStep) {
    struct Case {
        char target;  // the map character right of the figure
        bool doorOpen;
        bool moves;
        std::int32_t targetAfter;
    };
    const Case cases[] = {
        {'.', false, true, CellOccupied}, {'*', false, true, CellStar},
        {'o', false, true, CellOccupied}, {'b', false, true, CellButton},
        {'X', false, false, CellWall},    {'A', false, false, CellAntiBlock},
        {'D', false, false, CellDoor},    {'D', true, true, CellDoor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.target) + (c.doorOpen ? " open" : ""));
        const std::string row = std::string("...") + c.target;
        StandAt33({"", "", row, "", "D"});
        s.DoorOpen = c.doorOpen;
        Keys({kKeyRight});
        EXPECT_EQ(s.OrangeX, c.moves ? 4 : 3);
        EXPECT_EQ(s.TrackX[1], s.OrangeX);
        EXPECT_EQ(s.Cell(4, 3), c.targetAfter);
        // Only a button under the figure opens the door at (1, 5).
        EXPECT_EQ(s.Cell(1, 5), c.target == 'b' ? CellEmpty : CellDoor);
        EXPECT_EQ(s.Cell(3, 3), c.moves ? CellEmpty : CellOccupied);
    }
}

TEST_F(MoveTest, PressOntoABlockPushesTheRowOrIsBlocked) {
    StandAt33({"", "", "...BB."});
    Keys({kKeyRight});
    EXPECT_EQ(s.OrangeX, 4);
    EXPECT_EQ(s.Cell(4, 3), CellOccupied);
    EXPECT_EQ(s.Cell(6, 3), CellBlock);
    Keys({kKeyRight});
    EXPECT_EQ(s.OrangeX, 5);
    EXPECT_EQ(s.Cell(7, 3), CellBlock);

    StandAt33({"", "", "...BBX"});
    Keys({kKeyRight});
    EXPECT_EQ(s.OrangeX, 3);
    EXPECT_EQ(s.Cell(4, 3), CellBlock);
    EXPECT_EQ(s.TrackLength, 1);
}

TEST_F(MoveTest, StarIsCollectedByTheFirstPressAfterSteppingOntoIt) {
    StandAt33({"", "", "...*X"});
    s.StarsLeft = 1;
    Keys({kKeyRight});
    EXPECT_EQ(s.StarsLeft, 1);
    EXPECT_EQ(s.Cell(4, 3), CellStar);
    // Blocked by the wall: the figure stays, but the star is gone and the cell is its own.
    Keys({kKeyRight});
    EXPECT_EQ(s.OrangeX, 4);
    EXPECT_EQ(s.StarsLeft, 0);
    EXPECT_EQ(s.Cell(4, 3), CellOccupied);
}

// Leaving the button closes the door before the new cell is looked at.
TEST_F(MoveTest, StepFromTheButtonIntoTheDoorwayIsBlocked) {
    StandAt33({"", "", "..bD"});
    ASSERT_TRUE(s.DoorOpen);
    s.OrangeX = 3;
    Keys({kKeyRight});
    EXPECT_EQ(s.OrangeX, 3);
    // Drawn on the button again, the figure opens the door once more.
    EXPECT_TRUE(s.DoorOpen);
    EXPECT_EQ(s.Cell(4, 3), CellEmpty);
    EXPECT_EQ(game.Failures, 0);
    EXPECT_TRUE(s.GameActive);
}

// The failure ends the level but not the key press: the figure still moves and is drawn.
TEST_F(MoveTest, LeavingTheButtonWithABlockInTheDoorwayFailsYetFinishesThePress) {
    StandAt33({"", "", "..b.", "", "", "D"});
    s.DoorOpen = true;
    s.Cell(1, 6) = CellBlock;
    Keys({kKeyRight});
    EXPECT_EQ(game.Failures, 1);
    EXPECT_FALSE(s.GameActive);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(s.OrangeX, 4);
    EXPECT_EQ(s.TrackLength, 1);
    EXPECT_EQ(PicturesOn(Picture::Orange, 4, 3), 1);
    Keys({kKeyRight});
    EXPECT_EQ(s.MoveCount, 1);
}

TEST_F(MoveTest, FirstPressIntoTheRingEndsTheFirstLifeAtOnce) {
    StartOnField({});
    s.TickCount = 5;
    Keys({kKeyUp});
    EXPECT_EQ(s.Phase, SecondLife);
    EXPECT_EQ(s.TickCount, 0);
    EXPECT_EQ(s.ReplayIndex, 0);
    ASSERT_EQ(s.TrackLength, 1);
    EXPECT_EQ(std::tuple(s.TrackX[1], s.TrackY[1], s.TrackTick[1]), std::tuple(1, 1, 5));
    // The window is cleared to the backdrop, then the figure is drawn on the start cell.
    ASSERT_EQ(form.Calls().size(), 3u);
    EXPECT_EQ(form.Calls()[1].dest, kWindowRect);
    EXPECT_EQ(PicturesOn(Picture::Orange, 1, 1), 1);
    // The first return home never solves the level: the replay has a step to make.
    EXPECT_TRUE(s.GameActive);
    EXPECT_EQ(game.Successes, 0);
}

TEST_F(MoveTest, KeysBeforeTheClockBuildsTheLifesBoardAreIgnored) {
    list.Select(0);
    ListBox1Click(game);
    form.Clear();
    s.Direction = 'r';
    for (int tick = 0; tick < 2; ++tick) {
        Keys({kKeyDown, 'A'});
        EXPECT_EQ(s.MoveCount, 0);
        EXPECT_EQ(s.TrackLength, 0);
        EXPECT_EQ(s.Direction, 'r');
        Tick();
    }
    Keys({kKeyLeft});  // the level's board stands now; into the ring, home at once
    EXPECT_EQ(s.MoveCount, 1);
    ASSERT_EQ(s.Phase, SecondLife);
    // The second life's board is not built yet either.
    Keys({kKeyDown});
    Tick();
    Keys({kKeyDown});
    EXPECT_EQ(s.MoveCount, 1);
    EXPECT_EQ(std::pair(s.OrangeX, s.OrangeY), std::pair(1, 1));
    Tick();
    Keys({kKeyDown});
    EXPECT_EQ(s.MoveCount, 2);
    EXPECT_EQ(s.OrangeY, 2);
}

TEST_F(MoveTest, ModifierKeysAloneAreNoMove) {
    StandAt33({});
    s.Direction = 'd';
    for (int key : {kKeyTab, kKeyShift, kKeyControl, kKeyAlt, kKeyCapsLock, kKeyLeftSystem,
                    kKeyRightSystem}) {
        Keys({key});
    }
    EXPECT_EQ(s.MoveCount, 0);
    EXPECT_EQ(s.TrackLength, 0);
    EXPECT_TRUE(form.Calls().empty());
}

TEST_F(MoveTest, OtherKeysRepeatTheLastArrowAndNoArrowMovesNothing) {
    StandAt33({});
    s.Direction = 0;
    Keys({'A', ' '});
    EXPECT_EQ(std::pair(s.OrangeX, s.OrangeY), std::pair(3, 3));
    EXPECT_EQ(s.MoveCount, 2);
    EXPECT_EQ(s.TrackLength, 2);
    Keys({kKeyDown, 'A', 13});
    EXPECT_EQ(std::pair(s.OrangeX, s.OrangeY), std::pair(3, 6));
    EXPECT_EQ(s.Direction, 'd');
}

TEST_F(MoveTest, InactiveGameIgnoresKeys) {
    StandAt33({});
    s.GameActive = false;
    Keys({kKeyRight});
    EXPECT_EQ(s.MoveCount, 0);
    EXPECT_EQ(s.OrangeX, 3);
    EXPECT_TRUE(form.Calls().empty());
}

TEST_F(MoveTest, PressesBetweenTwoEventsShareATick) {
    StandAt33({});
    Keys({kKeyRight, kKeyRight});
    Tick();
    Keys({kKeyDown});
    ASSERT_EQ(s.TrackLength, 3);
    EXPECT_EQ(s.TrackTick[1], 2);
    EXPECT_EQ(s.TrackTick[2], 2);
    EXPECT_EQ(s.TrackTick[3], 3);
}

// A first life may run far longer than any fixed track would hold.
TEST_F(MoveTest, TrackGrowsWithTheFirstLife) {
    StandAt33({"", "", "...X"});
    form.SetRecording(false);
    Keys(kKeyRight, 12000);
    ASSERT_EQ(s.TrackLength, 12000);
    ASSERT_EQ(s.TrackX.size(), 12001u);
    EXPECT_EQ(s.TrackX[12000], 3);
    EXPECT_EQ(s.TrackY[12000], 3);
    EXPECT_EQ(s.TrackTick[12000], 2);
    EXPECT_EQ(s.MoveCount, 12000);
}

}  // namespace
