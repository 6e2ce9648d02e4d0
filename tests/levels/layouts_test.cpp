// layouts_test.cpp: the twenty layouts against their known numbers, and the map notation.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "levels/levels.h"
#include "tests/support/level_summary.h"

namespace {

class LayoutTest : public ::testing::TestWithParam<LevelSummary> {};

// A mistyped map would show up here as a wrong count or a misplaced door or button.
TEST_P(LayoutTest, HoldsTheKnownCountsDoorAndButtons) {
    const LevelSummary& want = GetParam();
    int count[8] = {};
    bool door = false;
    std::vector<std::pair<int, int>> buttons;
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) {
            const std::int32_t code = LevelLayouts(want.level, x, y);
            ASSERT_GE(code, CellEmpty);
            ASSERT_LE(code, CellAntiBlock);
            ++count[code];
            if (code == CellDoor) {
                EXPECT_FALSE(door) << "second door at " << x << ", " << y;
                door = true;
                EXPECT_EQ(want.door, std::make_pair(x, y));
            }
            if (code == CellButton) buttons.emplace_back(x, y);
        }
    }
    EXPECT_EQ(count[CellStar], want.stars);
    EXPECT_EQ(count[CellBlock], want.blocks);
    EXPECT_EQ(count[CellAntiBlock], want.antiBlocks);
    EXPECT_EQ(count[CellWall], want.walls);
    EXPECT_EQ(count[CellEmpty], want.empty);
    EXPECT_EQ(count[CellOccupied], 0);
    EXPECT_EQ(door, want.hasDoor);
    EXPECT_EQ(buttons, want.buttons);
}

TEST_P(LayoutTest, LeavesTheStartCellEmpty) {
    EXPECT_EQ(LevelLayouts(GetParam().level, 1, 1), CellEmpty);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LayoutTest, ::testing::ValuesIn(LevelSummaries()),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// Spot checks in the corners of maps, where an off-by-one in rows or columns would show.
TEST(LayoutsTest, ReadsRowsTopDownAndColumnsLeftToRight) {
    EXPECT_EQ(LevelLayouts(1, 21, 15), CellStar);  // last character of the last line
    EXPECT_EQ(LevelLayouts(1, 20, 15), CellWall);
    EXPECT_EQ(LevelLayouts(1, 3, 3), CellStar);   // the asymmetric star near the top left
    EXPECT_EQ(LevelLayouts(2, 21, 1), CellStar);  // last character of the first line
    EXPECT_EQ(LevelLayouts(2, 1, 10), CellStar);  // first character of line 10
    EXPECT_EQ(LevelLayouts(10, 21, 1), CellWall);
    EXPECT_EQ(LevelLayouts(10, 1, 12), CellStar);
    EXPECT_EQ(LevelLayouts(11, 20, 1), CellAntiBlock);
}

// Both directions come from one table; each must undo the other for every code.
TEST(MapNotationTest, MapsEachCharacterToItsCodeAndBack) {
    const std::pair<char, std::int32_t> table[] = {
        {'.', CellEmpty},  {'X', CellWall},  {'*', CellStar},     {'D', CellDoor},
        {'b', CellButton}, {'B', CellBlock}, {'o', CellOccupied}, {'A', CellAntiBlock},
    };
    for (const auto& [c, code] : table) {
        EXPECT_EQ(CellFromChar(c), code) << c;
        EXPECT_EQ(CharFromCell(code), c) << code;
    }
}

TEST(MapNotationTest, ShowsANumberThatIsNoCellCodeAsAQuestionMark) {
    for (std::int32_t code : {-1, 8, 1000}) EXPECT_EQ(CharFromCell(code), '?') << code;
}

// A stray character must stop the build (the maps are read at compile time), never become floor.
TEST(MapNotationTest, RejectsEveryOtherCharacter) {
    for (char c : std::string(" x#@dOa0\t-?")) {
        EXPECT_THROW(CellFromChar(c), std::invalid_argument) << "'" << c << "'";
    }
}

}  // namespace
