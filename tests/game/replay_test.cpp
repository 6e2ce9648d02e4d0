// replay_test.cpp: the game clock, and the green figure's replay of the first life.
#include <limits>
#include <tuple>

#include "tests/support/game_fixture.h"

namespace {

using Entry = std::tuple<int, int, int>;  // cell x, cell y, tick

class ReplayTest : public GameTest {
  protected:
    // Puts a hand-laid board into a second life whose green figure stands on `start` and still
    // has `steps` to make; the orange figure stands on `orange`.
    void InSecondLife(std::initializer_list<std::string_view> rows, Entry start,
                      std::vector<Entry> steps, std::pair<int, int> orange) {
        StartOnField(rows);
        s.Cell(1, 1) = CellEmpty;
        s.Phase = SecondLife;
        s.TrackX = {std::get<0>(start)};
        s.TrackY = {std::get<1>(start)};
        s.TrackTick = {std::get<2>(start)};
        for (auto [x, y, tick] : steps) {
            s.TrackX.push_back(x);
            s.TrackY.push_back(y);
            s.TrackTick.push_back(tick);
        }
        s.TrackLength = static_cast<int>(steps.size());
        s.ReplayIndex = 0;
        s.TickCount = std::get<2>(steps.front());
        std::tie(s.OrangeX, s.OrangeY) = orange;
        DrawOrange(game);
        DrawGreen(game, std::get<0>(start), std::get<1>(start));
        form.Clear();
    }
};

TEST_F(ReplayTest, ClockBuildsEachLifesBoardAtItsSecondEvent) {
    list.Select(0);
    ListBox1Click(game);
    form.Clear();
    Tick();
    EXPECT_FALSE(list.Enabled());
    EXPECT_TRUE(form.Calls().empty());
    EXPECT_EQ(s.TickCount, 1);
    Tick();
    EXPECT_TRUE(list.Enabled());
    EXPECT_EQ(s.StarsLeft, 2);
    EXPECT_EQ(form.Calls().back().picture, Picture::Orange);
    EXPECT_EQ(s.Cell(1, 1), CellOccupied);
    EXPECT_EQ(s.TickCount, 2);
    // A stopped clock's event still counts.
    timer.SetEnabled(false);
    Tick();
    EXPECT_EQ(s.TickCount, 3);
}

// A first life left running for years must not wrap its count round to a negative tick.
TEST_F(ReplayTest, ClockStopsCountingAtTheLargestTick) {
    list.Select(0);
    ListBox1Click(game);
    s.TickCount = std::numeric_limits<std::int32_t>::max() - 1;
    Tick();
    Tick();
    EXPECT_EQ(s.TickCount, std::numeric_limits<std::int32_t>::max());
}

// The green figure makes each step at the tick its key press came in the first life; key
// presses between two events share a tick and are all made in the one event.
TEST_F(ReplayTest, ReplayRepeatsTheFirstLifeAtItsTicksSharedTicksIncluded) {
    StartLevel(1);
    Keys({kKeyRight, kKeyRight});  // tick 2
    Tick(2);
    Keys({kKeyRight});  // tick 4
    Tick();
    Keys({kKeyLeft, kKeyLeft, kKeyLeft});  // tick 5, home again
    ASSERT_EQ(s.Phase, SecondLife);
    ASSERT_EQ(s.TrackLength, 6);

    const int expectedIndex[] = {0, 0, 2, 2, 3, 6};
    const std::vector<int> greenAt[] = {{}, {}, {2, 3}, {}, {4}, {3, 2}};
    for (int tick = 0; tick <= 5; ++tick) {
        SCOPED_TRACE(tick);
        form.Clear();
        Tick();
        EXPECT_EQ(s.ReplayIndex, expectedIndex[tick]);
        std::vector<int> drawn;
        for (const DrawCall& c : form.Calls()) {
            if (c.op == DrawCall::Op::Draw && c.picture == Picture::Green) {
                EXPECT_EQ(c.y1, CellTop(1));
                drawn.push_back(c.x1 / kCellSize);
            }
        }
        // The last step reaches the orange figure's cell, where only the orange one shows.
        EXPECT_EQ(drawn, greenAt[tick]);
    }
    EXPECT_FALSE(timer.Enabled());
    EXPECT_TRUE(s.GameActive);  // two stars are still to be collected
    Tick(3);
    EXPECT_EQ(s.ReplayIndex, 6);
}

// The first step leaves the start cell where the orange figure still stands: it is drawn
// again at once and its cell marked again.
TEST_F(ReplayTest, FirstStepRedrawsTheOrangeFigureItLeaves) {
    InSecondLife({}, {1, 1, 0}, {{2, 1, 2}, {1, 1, 3}}, {1, 1});
    s.Cell(1, 1) = CellOccupied;
    EXPECT_TRUE(ReplayStep(game));
    EXPECT_EQ(RestoresOf(1, 1), 1);
    EXPECT_EQ(PicturesOn(Picture::Orange, 1, 1), 1);
    EXPECT_EQ(s.Cell(1, 1), CellOccupied);
    EXPECT_EQ(PicturesOn(Picture::Green, 2, 1), 1);
    EXPECT_FALSE(ReplayStep(game));  // the next entry is due at tick 3
}

TEST_F(ReplayTest, GreenFigurePushesBlocksAndAntiBlocksAndEntersWallsUntested) {
    InSecondLife({"", "", "..BA.", "...X"}, {2, 3, 0}, {{3, 3, 2}, {4, 3, 3}, {4, 4, 4}, {5, 4, 5}},
                 {9, 9});
    Tick();
    EXPECT_EQ(s.Cell(3, 3), CellOccupied);
    EXPECT_EQ(s.Cell(4, 3), CellEmpty);  // block and anti-block gone together
    Tick();
    Tick();
    EXPECT_EQ(s.Cell(4, 4), CellWall);  // entered without a test; emptied when left
    Tick();
    EXPECT_EQ(s.Cell(4, 4), CellEmpty);
    EXPECT_EQ(game.Failures, 0);
    EXPECT_EQ(s.ReplayIndex, 4);
    EXPECT_FALSE(timer.Enabled());
}

// A push the green figure cannot make fails the level, and the step goes on: the figure is
// drawn over the block, which keeps its code.
TEST_F(ReplayTest, FailedPushFailsTheLevelYetTheStepIsMade) {
    InSecondLife({"", "", "..BX"}, {2, 3, 0}, {{3, 3, 2}, {3, 2, 2}}, {9, 9});
    Tick();
    EXPECT_EQ(game.Failures, 1);
    EXPECT_FALSE(s.GameActive);
    EXPECT_EQ(s.ReplayIndex, 1);
    EXPECT_EQ(s.Cell(3, 3), CellBlock);
    EXPECT_EQ(PicturesOn(Picture::Green, 3, 3), 1);
    // The stopped clock ends the event's replay, although the next entry shares the tick.
    Tick();
    EXPECT_EQ(s.ReplayIndex, 1);
}

TEST_F(ReplayTest, TwoFailuresInOneStepDrawTwoFans) {
    // The green figure leaves the button while a block stands in the doorway, then fails to
    // push the anti-block in front of it.
    InSecondLife({"", "", "..bAX", "", "D"}, {3, 3, 0}, {{4, 3, 2}}, {9, 9});
    s.Cell(1, 5) = CellBlock;
    Tick();
    EXPECT_EQ(game.Failures, 2);
    EXPECT_EQ(Lines(), 100);
    EXPECT_EQ(s.ReplayIndex, 1);
    EXPECT_EQ(s.Cell(4, 3), CellAntiBlock);
    EXPECT_EQ(game.Successes, 0);
}

TEST_F(ReplayTest, DoorFollowsTheLatestButtonEventWithBothFiguresOnTheButton) {
    // Orange steps off first: the door closes, and the green figure's next step fails it,
    // although that step keeps the green figure on the button.
    InSecondLife({"", "", "..b", "", "D"}, {3, 3, 0}, {{3, 3, 2}}, {3, 3});
    ASSERT_TRUE(s.DoorOpen);
    Keys({kKeyDown});
    EXPECT_FALSE(s.DoorOpen);
    EXPECT_EQ(s.Cell(1, 5), CellDoor);
    Tick();
    EXPECT_EQ(game.Failures, 1);

    // Green steps off first: the orange figure is drawn again on the button and reopens it.
    InSecondLife({"", "", "..b", "", "D"}, {3, 3, 0}, {{4, 3, 2}}, {3, 3});
    game.Failures = 0;
    Tick();
    EXPECT_TRUE(s.DoorOpen);
    EXPECT_EQ(s.Cell(1, 5), CellEmpty);
    EXPECT_EQ(game.Failures, 0);
}

}  // namespace
