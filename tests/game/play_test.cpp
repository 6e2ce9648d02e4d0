// play_test.cpp: whole levels played through the handlers, to success and to failure.
#include <filesystem>
#include <random>

#include "tests/support/game_fixture.h"

namespace {

struct KeyRun {
    int key;
    int count;
};

class PlayTest : public GameTest {
  protected:
    void SetUp() override {
        s.BestScores.fill(999);
        list.SetSavingEnabled(true);
    }
    // Presses each key of a route, with a clock event after every press when `paced`.
    void Walk(std::initializer_list<KeyRun> route, bool paced) {
        for (KeyRun run : route) {
            for (int i = 0; i < run.count; ++i) {
                FormKeyDown(game, run.key);
                if (paced) Tick();
            }
        }
    }
    // Level 1's two stars lie in two parts of the field joined only by the start cell, so
    // each life can fetch one of them. The first life fetches the far right one.
    void FirstLifeOfLevelOne() {
        StartLevel(1);
        Walk({{kKeyRight, 20}, {kKeyDown, 14}, {kKeyUp, 14}, {kKeyLeft, 20}}, true);
        ASSERT_EQ(s.Phase, SecondLife);
        ASSERT_EQ(s.TrackLength, 68);
        Tick(kFirstKeyTick);  // the second life's board
        ASSERT_EQ(s.StarsLeft, 2);
    }
    void OrangeFetchesTheInnerStar() {
        Walk({{kKeyDown, 14},
              {kKeyRight, 2},
              {kKeyUp, 12},
              {kKeyDown, 12},
              {kKeyLeft, 2},
              {kKeyUp, 14}},
             false);
    }
};

TEST_F(PlayTest, LevelOneSolvedByTheReplaysLastStepKeepsTheNewBest) {
    TempWorkDir dir;
    FirstLifeOfLevelOne();
    OrangeFetchesTheInnerStar();  // home long before the green figure
    EXPECT_TRUE(s.GameActive);
    EXPECT_EQ(s.StarsLeft, 1);
    int events = 0;
    while (timer.Enabled() && events++ < 100) Tick();
    EXPECT_EQ(s.ReplayIndex, 68);
    EXPECT_EQ(s.StarsLeft, 0);
    EXPECT_EQ(game.Successes, 1);
    EXPECT_EQ(game.Failures, 0);
    EXPECT_FALSE(s.GameActive);
    EXPECT_EQ(s.MoveCount, 124);
    EXPECT_EQ(label.Caption(), "124");
    EXPECT_EQ(s.BestScores[1], 124);
    EXPECT_EQ(list.Item(0), "1 : 124");
    EXPECT_EQ(dir.Read("score").substr(0, 18), "1 : 124\r\n2 : 999\r\n");
    // Keys after the end are not counted.
    Walk({{kKeyDown, 1}}, false);
    EXPECT_EQ(s.MoveCount, 124);
}

TEST_F(PlayTest, LevelOneSolvedByALaterKeyPressWithAnEqualScoreKeepsTheOldBest) {
    TempWorkDir dir;
    s.BestScores[1] = 124;
    FirstLifeOfLevelOne();
    int events = 0;
    while (timer.Enabled() && events++ < 100) Tick();
    ASSERT_EQ(s.ReplayIndex, 68);
    EXPECT_TRUE(s.GameActive);  // the replay is done, the inner star is not
    OrangeFetchesTheInnerStar();
    EXPECT_EQ(game.Successes, 1);
    EXPECT_FALSE(s.GameActive);
    EXPECT_EQ(s.MoveCount, 124);
    EXPECT_EQ(list.Item(0), "1 : 999");
    EXPECT_EQ(list.Saves(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "score"));
}

// The first life holds the button; in the second the orange figure waits in the doorway when
// the green figure steps off it, and the door closes on it.
TEST_F(PlayTest, LevelTwoFailsWhenTheDoorClosesOnTheOrangeFigure) {
    StartLevel(2);
    Walk({{kKeyDown, 14}}, false);
    ASSERT_EQ(s.Cell(1, 15), CellButton);
    ASSERT_TRUE(s.DoorOpen);
    Tick(30);
    Walk({{kKeyUp, 14}}, false);
    ASSERT_EQ(s.Phase, SecondLife);
    Tick(3);  // build, then the green figure's first fourteen steps onto the button
    ASSERT_EQ(s.ReplayIndex, 14);
    ASSERT_TRUE(s.DoorOpen);
    Walk({{kKeyDown, 7}, {kKeyRight, 9}}, false);
    ASSERT_EQ(std::pair(s.OrangeX, s.OrangeY), std::pair(10, 8));  // in the doorway
    Tick(30);
    EXPECT_EQ(game.Failures, 1);
    EXPECT_FALSE(s.GameActive);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(s.ReplayIndex, 15);
    EXPECT_EQ(s.Cell(10, 8), CellOccupied);
    EXPECT_EQ(game.Successes, 0);
}

// Random keys, ticks and level starts from a fixed seed must never take a figure off the
// field, make the star count negative or run the replay past its track. A level start
// leaves ReplayIndex as it was, so it is checked in the second life only.
TEST_F(PlayTest, RandomPlayKeepsTheInvariantsOnEveryLevel) {
    list.SetSavingEnabled(false);
    form.SetRecording(false);
    achter.SetRecording(false);
    const unsigned seed = 20240601;
    SCOPED_TRACE("Random seed = " + std::to_string(seed));
    std::mt19937 rng(seed);
    const int keys[] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown, 'A', 16};
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        list.Select(level - 1);
        ListBox1Click(game);
        for (int action = 0; action < 3000; ++action) {
            const unsigned roll = rng() % 100;
            if (roll < 55) {
                FormKeyDown(game, keys[rng() % 6]);
            } else if (roll < 99) {
                if (timer.Enabled()) Tick();
            } else if (list.Enabled()) {
                ListBox1Click(game);
            }
            ASSERT_GE(s.OrangeX, 1);
            ASSERT_LE(s.OrangeX, 21);
            ASSERT_GE(s.OrangeY, 1);
            ASSERT_LE(s.OrangeY, 15);
            ASSERT_GE(s.StarsLeft, 0);
            if (s.Phase == SecondLife) {
                ASSERT_LE(s.ReplayIndex, s.TrackLength);
            }
            ASSERT_EQ(s.TrackX.size(), static_cast<size_t>(s.TrackLength) + 1);
        }
    }
}

}  // namespace
