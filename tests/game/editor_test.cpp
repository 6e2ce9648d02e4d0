// editor_test.cpp: a level of one's own painted cell by cell, its faults told as they come, and
// its check: solved with a par and a way the rules play through, proven unsolvable, or left
// undecided by the budget.
#include "game/editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_pack.h"
#include "tests/support/game_fixture.h"

namespace {

using Verdict = LevelEditor::Verdict;

// Paints rows of map characters from (1, 1) on; the rest of the field stays as it is.
void PaintRows(LevelEditor& editor, const std::vector<std::string>& rows) {
    for (int y = 1; y <= static_cast<int>(rows.size()); ++y) {
        const std::string& row = rows[static_cast<std::size_t>(y - 1)];
        for (int x = 1; x <= static_cast<int>(row.size()); ++x)
            editor.Paint(x, y, row[static_cast<std::size_t>(x - 1)]);
    }
}

Verdict CheckToTheEnd(LevelEditor& editor, int budgetSlices = LevelEditor::kCheckSlices) {
    Verdict verdict = editor.StartCheck(budgetSlices);
    while (verdict == Verdict::Searching) verdict = editor.CheckStep();
    return verdict;
}

class EditorTest : public GameTest {
  protected:
    void TearDown() override { PlayPack({}); }

    // Plays the check's solution on the fixture's game, as a watch or the simulator would.
    void PlaySolution(const LevelEditor& editor) {
        list.SetLines({"1 : 999"});
        for (const ScriptEvent& event : editor.Solution()) {
            switch (event.kind) {
                case ScriptEvent::Kind::Select:
                    list.Select(static_cast<int>(event.number) - 1);
                    ListBox1Click(game);
                    break;
                case ScriptEvent::Kind::Key:
                    for (std::int64_t i = 0; i < event.presses; ++i)
                        FormKeyDown(game, static_cast<int>(event.number));
                    break;
                case ScriptEvent::Kind::Tick:
                    for (std::int64_t i = 0; i < event.number && timer.Enabled(); ++i) Tick();
                    break;
                default:
                    break;
            }
        }
    }
};

TEST(EditorPaintTest, PaintsOnlyTheFieldAroundTheStartWithMapCharacters) {
    struct Case {
        const char* name;
        int x, y;
        char c;
        bool changes;
    };
    const std::vector<Case> cases = {
        {"a wall on the field", 5, 5, 'X', true},
        {"each kind of cell", 21, 15, 'A', true},
        {"the start cell", kStartX, kStartY, 'X', false},
        {"the ring's left column", 0, 5, 'X', false},
        {"the ring's right column", kFieldWidth + 1, 5, 'X', false},
        {"the ring's top row", 5, 0, 'X', false},
        {"the ring's bottom row", 5, kFieldHeight + 1, 'X', false},
        {"a cell that is no level's", 5, 5, 'o', false},
        {"no map character", 5, 5, 'q', false},
        {"a zero byte", 5, 5, '\0', false},
        {"the cell it holds already", 5, 5, '.', false},
    };
    for (const Case& c : cases) {
        LevelEditor editor;
        EXPECT_EQ(editor.Paint(c.x, c.y, c.c), c.changes) << c.name;
        if (c.changes) {
            EXPECT_EQ(editor.CellAt(c.x, c.y), c.c) << c.name;
        }
        EXPECT_EQ(editor.CellAt(kStartX, kStartY), '.') << c.name;
    }
    LevelEditor editor;
    for (char c : std::string(kLevelMapChars)) {
        editor.Paint(3, 3, c);
        EXPECT_EQ(editor.CellAt(3, 3), c);
    }
}

TEST(EditorPaintTest, TellsTheFirstFaultAsTheLevelIsPainted) {
    LevelEditor editor;
    ASSERT_TRUE(editor.Fault());
    EXPECT_EQ(editor.Fault()->message, "the level has no star");
    editor.Paint(10, 7, '*');
    EXPECT_FALSE(editor.Fault());
    editor.Paint(4, 2, 'b');
    ASSERT_TRUE(editor.Fault());
    EXPECT_EQ(editor.Fault()->x, 4);
    EXPECT_EQ(editor.Fault()->y, 2);
    editor.Paint(8, 9, 'D');
    EXPECT_FALSE(editor.Fault());
    editor.Paint(9, 9, 'D');
    ASSERT_TRUE(editor.Fault());
    EXPECT_EQ(editor.Fault()->x, 9);
    EXPECT_EQ(editor.Fault()->message, "a second door; a level has one at most");
    // A layout taken whole is checked as a painted one.
    Layout start{};
    start[0][0] = CellWall;
    editor.SetLevel(start);
    EXPECT_EQ(editor.Fault()->message, "the start cell, top left, must be empty");
}

TEST_F(EditorTest, ASolvedLevelGetsAParAndAWayTheRulesPlayThrough) {
    // A star behind a door that only a press on the button opens: the first life holds the
    // button down, so that the second can pass.
    const std::vector<std::vector<std::string>> levels = {
        {".*"},
        {".", ".", ".XXX", ".XbX", ".X.X..D*"},
        {"...X", "XX.X", "b..D*"},
    };
    for (const auto& rows : levels) {
        LevelEditor editor;
        PaintRows(editor, rows);
        ASSERT_FALSE(editor.Fault()) << rows[0];
        EXPECT_FALSE(editor.Par());
        const std::string unchecked = editor.Link();
        ASSERT_EQ(CheckToTheEnd(editor), Verdict::Solved) << rows[0];
        ASSERT_TRUE(editor.Par());
        EXPECT_EQ(ReadLevelLink(editor.Link()).par, editor.Par());
        EXPECT_EQ(ReadLevelLink(unchecked).par, std::nullopt);
        EXPECT_EQ(ParseScript(editor.SolutionText()).size(), editor.Solution().size());

        const int successes = game.Successes;
        PlaySolution(editor);
        EXPECT_EQ(game.Successes, successes + 1) << editor.SolutionText();
        EXPECT_EQ(s.MoveCount, *editor.Par()) << editor.SolutionText();
        // A change drops the check and its par.
        editor.Paint(21, 15, 'X');
        EXPECT_EQ(editor.Checked(), Verdict::Unchecked);
        EXPECT_FALSE(editor.Par());
        EXPECT_TRUE(editor.Solution().empty());
    }
}

TEST_F(EditorTest, ABuiltInLevelsCheckFindsItsParOrBetter) {
    LevelEditor editor;
    editor.SetLevel(BuiltInLayout(1));
    ASSERT_EQ(CheckToTheEnd(editor), Verdict::Solved);
    EXPECT_LE(*editor.Par(), *BuiltInPack().levels[0].par);
    PlaySolution(editor);
    EXPECT_EQ(game.Successes, 1);
    EXPECT_EQ(s.MoveCount, *editor.Par());
}

TEST_F(EditorTest, ALevelWithNoWayIsProvenUnsolvable) {
    const std::vector<std::vector<std::string>> levels = {
        // A star walled in.
        {"...X*X", "....X"},
        // A door that no button opens, on the one way to the star.
        {"..D*", "XXXX"},
        // A block pushed into the star's corridor can never come out again.
        {"..XXXXX", "..B.*XX", "XXXXXXX"},
    };
    for (const auto& rows : levels) {
        LevelEditor editor;
        for (int x = 1; x <= kFieldWidth; ++x)
            for (int y = 1; y <= kFieldHeight; ++y) editor.Paint(x, y, 'X');
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 8; ++x) editor.Paint(x, y, '.');
        PaintRows(editor, rows);
        ASSERT_FALSE(editor.Fault()) << rows[0];
        EXPECT_EQ(CheckToTheEnd(editor), Verdict::Unsolvable) << rows[0];
        EXPECT_FALSE(editor.Par());
        EXPECT_EQ(ReadLevelLink(editor.Link()).par, std::nullopt);
    }
}

TEST_F(EditorTest, TheBudgetLeavesAHardLevelUndecidedAndAFaultyOneIsNotSearched) {
    LevelEditor editor;
    editor.SetLevel(BuiltInLayout(20));
    EXPECT_EQ(CheckToTheEnd(editor, 2), Verdict::Undecided);
    EXPECT_LE(editor.CheckSlices(), 2);
    EXPECT_FALSE(editor.Par());

    editor.Paint(5, 5, 'o');
    LevelEditor faulty;
    EXPECT_EQ(faulty.StartCheck(), Verdict::Unplayable);
    EXPECT_FALSE(faulty.Par());
}

}  // namespace
