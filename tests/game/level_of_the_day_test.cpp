// level_of_the_day_test.cpp: the date's level, and the list it is picked from.
#include "game/level_of_the_day.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "levels/pack.h"
#include "tests/support/temp_dir.h"

namespace {

struct DateCase {
    int year, month, day;
    long long days;
    int index;
};

// Leap days, the turn of a century and dates before 1970 all count, so that the days run on
// without a gap or a repeat.
TEST(LevelOfTheDayTest, CountsTheDaysSince1970InTurn) {
    const DateCase cases[] = {
        {1970, 1, 1, 0, 0},       {1970, 1, 20, 19, 19},    {1970, 1, 21, 20, 0},
        {1969, 12, 31, -1, 19},   {2000, 2, 28, 11015, 15}, {2000, 2, 29, 11016, 16},
        {2000, 3, 1, 11017, 17},  {2024, 2, 29, 19782, 2},  {2026, 12, 18, 20805, 5},
        {2026, 12, 19, 20806, 6}, {2100, 3, 1, 47541, 1},   {1600, 1, 1, -135140, 0},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(DaysSinceEpoch(c.year, c.month, c.day), c.days)
            << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(LevelOfTheDay(c.year, c.month, c.day), c.index)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

// The page's list is the shipped solver-made pack, level for level, each with its par.
TEST(LevelOfTheDayTest, TheListIsTheSolverMadePackWithItsPars) {
    const auto path = std::filesystem::path(WENDELOOP_SOURCE_DIR) / "levels/packs/generated.txt";
    const LevelPack pack = ReadPack(ReadBytes(path.string()));
    ASSERT_EQ(pack.levels.size(), kDailyLevels.size());
    for (std::size_t i = 0; i < kDailyLevels.size(); ++i) {
        const LinkedLevel level = ReadLevelLink(kDailyLevels[i]);
        EXPECT_EQ(level.layout, pack.levels[i].layout) << i;
        EXPECT_EQ(level.par, pack.levels[i].par) << i;
        EXPECT_TRUE(level.par.has_value()) << i;
    }
}

}  // namespace
