// builder_test.cpp: building a level's board and painting it on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/geometry.h"
#include "game/rules.h"
#include "platform/memory/memory_controls.h"
#include "platform/memory/recording_canvas.h"
#include "tests/support/level_summary.h"

namespace {

using Op = DrawCall::Op;

// A list view that notes what had happened on the board and the window when the list was
// enabled.
class SpyListView : public MemoryListView {
  public:
    explicit SpyListView(const RecordingCanvas& form) : form_(form) {}
    void ShowEnabled(bool enabled) override {
        MemoryListView::ShowEnabled(enabled);
        callsWhenEnabled = form_.Calls().size();
        if (state) boardWhenEnabled = state->Board;
    }

    const GameState* state = nullptr;
    std::size_t callsWhenEnabled = 0;
    decltype(GameState::Board) boardWhenEnabled{};

  private:
    const RecordingCanvas& form_;
};

class BuildLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The window surface's brush is solid in the window's colour, as the real window has it.
        form_.SetBrushSolid(clBtnFace);
        list_.SetEnabled(false);
        spy_.state = &state_;
    }
    void Build(int level) {
        game_.state.Level = level;
        form_.Clear();
        BuildLevel(game_);
    }
    std::vector<DrawCall> CallsOf(Op op) const {
        std::vector<DrawCall> out;
        for (const DrawCall& c : form_.Calls()) {
            if (c.op == op) out.push_back(c);
        }
        return out;
    }
    bool HasLine(int x1, int y1, int x2, int y2) const {
        const auto lines = CallsOf(Op::Line);
        return std::any_of(lines.begin(), lines.end(), [&](const DrawCall& c) {
            return c.x1 == x1 && c.y1 == y1 && c.x2 == x2 && c.y2 == y2;
        });
    }

    RecordingCanvas form_;
    RecordingCanvas achter_;
    MemoryLabel label_;
    SpyListView spy_{form_};
    ListBox list_{&spy_};
    MemoryMemo memo_;
    MemoryTimer timer_;
    Game game_{Ui{form_, achter_, label_, list_, memo_, timer_}};
    GameState& state_ = game_.state;
};

void ExpectRingIntact(const GameState& s) {
    for (int x = 0; x < kBoardWidth; ++x) {
        EXPECT_EQ(s.Board[x][0], CellWall) << x;
        EXPECT_EQ(s.Board[x][kBoardHeight - 1], CellWall) << x;
    }
    for (int y = 0; y < kBoardHeight; ++y) {
        EXPECT_EQ(s.Board[0][y], CellWall) << y;
        EXPECT_EQ(s.Board[kBoardWidth - 1][y], CellWall) << y;
    }
}

class BuildEveryLevelTest : public BuildLevelTest,
                            public ::testing::WithParamInterface<LevelSummary> {};

// The built board is exactly the layout inside an intact ring, whatever the board held before.
TEST_P(BuildEveryLevelTest, PutsTheLayoutInsideTheRingAndCountsItsStars) {
    const LevelSummary& want = GetParam();
    for (auto& column : state_.Board) column.fill(CellOccupied);
    state_.StarsLeft = 99;
    state_.DoorX = state_.DoorY = -1;
    Build(want.level);

    ExpectRingIntact(state_);
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) {
            ASSERT_EQ(state_.Board[x][y], LevelLayouts(want.level, x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(state_.StarsLeft, want.stars);
    const auto door = want.hasDoor ? want.door : std::make_pair(-1, -1);
    EXPECT_EQ(std::make_pair(state_.DoorX, state_.DoorY), door);
}

// Each field cell that is not floor gets one picture, at its own place, in x-major order; walls
// take their faces from the generator: one draw, and a second when the first is 0.
TEST_P(BuildEveryLevelTest, DrawsOnePicturePerCellAndDrawsWallFacesFromTheGenerator) {
    const int level = GetParam().level;
    state_.Rng.seed = 12345u + level;
    Random expected = state_.Rng;
    Build(level);

    const auto pictures = CallsOf(Op::Draw);
    std::size_t i = 0;
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) {
            const std::int32_t code = LevelLayouts(level, x, y);
            if (code == CellEmpty) continue;
            ASSERT_LT(i, pictures.size());
            const DrawCall& c = pictures[i++];
            EXPECT_EQ(c.x1, CellLeft(x));
            EXPECT_EQ(c.y1, CellTop(y));
            Picture want = Picture::Wall;
            switch (code) {
                case CellWall:
                    if (expected(3) == 0) want = expected(9) == 0 ? Picture::Wall3 : Picture::Wall2;
                    break;
                case CellStar:
                    want = Picture::Star;
                    break;
                case CellDoor:
                    want = Picture::Door;
                    break;
                case CellButton:
                    want = Picture::Button;
                    break;
                case CellBlock:
                    want = Picture::Block;
                    break;
                case CellAntiBlock:
                    want = Picture::AntiBlock;
                    break;
            }
            EXPECT_EQ(c.picture, want) << "cell " << x << ", " << y;
        }
    }
    EXPECT_EQ(i, pictures.size());
    EXPECT_EQ(state_.Rng.seed, expected.seed);
}

// Works back from each line to the wall it lies in and the cell it faces, so that a line in
// the wrong cell, on the wrong side or of the wrong length shows up.
TEST_P(BuildEveryLevelTest, OutlinesExactlyTheWallSidesThatFaceNonWalls) {
    Build(GetParam().level);
    const auto wall = [&](int x, int y) { return state_.Cell(x, y) == CellWall; };
    std::set<std::vector<int>> seen;
    for (const DrawCall& c : CallsOf(Op::Line)) {
        EXPECT_EQ(c.penWidth, 4);
        EXPECT_EQ(c.penColor, RGB(80, 10, 0));
        EXPECT_TRUE(seen.insert({c.x1, c.y1, c.x2, c.y2}).second) << "drawn twice";
        const bool vertical = c.x1 == c.x2;
        const int along1 = vertical ? c.y1 : c.x1, along2 = vertical ? c.y2 : c.x2;
        const int across = vertical ? c.x1 : c.y1;
        ASSERT_TRUE(vertical || c.y1 == c.y2);
        ASSERT_EQ(along1 % kCellSize, 2);
        ASSERT_EQ(along2, along1 + kCellSize - 4);  // 2 pixels short of both corners
        const int inWall = across / kCellSize;
        const int faced = across % kCellSize == kCellSize - 2 ? inWall + 1 : inWall - 1;
        ASSERT_TRUE(across % kCellSize == kCellSize - 2 || across % kCellSize == 2) << across;
        const int row = along1 / kCellSize;
        if (vertical) {
            EXPECT_TRUE(wall(inWall, row) && !wall(faced, row)) << inWall << ", " << row;
        } else {
            EXPECT_TRUE(wall(row, inWall) && !wall(row, faced)) << row << ", " << inWall;
        }
    }
    int edges = 0;
    for (int x = 0; x < kBoardWidth; ++x) {
        for (int y = 0; y < kBoardHeight; ++y) {
            if (x + 1 < kBoardWidth && y >= 1 && y <= kFieldHeight)
                edges += wall(x, y) != wall(x + 1, y);
            if (y + 1 < kBoardHeight && x >= 1 && x <= kFieldWidth)
                edges += wall(x, y) != wall(x, y + 1);
        }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), edges);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BuildEveryLevelTest, ::testing::ValuesIn(LevelSummaries()),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(BuildLevelTest, EnablesTheListBeforeTouchingBoardOrWindow) {
    for (auto& column : state_.Board) column.fill(CellBlock);
    Build(1);
    EXPECT_TRUE(list_.Enabled());
    EXPECT_EQ(spy_.callsWhenEnabled, 0u);
    EXPECT_EQ(spy_.boardWhenEnabled[5][5], CellBlock);
}

// Doorless layouts have no button, so the old door cell is never read; it just stays.
TEST_F(BuildLevelTest, DoorlessLevelKeepsTheEarlierDoor) {
    Build(3);
    EXPECT_EQ(std::make_pair(state_.DoorX, state_.DoorY), std::make_pair(2, 3));
    Build(4);
    EXPECT_EQ(std::make_pair(state_.DoorX, state_.DoorY), std::make_pair(2, 3));
}

// The second life starts from a fresh build: stars, blocks and anti-blocks are back.
TEST_F(BuildLevelTest, RebuildRestoresWhatTheFirstLifeChanged) {
    Build(11);
    state_.Board[1][15] = CellEmpty;  // a star collected
    state_.Board[1][10] = CellEmpty;  // a block pushed on
    state_.Board[2][10] = CellBlock;
    state_.Board[1][13] = CellEmpty;  // a block and an anti-block annihilated
    state_.StarsLeft = 2;
    Build(11);
    EXPECT_EQ(state_.Board[1][15], CellStar);
    EXPECT_EQ(state_.Board[1][10], CellBlock);
    EXPECT_EQ(state_.Board[2][10], CellBlock);
    EXPECT_EQ(state_.Board[1][13], CellAntiBlock);
    EXPECT_EQ(state_.StarsLeft, 3);
}

TEST_F(BuildLevelTest, LevelOutsideTheCatalogueBuildsAnEmptyFieldInTheRing) {
    for (int level : {0, -1, 21}) {
        state_.DoorX = 7;
        state_.DoorY = 8;
        state_.StarsLeft = 5;
        const std::uint32_t seed = state_.Rng.seed;
        Build(level);
        ExpectRingIntact(state_);
        for (int x = 1; x <= kFieldWidth; ++x) {
            for (int y = 1; y <= kFieldHeight; ++y) EXPECT_EQ(state_.Board[x][y], CellEmpty);
        }
        EXPECT_EQ(state_.StarsLeft, 0);
        EXPECT_EQ(std::make_pair(state_.DoorX, state_.DoorY), std::make_pair(7, 8));
        EXPECT_EQ(state_.Rng.seed, seed);
        EXPECT_TRUE(CallsOf(Op::Draw).empty());
        // Only the ring's inner faces: 15 on each side, 21 at the top and at the bottom.
        EXPECT_EQ(CallsOf(Op::Line).size(), 2u * 15 + 2u * 21) << level;
    }
}

TEST_F(BuildLevelTest, OutlinesWallsNextToNonWallsAndNotBetweenWalls) {
    Build(1);
    // Empty (1, 1) in column 1: the left ring cell gets a line at x = 38.
    EXPECT_TRUE(HasLine(38, 42, 38, 78));
    // Empty (1, 15) in row 15: the bottom ring cell gets a line at y = 642.
    EXPECT_TRUE(HasLine(42, 642, 78, 642));
    // Wall (2, 3) beside star (3, 3): a line on its right side.
    EXPECT_TRUE(HasLine(118, 122, 118, 158));
    // Star (3, 3) below wall (3, 2): a line on the wall's bottom side.
    EXPECT_TRUE(HasLine(122, 118, 158, 118));
    // Walls (2, 2) and (3, 2) side by side: nothing between them.
    EXPECT_FALSE(HasLine(118, 82, 118, 118));
    EXPECT_FALSE(HasLine(122, 82, 122, 118));
}

// Only CellWall counts as wall: doors, anti-blocks and stars get outlined against.
TEST_F(BuildLevelTest, OutlinesDoorsAntiBlocksAndStarsAsNonWalls) {
    Build(18);
    EXPECT_TRUE(HasLine(238, 242, 238, 278));  // wall (5, 6) beside the door (6, 6)
    EXPECT_TRUE(HasLine(238, 202, 238, 238));  // wall (5, 5) beside the anti-block (6, 5)
    EXPECT_TRUE(HasLine(42, 198, 78, 198));    // wall (1, 4) above the star (1, 5)
    // Anti-block (6, 5) above the door (6, 6): two non-walls, no line.
    EXPECT_FALSE(HasLine(242, 238, 278, 238));
    EXPECT_FALSE(HasLine(242, 242, 278, 242));
}

// The ring is drawn over everything else, filled by the brush the window already had.
TEST_F(BuildLevelTest, DrawsTheStartRingLastAndLeavesPenAndBrush) {
    Build(8);
    ASSERT_FALSE(form_.Calls().empty());
    const DrawCall& last = form_.Calls().back();
    EXPECT_EQ(last.op, Op::Ellipse);
    EXPECT_EQ(std::vector<int>({last.x1, last.y1, last.x2, last.y2}),
              std::vector<int>({35, 35, 85, 85}));
    EXPECT_EQ(last.penWidth, 10);
    EXPECT_EQ(last.penColor, clYellow);
    EXPECT_FALSE(last.brushClear);
    EXPECT_EQ(last.brushColor, clBtnFace);
    EXPECT_EQ(CallsOf(Op::Ellipse).size(), 1u);
    EXPECT_TRUE(CallsOf(Op::Rectangle).empty());
    EXPECT_TRUE(CallsOf(Op::CopyRect).empty());
    EXPECT_EQ(form_.PenWidth(), 10);
    EXPECT_EQ(form_.PenColor(), clYellow);
    EXPECT_FALSE(form_.BrushClear());
    EXPECT_EQ(form_.BrushColor(), clBtnFace);
    EXPECT_TRUE(achter_.Calls().empty());
}

}  // namespace
