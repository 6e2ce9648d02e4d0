// outcome_test.cpp: the failure and success fans and the keeping of best scores.
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "game/score_line.h"
#include "platform/exceptions.h"
#include "platform/text_file.h"
#include "tests/support/child_process.h"
#include "tests/support/game_fixture.h"

namespace {

// A level just solved: the orange figure home, the replay done, no star left.
class OutcomeTest : public GameTest {
  protected:
    void SetUp() override {
        StartOnField({});
        s.Phase = SecondLife;
        s.TrackLength = s.ReplayIndex = 3;
        s.StarsLeft = 0;
        s.MoveCount = 10;
        s.BestScores.fill(999);
        timer.SetEnabled(false);
    }

    // Checks that the lines since the last clear form a fan drawn from the generator as given.
    void ExpectFan(Random rng, int count) {
        std::vector<DrawCall> lines;
        for (const DrawCall& c : form.Calls()) {
            if (c.op == DrawCall::Op::Line) lines.push_back(c);
        }
        ASSERT_EQ(int(lines.size()), count);
        for (const DrawCall& line : lines) {
            const int r1 = rng(600);
            const int r2 = rng(850);
            EXPECT_EQ(line.x1, 60);
            EXPECT_EQ(line.y1, 60);
            EXPECT_EQ(line.x2, r2 + 50);
            EXPECT_EQ(line.y2, r1 + 50);
            EXPECT_EQ(line.penWidth, 3);
        }
        EXPECT_EQ(s.Rng.seed, rng.seed);
    }
};

TEST_F(OutcomeTest, FailureStopsTheLevelAndDrawsFiftyBlackLines) {
    timer.SetEnabled(true);
    const Random before = s.Rng;
    ShowFailure(game);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(s.GameActive);
    EXPECT_EQ(game.Failures, 1);
    ExpectFan(before, 50);
    EXPECT_EQ(Count(form, [](const DrawCall& c) { return c.penColor != clBlack; }), 0);
}

TEST_F(OutcomeTest, SuccessNeedsEveryConditionAtOnce) {
    const std::function<void(GameState&)> spoilers[] = {
        [](GameState& g) { g.OrangeX = 2; },       [](GameState& g) { g.OrangeY = 2; },
        [](GameState& g) { g.Phase = FirstLife; }, [](GameState& g) { g.ReplayIndex = 2; },
        [](GameState& g) { g.StarsLeft = 1; },
    };
    for (size_t i = 0; i < std::size(spoilers); ++i) {
        SCOPED_TRACE(i);
        GameState saved = s;
        spoilers[i](s);
        CheckSuccess(game);
        EXPECT_TRUE(s.GameActive);
        EXPECT_EQ(Lines(), 0);
        s = saved;
    }
    CheckSuccess(game);
    EXPECT_FALSE(s.GameActive);
    EXPECT_EQ(game.Successes, 1);
}

TEST_F(OutcomeTest, SuccessFanTakesTheColourOfItsLevel) {
    const std::pair<int, Color> cases[] = {{1, clWhite},  {2, clLime},  {3, clRed},  {4, clAqua},
                                           {5, clYellow}, {6, clWhite}, {19, clAqua}};
    for (auto [level, colour] : cases) {
        SCOPED_TRACE(level);
        s.Level = level;
        s.GameActive = true;
        form.Clear();
        const Random before = s.Rng;
        CheckSuccess(game);
        ExpectFan(before, 100);
        // A named copy: clang 14 cannot capture a structured binding.
        const Color expected = colour;
        EXPECT_EQ(Count(form, [&](const DrawCall& c) { return c.penColor != expected; }), 0);
    }
}

TEST_F(OutcomeTest, LastLevelsFanRunsThroughFiveColours) {
    s.Level = 20;
    CheckSuccess(game);
    const Color order[] = {clWhite, clBlue, clRed, clGreen, clYellow};
    int i = 0;
    for (const DrawCall& c : form.Calls()) {
        if (c.op == DrawCall::Op::Line) {
            EXPECT_EQ(c.penColor, order[i % 5]) << "line " << i;
            ++i;
        }
    }
    EXPECT_EQ(i, 100);
}

TEST_F(OutcomeTest, LowerScoreReplacesTheBestAndSavesTheList) {
    TempWorkDir dir;
    list.SetSavingEnabled(true);
    s.Level = 3;
    s.MoveCount = 57;
    CheckSuccess(game);
    EXPECT_EQ(s.BestScores[3], 57);
    EXPECT_EQ(list.Item(2), "3 : 57");
    const std::string text = dir.Read("score");
    EXPECT_NE(text.find("2 : 999\r\n3 : 57\r\n4 : 999\r\n"), std::string::npos);
}

TEST_F(OutcomeTest, ScoreThatDoesNotBeatTheBestChangesNothing) {
    for (auto [best, score] : {std::pair{10, 10}, std::pair{0, 1}, std::pair{5, 9}}) {
        SCOPED_TRACE(best);
        s.GameActive = true;
        s.BestScores[1] = best;
        s.MoveCount = score;
        const int successes = game.Successes;
        CheckSuccess(game);
        EXPECT_EQ(game.Successes, successes + 1);
        EXPECT_EQ(s.BestScores[1], best);
        EXPECT_EQ(list.Item(0), "1 : 999");
        EXPECT_EQ(list.Saves(), 0);
    }
}

// The list and the best score already hold the new best when the file cannot be written.
TEST_F(OutcomeTest, UnwritableScoreFileLeavesTheNewBestInTheList) {
    TempWorkDir dir;
    std::filesystem::create_directory(dir.Path() / "score");
    list.SetSavingEnabled(true);
    EXPECT_THROW(CheckSuccess(game), EFCreateError);
    EXPECT_EQ(s.BestScores[1], 10);
    EXPECT_EQ(list.Item(0), "1 : 10");
    EXPECT_EQ(game.Successes, 1);
}

// One game over in-memory controls that reads the score file of the current folder at its start
// and saves to it, as the window does.
struct SavingGame {
    SavingGame() : game(Ui{form, achter, label, list, memo, timer}) { FormActivate(game, nullptr); }
    // Solves a level in `moves` key presses: the state as the replay's last step leaves it.
    void Solve(int level, int moves) {
        GameState& s = game.state;
        list.Select(level - 1);
        s.Level = level;
        s.GameActive = true;
        s.OrangeX = s.OrangeY = 1;
        s.Phase = SecondLife;
        s.TrackLength = s.ReplayIndex = 3;
        s.StarsLeft = 0;
        s.MoveCount = moves;
        CheckSuccess(game);
    }

    RecordingCanvas form;
    RecordingCanvas achter;
    MemoryLabel label;
    MemoryListBox list;
    MemoryMemo memo;
    MemoryTimer timer;
    Game game;
};

// Twenty lines "N : 999", with the given lines replaced, each ended as given.
std::string ScoreText(std::initializer_list<std::pair<int, std::string>> changed = {},
                      const std::string& end = "\r\n") {
    std::vector<std::string> lines;
    for (int level = 1; level <= kLevelCount; ++level) lines.push_back(ScoreLine(level, 999));
    for (const auto& [level, line] : changed) lines[static_cast<size_t>(level - 1)] = line;
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// Two games started from one score file in a folder of their own, as two windows of the game
// started by one player.
class TwoGamesTest : public ::testing::Test {
  protected:
    TwoGamesTest() { std::ofstream("score", std::ios::binary) << ScoreText(); }

    TempWorkDir dir_;
};

// The second save starts from the file as the first one left it: level 1 must not fall back to
// the 999 that the second game read at its start.
TEST_F(TwoGamesTest, LaterSaveKeepsTheOtherGamesBestAndShowsIt) {
    SavingGame a;
    SavingGame b;
    a.Solve(1, 124);
    b.Solve(4, 28);
    EXPECT_EQ(dir_.Read("score"), ScoreText({{1, "1 : 124"}, {4, "4 : 28"}}));
    EXPECT_EQ(b.list.Item(0), "1 : 124");
    EXPECT_EQ(b.list.ItemIndex(), 3);
    EXPECT_EQ(b.game.state.BestScores[1], 124);
    EXPECT_EQ(b.game.state.BestScores[4], 28);
    // The second game now compares with the best it shows: 130 is no new best for level 1.
    b.Solve(1, 130);
    EXPECT_EQ(b.list.Saves(), 1);
    EXPECT_EQ(b.game.state.BestScores[1], 124);
}

TEST_F(TwoGamesTest, SaveBeatenMeanwhileByTheOtherGameKeepsTheBetterBest) {
    SavingGame a;
    SavingGame b;
    a.Solve(1, 124);
    b.Solve(1, 130);
    EXPECT_EQ(dir_.Read("score"), ScoreText({{1, "1 : 124"}}));
    EXPECT_EQ(b.list.Item(0), "1 : 124");
    EXPECT_EQ(b.game.state.BestScores[1], 124);
}

// Alone, a game writes its own list: every line as read, the new best in its place, each line
// ended by CR LF.
TEST_F(TwoGamesTest, AloneTheSaveWritesTheListByteForByte) {
    std::ofstream("score", std::ios::binary)
        << ScoreText({{7, "7 :   70"}}, "\n") + "beyond the levels\n";
    SavingGame a;
    a.Solve(3, 57);
    EXPECT_EQ(dir_.Read("score"),
              ScoreText({{3, "3 : 57"}, {7, "7 :   70"}}) + "beyond the levels\r\n");
    EXPECT_EQ(a.list.Count(), 21);
}

// Another program holds the file's lock for longer than a save waits: the save fails as an
// unwritable file does, the new best stays in the list, and the file is untouched.
TEST_F(TwoGamesTest, LockHeldPastTheWaitFailsTheSaveAndKeepsTheNewBestInTheList) {
    SavingGame a;
    const pid_t holder = HoldLock("score", [] { pause(); });
    ASSERT_GT(holder, 0);
    try {
        a.Solve(1, 124);
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
        const std::string full = (std::filesystem::current_path() / "score").string();
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + full + "\". File is locked by another program");
    }
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(dir_.Read("score"), ScoreText());
    EXPECT_EQ(a.list.Item(0), "1 : 124");
    EXPECT_EQ(a.game.state.BestScores[1], 124);
    EXPECT_EQ(a.game.Successes, 1);
}

// Fails a game's save of `level` in `moves` presses while another program holds the file's lock.
void SolveWhileLocked(SavingGame& game, int level, int moves) {
    const pid_t holder = HoldLock("score", [] { pause(); });
    ASSERT_GT(holder, 0);
    EXPECT_THROW(game.Solve(level, moves), EFCreateError);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
}

// A best whose save failed lives in the list only; the next save of another level must write it
// too, and must not let the list fall back to the file's worse line.
TEST_F(TwoGamesTest, BestOfAFailedSaveIsWrittenByTheNextSave) {
    SavingGame a;
    SolveWhileLocked(a, 1, 124);
    a.Solve(4, 28);
    EXPECT_EQ(dir_.Read("score"), ScoreText({{1, "1 : 124"}, {4, "4 : 28"}}));
    EXPECT_EQ(a.list.Item(0), "1 : 124");
    EXPECT_EQ(a.list.Item(3), "4 : 28");
    EXPECT_EQ(a.game.state.BestScores[1], 124);
}

// Meanwhile another game saved a worse best of that level and a best of its own: each level
// keeps the better of the file's best and the list's.
TEST_F(TwoGamesTest, FailedBestAndTheOtherGamesBestsMergeLevelByLevel) {
    SavingGame a;
    SavingGame b;
    SolveWhileLocked(a, 1, 124);
    b.Solve(1, 130);
    b.Solve(2, 100);
    a.Solve(4, 28);
    const std::string merged = ScoreText({{1, "1 : 124"}, {2, "2 : 100"}, {4, "4 : 28"}});
    EXPECT_EQ(dir_.Read("score"), merged);
    EXPECT_EQ(a.list.Lines(), SplitLines(merged));
    EXPECT_EQ(a.game.state.BestScores[1], 124);
    EXPECT_EQ(a.game.state.BestScores[2], 100);
    EXPECT_EQ(a.game.state.BestScores[4], 28);
    // The other game takes the better best at its next save.
    b.Solve(5, 70);
    EXPECT_EQ(b.list.Item(0), "1 : 124");
    EXPECT_EQ(b.game.state.BestScores[1], 124);
}

}  // namespace
