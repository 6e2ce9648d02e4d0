// push_test.cpp: pushing rows of blocks, into free cells and anti-blocks, and what stops them.
#include <ostream>

#include "tests/support/game_fixture.h"

namespace {

// A row laid out along a line of cells, the figure's cell first: 'o' the figure (marked),
// then the row and what lies beyond it; the map characters of the fixture.
struct PushCase {
    std::string before;
    bool pushed;
    std::string after;
};

// Shows a case by its row in test output.
void PrintTo(const PushCase& c, std::ostream* os) { *os << '"' << c.before << '"'; }

// Names a case after its row, with each map character spelt as a letter.
std::string CaseName(const ::testing::TestParamInfo<PushCase>& info) {
    std::string name;
    for (char ch : info.param.before) {
        name += ch == '.' ? 'e' : ch == '*' ? 's' : ch;
    }
    return name;
}

// Where the i-th character of a row lies: along row 2 to the right, or up column 2.
struct Line {
    bool upward;
    int X(int i) const { return upward ? 2 : 1 + i; }
    int Y(int i) const { return upward ? 15 - i : 2; }
};

class PushTest : public GameTest, public ::testing::WithParamInterface<PushCase> {
  protected:
    void Lay(const Line& line, const std::string& row) {
        SetField({});
        for (size_t i = 0; i < row.size(); ++i) {
            s.Cell(line.X(int(i)), line.Y(int(i))) = CellFromChar(row[i]);
        }
    }
    std::string Read(const Line& line, size_t length) const {
        std::string row;
        for (size_t i = 0; i < length; ++i)
            row += CharFromCell(s.Cell(line.X(int(i)), line.Y(int(i))));
        return row;
    }
};

TEST_P(PushTest, RowMovesOnlyWhenItsFarCellLetsIt) {
    const PushCase& c = GetParam();
    for (Line line : {Line{false}, Line{true}}) {
        SCOPED_TRACE(line.upward ? "upward" : "rightward");
        Lay(line, c.before);
        form.Clear();
        const bool pushed = PushBlocks(game, line.X(0), line.Y(0), line.X(1), line.Y(1));
        EXPECT_EQ(pushed, c.pushed);
        EXPECT_EQ(Read(line, c.before.size()), c.after);
        if (!c.pushed) {
            EXPECT_TRUE(form.Calls().empty());
            continue;
        }
        // Only the first cell and the far cell change on screen; the blocks between stay.
        EXPECT_EQ(RestoresOf(line.X(1), line.Y(1)), 1);
        const size_t far = c.before.find_first_not_of('B', 2);
        const bool intoAntiBlock = c.before[far] == 'A';
        EXPECT_EQ(Pictures(Picture::Block), intoAntiBlock ? 0 : 1);
        EXPECT_EQ(PicturesOn(Picture::Block, line.X(int(far)), line.Y(int(far))),
                  intoAntiBlock ? 0 : 1);
        EXPECT_EQ(RestoresOf(line.X(int(far)), line.Y(int(far))), intoAntiBlock ? 1 : 0);
        EXPECT_EQ(form.Calls().size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PushTest,
    ::testing::Values(PushCase{"oB.", true, "o.B"}, PushCase{"oBBB.", true, "o.BBB"},
                      PushCase{"oBA", true, "o.."}, PushCase{"oBBA", true, "o.B."},
                      PushCase{"oBBX", false, "oBBX"}, PushCase{"oB*", false, "oB*"},
                      PushCase{"oBb", false, "oBb"}, PushCase{"oBD", false, "oBD"},
                      PushCase{"oBo", false, "oBo"},
                      // The replay pushes an anti-block as though it were a block.
                      PushCase{"oA.", true, "o.B"}, PushCase{"oABA", true, "o.B."},
                      PushCase{"oAX", false, "oAX"}),
    CaseName);

// An open doorway reads empty, so a row can be pushed into it; the door then cannot close.
TEST_F(GameTest, RowPushedIntoTheOpenDoorwayBlocksTheDoorUntilAButtonClearsIt) {
    StartOnField({"..", ".BD", "", "...b"});
    s.DoorOpen = true;
    s.Cell(3, 2) = CellEmpty;
    ASSERT_TRUE(PushBlocks(game, 1, 2, 2, 2));
    EXPECT_EQ(s.Cell(3, 2), CellBlock);

    // A figure drawn on the button clears the doorway again.
    s.OrangeX = 4, s.OrangeY = 4;
    DrawOrange(game);
    EXPECT_EQ(s.Cell(3, 2), CellEmpty);
    EXPECT_EQ(game.Failures, 0);

    // Without that, the next figure to leave a button fails the level.
    s.Cell(3, 2) = CellBlock;
    LeaveCell(game, 4, 4);
    EXPECT_EQ(game.Failures, 1);
    EXPECT_EQ(s.Cell(3, 2), CellBlock);
}

}  // namespace
