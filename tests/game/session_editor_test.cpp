// session_editor_test.cpp: the editor as the session runs it over the in-memory front end: the
// level being made painted through the board's pixels, its faults and the check's verdict in
// the strip, tried and watched as practice; and the player's own levels with their score file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level_pack.h"
#include "game/session.h"
#include "game/texts.h"
#include "platform/file_bytes.h"
#include "tests/support/memory_front_end.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ShippedScore() { return ReadFileBytes(WENDELOOP_SOURCE_DIR "/assets/score", 1 << 20); }

class SessionEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLanguage(Language::English);
        WriteBytes("score", ShippedScore());
        front_ = std::make_unique<MemoryFrontEnd>();
        session().Activate(nullptr);
        session().FinishStart();
    }
    void TearDown() override {
        PlayPack({});
        SetLanguage(Language::Dutch);
    }
    Session& session() { return front_->session; }
    const GameState& state() { return session().game().state; }
    // Paints a cell through the pixel at its middle, as a click on the board does.
    void Paint(int x, int y, char brush) {
        session().ChooseBrush(brush);
        session().PaintAt(CellLeft(x) + kCellSize / 2, CellTop(y) + kCellSize / 2);
    }
    // Walls in all but a corridor along the top row from the start, then paints `row` from
    // (1, 1) on.
    void Corridor(const std::string& row) {
        for (int x = 1; x <= kFieldWidth; ++x)
            for (int y = 1; y <= kFieldHeight; ++y) Paint(x, y, y == 1 ? '.' : 'X');
        for (int x = 1; x <= static_cast<int>(row.size()); ++x)
            Paint(x, 1, row[static_cast<std::size_t>(x - 1)]);
    }
    void Check() {
        session().CheckEditedLevel();
        front_->DeliverIdle(LevelEditor::kCheckSlices + 10);
    }

    TempWorkDir work_;
    std::unique_ptr<MemoryFrontEnd> front_;
};

TEST_F(SessionEditorTest, PaintsTheCellUnderThePointerAndTellsTheFaultsAsTheyCome) {
    session().OpenEditor();
    EXPECT_TRUE(session().Editing());
    EXPECT_EQ(session().List().Lines(), std::vector<std::string>{"1 : 999"});
    EXPECT_EQ(session().Outcome(), "the level has no star");

    Paint(5, 4, '*');
    EXPECT_EQ(session().Editor().CellAt(5, 4), '*');
    // The board shows the level as its start would build it.
    EXPECT_EQ(state().Board[5][4], CellStar);
    EXPECT_EQ(session().Outcome(), Tr(TextId::EditorReady));
    // The pixel's cell, not a neighbour: the cell's last pixel row and column.
    session().ChooseBrush('b');
    session().PaintAt(CellLeft(7) + kCellSize - 1, CellTop(2) + kCellSize - 1);
    EXPECT_EQ(session().Editor().CellAt(7, 2), 'b');
    EXPECT_EQ(session().Outcome(), "Column 7, row 2: a button, but the level has no door");
    // Its line starts nothing while the level has a fault.
    session().ClickLine(0);
    EXPECT_FALSE(state().GameActive);
    EXPECT_TRUE(session().Editing());

    // The ring and the start cell stay as they are.
    const Layout before = session().Editor().Level();
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {0, 3}, {kFieldWidth + 1, 3}, {4, 0}, {4, kFieldHeight + 1}, {kStartX, kStartY}})
        Paint(x, y, 'X');
    session().PaintAt(-5, 30);
    EXPECT_EQ(session().Editor().Level(), before);
    EXPECT_EQ(state().Board[kStartX][kStartY], CellEmpty);
    EXPECT_EQ(state().Board[0][3], CellWall);
    EXPECT_TRUE(front_->errors.empty());
}

TEST_F(SessionEditorTest, TriedLevelsArePracticeAndLeaveTheScoreFileAlone) {
    const std::string score = ReadBytes("score");
    session().OpenEditor();
    Paint(2, 1, '*');
    session().TryEditedLevel();
    EXPECT_FALSE(session().Editing());
    EXPECT_TRUE(state().GameActive);
    session().RunScript("tick 2\nright\nleft\ntick 10\n");
    EXPECT_TRUE(session().game().Ending.Solved);
    EXPECT_FALSE(session().game().Ending.NewBest);
    EXPECT_EQ(state().BestScores[1], 999);
    EXPECT_EQ(ReadBytes("score"), score);
    // Back in the editor, the level is as it was left.
    session().OpenEditor();
    EXPECT_EQ(session().Editor().CellAt(2, 1), '*');
    EXPECT_EQ(state().Board[2][1], CellStar);
}

TEST_F(SessionEditorTest, TheCheckSaysItsVerdictAndItsWayCanBeWatched) {
    struct Case {
        std::string row;
        std::string words;
    };
    const std::vector<Case> cases = {
        {"...*", "Solvable in 6 presses: that is its par."},
        {"..D*", Tr(TextId::CheckUnsolvable)},
    };
    for (const Case& c : cases) {
        session().OpenEditor();
        Corridor(c.row);
        Check();
        EXPECT_EQ(session().Outcome(), c.words) << c.row;
        EXPECT_FALSE(front_->idleAsked);
    }
    // The last change drops the verdict.
    Paint(3, 1, '.');
    EXPECT_EQ(session().Outcome(), Tr(TextId::EditorReady));
    Check();
    ASSERT_EQ(session().Editor().Checked(), LevelEditor::Verdict::Solved);
    const int par = *session().Editor().Par();
    EXPECT_EQ(ReadLevelLink(session().Editor().Link()).par, par);

    session().WatchEditedSolution();
    EXPECT_TRUE(session().Watching());
    for (int i = 0; i < 1000 && session().Watching(); ++i) {
        front_->DeliverIdle();
        front_->DeliverClock(1);
    }
    EXPECT_FALSE(session().Watching());
    EXPECT_TRUE(session().game().Ending.Solved);
    EXPECT_EQ(state().MoveCount, par);
    EXPECT_EQ(state().BestScores[1], 999);
}

TEST_F(SessionEditorTest, OwnLevelsKeepTheirBestsInTheirOwnScoreFile) {
    const std::string score = ReadBytes("score");
    LevelPack pack;
    Layout layout{};
    layout[1][0] = CellStar;
    pack.levels.push_back(PackLevel{"Near", 4, layout});
    pack.levels.push_back(PackLevel{"Also near", std::nullopt, layout});
    session().PlayOwnLevels(pack, "own.score");
    EXPECT_EQ(session().List().Lines(), (std::vector<std::string>{"1 : 999", "2 : 999"}));
    EXPECT_TRUE(front_->errors.empty());
    session().RunScript("select 2\ntick 2\nright\nleft\ntick 10\n");
    EXPECT_TRUE(session().game().Ending.NewBest);
    EXPECT_EQ(ReadBytes("own.score"), "1 : 999\r\n2 : 2\r\n");
    EXPECT_EQ(ReadBytes("score"), score);

    session().PlayTwentyLevels();
    EXPECT_EQ(session().List().Count(), kLevelCount);
    EXPECT_EQ(session().List().Item(0), "1 : 999");
    // Played again, the levels keep their bests.
    session().PlayOwnLevels(pack, "own.score");
    EXPECT_EQ(session().List().Item(1), "2 : 2");
}

}  // namespace
