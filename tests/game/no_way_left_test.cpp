// no_way_left_test.cpp: the search for a way to solve a level after its replay, on positions
// from real play.
#include "game/no_way_left.h"

#include <climits>
#include <filesystem>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

#include "platform/key_codes.h"
#include "tests/support/game_fixture.h"

namespace {

using Verdict = NoWayLeftSearch::Verdict;

const char* NameOf(Verdict v) {
    switch (v) {
        case Verdict::Searching:
            return "Searching";
        case Verdict::WayLeft:
            return "WayLeft";
        case Verdict::NoWayLeft:
            return "NoWayLeft";
        case Verdict::GaveUp:
            return "GaveUp";
        case Verdict::NotApplicable:
            return "NotApplicable";
    }
    return "?";
}

}  // namespace

// Shows a verdict by its name in failure messages.
void PrintTo(Verdict v, std::ostream* os) { *os << NameOf(v); }

namespace {

// Runs a search to its end in one go.
Verdict Finish(NoWayLeftSearch& search, const GameState& state) {
    search.Start(state);
    return search.Step(INT_MAX);
}

Verdict Search(const GameState& state, int cap = NoWayLeftSearch::kDefaultStateCap) {
    NoWayLeftSearch search(cap);
    return Finish(search, state);
}

class NoWayLeftTest : public GameTest {};

// Level 1's par solution: the first life fetches the star in the walled room; in the second
// the orange figure has made one step when the replay ends, and the far corner's star waits.
constexpr const char* kLevelOneReplayDone = "D14 R2 U12 D12 L2 U14 t2 R t1";
// Level 2: the green figure held the button and walked home; the door is shut on four stars.
constexpr const char* kLevelTwoDoorShut = "D14 t1 U14 T";
// Level 4: the green figure pushed the row left while the orange figure waited at its left
// end, on (1, 3); the star under the row's middle is left.
constexpr const char* kLevelFourWaiting = "R D R4 D L D U U L3 U L t2 R D D L T";

// A position reached by real play, and what the search must say of it.
struct Position {
    const char* name;
    int level;
    std::string keys;
    Verdict verdict;
    int cap = NoWayLeftSearch::kDefaultStateCap;
};

void PrintTo(const Position& p, std::ostream* os) { *os << p.name; }

class PositionTest : public NoWayLeftTest, public ::testing::WithParamInterface<Position> {
  protected:
    void SetUp() override { PlayTokens(GetParam().level, GetParam().keys); }
};

TEST_P(PositionTest, SearchFindsWhetherAWayIsLeft) {
    ASSERT_TRUE(NoWayLeftSearch::Applies(s));
    EXPECT_EQ(Search(s, GetParam().cap), GetParam().verdict);
}

// The front end runs the search a slice at a time; where the slices end must not matter, and
// a finished search stays finished.
TEST_P(PositionTest, SlicesOfAnySizeMakeTheSameSearch) {
    NoWayLeftSearch whole(GetParam().cap);
    const Verdict expected = Finish(whole, s);
    for (int budget : {1, 7, 1000}) {
        SCOPED_TRACE("slices of " + std::to_string(budget));
        NoWayLeftSearch sliced(GetParam().cap);
        Verdict v = sliced.Start(s);
        int slices = 0;
        while (v == Verdict::Searching && slices++ < 1000000) {
            const int before = sliced.StatesExpanded();
            v = sliced.Step(budget);
            ASSERT_LE(sliced.StatesExpanded() - before, budget);
        }
        EXPECT_EQ(v, expected);
        EXPECT_EQ(sliced.StatesFound(), whole.StatesFound());
        EXPECT_EQ(sliced.StatesExpanded(), whole.StatesExpanded());
        EXPECT_EQ(sliced.Step(budget), expected);
        EXPECT_EQ(sliced.Current(), expected);
        EXPECT_EQ(sliced.StatesExpanded(), whole.StatesExpanded());
    }
}

INSTANTIATE_TEST_SUITE_P(
    RealPlay, PositionTest,
    ::testing::Values(
        Position{"LevelOneFarStarStillToFetch", 1, kLevelOneReplayDone, Verdict::WayLeft},
        Position{"LevelOneFarStarWithTooSmallACap", 1, kLevelOneReplayDone, Verdict::GaveUp, 100},
        Position{"LevelTwoStarsBehindTheShutDoor", 2, kLevelTwoDoorShut, Verdict::NoWayLeft},
        // Both lives fetched the left star by pushing the row right, into the corner; the
        // right star lies under a block that nothing can move again.
        Position{"LevelFourRowInTheCorner", 4, "R D D R D U U L U L T", Verdict::NoWayLeft},
        // From (1, 3) the row must be pushed right twice to free the star; pushing it back left
        // instead shuts (1, 3) off for good.
        Position{"LevelFourRowToPushRight", 4, kLevelFourWaiting, Verdict::WayLeft},
        Position{"LevelFourRowPushedRightOnce", 4, std::string(kLevelFourWaiting) + " R",
                 Verdict::WayLeft},
        Position{"LevelFourRowPushedBackLeft", 4, std::string(kLevelFourWaiting) + " R U R4 D L",
                 Verdict::NoWayLeft},
        // The way to the star passes a block stuck in the corner.
        Position{"LevelFourRowPushedIntoTheCornerOnTheWay", 4,
                 std::string(kLevelFourWaiting) + " R2", Verdict::WayLeft},
        // Alone, the orange figure can free only one of the two stars under the row.
        Position{"LevelFourAlone", 4, "U T", Verdict::NoWayLeft},
        // Level 6's par solution when its replay ends: the column must go back down.
        Position{"LevelSixParSolution", 6, "R2 t1 D U L2 t2 R2 D t1 R D3 L U L2 R3 t1",
                 Verdict::WayLeft}),
    [](const ::testing::TestParamInfo<Position>& info) { return std::string(info.param.name); });

// A block pushed onto the start cell, into its corner of walls, can never leave it: the search
// says so at once, without expanding a position, whatever its cap.
TEST_F(NoWayLeftTest, BlockOnTheStartCellSettlesTheVerdictAtTheStart) {
    PlayTokens(18, "U T R2 D2 L2");
    NoWayLeftSearch search(1);
    EXPECT_EQ(search.Start(s), Verdict::Searching);
    Keys({kKeyUp});
    ASSERT_EQ(s.Cell(1, 1), CellBlock);
    EXPECT_EQ(search.Start(s), Verdict::NoWayLeft);
    EXPECT_EQ(search.StatesExpanded(), 0);
    EXPECT_EQ(search.Step(), Verdict::NoWayLeft);
}

// The cap counts positions kept, the start included: a search that needs exactly the cap ends,
// one that needs one more gives up.
TEST_F(NoWayLeftTest, CapCountsThePositionsKept) {
    PlayTokens(2, kLevelTwoDoorShut);
    NoWayLeftSearch full;
    ASSERT_EQ(Finish(full, s), Verdict::NoWayLeft);
    const int needed = full.StatesFound();
    NoWayLeftSearch exact(needed);
    EXPECT_EQ(Finish(exact, s), Verdict::NoWayLeft);
    NoWayLeftSearch shortOfOne(needed - 1);
    EXPECT_EQ(Finish(shortOfOne, s), Verdict::GaveUp);
    EXPECT_EQ(shortOfOne.StatesFound(), needed - 1);
}

// A position whose replay is still to end, or whose level is over, asks nothing.
struct Idle {
    const char* name;
    int level;
    const char* keys;
    int failures = 0;
    int successes = 0;
};

class NotApplicableTest : public NoWayLeftTest, public ::testing::WithParamInterface<Idle> {};

TEST_P(NotApplicableTest, StartSaysNotApplicable) {
    if (GetParam().level > 0) PlayTokens(GetParam().level, GetParam().keys);
    ASSERT_EQ(game.Failures, GetParam().failures);
    ASSERT_EQ(game.Successes, GetParam().successes);
    ASSERT_FALSE(NoWayLeftSearch::Applies(s));
    NoWayLeftSearch search;
    EXPECT_EQ(search.Start(s), Verdict::NotApplicable);
    EXPECT_EQ(search.Step(), Verdict::NotApplicable);
    EXPECT_EQ(search.StatesFound(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, NotApplicableTest,
    ::testing::Values(Idle{"BeforeAnyLevel", 0, ""}, Idle{"FirstLife", 1, "R D"},
                      Idle{"ReplayStillToCome", 1, "D14 R2 U12 D12 L2 U14 t2 R"},
                      Idle{"ReplayHalfway", 2, "D14 t1 U14 t3"},
                      // The green figure steps off the button while the orange one stands in
                      // the doorway: the door closes on it.
                      Idle{"AfterAFailure", 2, "D14 t30 U14 t3 D7 R9 T", 1, 0},
                      Idle{"AfterASuccess", 1, "D14 R2 U12 D12 L2 U14 t2 R t1 R19 D14 U14 L20", 0,
                           1}),
    [](const ::testing::TestParamInfo<Idle>& info) { return std::string(info.param.name); });

// Every field of a game state, one by one.
void ExpectSameState(const GameState& a, const GameState& b) {
    EXPECT_EQ(a.Board, b.Board);
    EXPECT_EQ(a.Level, b.Level);
    EXPECT_EQ(a.CellSize, b.CellSize);
    EXPECT_EQ(a.OrangeX, b.OrangeX);
    EXPECT_EQ(a.OrangeY, b.OrangeY);
    EXPECT_EQ(a.Direction, b.Direction);
    EXPECT_EQ(a.DoorX, b.DoorX);
    EXPECT_EQ(a.DoorY, b.DoorY);
    EXPECT_EQ(a.DoorOpen, b.DoorOpen);
    EXPECT_EQ(a.Phase, b.Phase);
    EXPECT_EQ(a.TickCount, b.TickCount);
    EXPECT_EQ(a.TrackLength, b.TrackLength);
    EXPECT_EQ(a.ReplayIndex, b.ReplayIndex);
    EXPECT_EQ(a.StarsLeft, b.StarsLeft);
    EXPECT_EQ(a.MoveCount, b.MoveCount);
    EXPECT_EQ(a.GameActive, b.GameActive);
    EXPECT_EQ(a.BestScores, b.BestScores);
    EXPECT_EQ(a.TrackX, b.TrackX);
    EXPECT_EQ(a.TrackY, b.TrackY);
    EXPECT_EQ(a.TrackTick, b.TrackTick);
    EXPECT_EQ(a.Rng.seed, b.Rng.seed);
}

// The search reaches a solved position, whose success test keeps a new best score; that must
// happen on its own copies only: nothing drawn, no caption, no list line, no score file.
TEST_F(NoWayLeftTest, SearchLeavesTheLiveGameAndItsControlsAlone) {
    TempWorkDir dir;
    s.BestScores.fill(999);
    list.SetSavingEnabled(true);
    PlayTokens(1, kLevelOneReplayDone);
    const GameState before = s;
    const std::string caption = label.Caption();
    const std::vector<std::string> lines = list.Lines();
    const bool ticking = timer.Enabled();
    form.Clear();
    achter.Clear();

    ASSERT_EQ(Search(s), Verdict::WayLeft);

    ExpectSameState(s, before);
    EXPECT_TRUE(form.Calls().empty());
    EXPECT_TRUE(achter.Calls().empty());
    EXPECT_EQ(label.Caption(), caption);
    EXPECT_EQ(list.Lines(), lines);
    EXPECT_EQ(list.Saves(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "score"));
    EXPECT_EQ(timer.Enabled(), ticking);
    EXPECT_EQ(game.Successes, 0);
    EXPECT_EQ(game.Failures, 0);
}

// Play goes on between slices; the search answers for the position it started from.
TEST_F(NoWayLeftTest, SearchAnswersForThePositionItStartedFrom) {
    PlayTokens(4, kLevelFourWaiting);
    NoWayLeftSearch search;
    search.Start(s);
    search.Step(3);
    Keys({kKeyRight, kKeyUp, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyDown,
          kKeyLeft});  // the row back left
    ASSERT_EQ(Search(s), Verdict::NoWayLeft);
    EXPECT_EQ(search.Step(INT_MAX), Verdict::WayLeft);
}

// A way is left exactly when one key press solves the level or leads to a position with a way
// left. Random walks from positions that can still be won or lost check each verdict against
// the verdicts one press later. One search is started again and again, so a restart must
// forget the last search entirely.
TEST_F(NoWayLeftTest, VerdictAgreesWithTheVerdictsOneKeyLater) {
    const unsigned seed = 20260417;
    SCOPED_TRACE("Random seed = " + std::to_string(seed));
    std::mt19937 rng(seed);
    NoWayLeftSearch search;
    struct Walk {
        int level;
        std::string keys;
    };
    const Walk walks[] = {{6, "R2 t1 D U L2 t2 R2 D t1 R D3 L U L2 R3 t1"}, {4, kLevelFourWaiting}};
    int ways = 0;
    int noWays = 0;
    for (const Walk& walk : walks) {
        SCOPED_TRACE("level " + std::to_string(walk.level));
        PlayTokens(walk.level, walk.keys);
        form.SetRecording(false);
        const GameState start = s;
        for (int run = 0; run < 6; ++run) {
            s = start;
            for (int press = 0; press < 12 && s.GameActive; ++press) {
                const Verdict here = Finish(search, s);
                ASSERT_NE(here, Verdict::GaveUp);
                bool anyWay = false;
                const GameState position = s;
                for (int key : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown}) {
                    const int successes = game.Successes;
                    FormKeyDown(game, key);
                    anyWay = anyWay || game.Successes > successes ||
                             (s.GameActive && Finish(search, s) == Verdict::WayLeft);
                    game.Successes = successes;
                    s = position;
                }
                ASSERT_EQ(here, anyWay ? Verdict::WayLeft : Verdict::NoWayLeft)
                    << "after " << press << " random presses of run " << run;
                ++(anyWay ? ways : noWays);
                FormKeyDown(game, kKeyLeft + static_cast<int>(rng() % 4));
            }
        }
    }
    // Both verdicts must have been put to the test.
    EXPECT_GT(ways, 0);
    EXPECT_GT(noWays, 0);
}

}  // namespace
