// level_tip_test.cpp: a level line's tooltip compares the best score with the level's par.
#include "game/level_tip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TipCase {
    const char* name;
    int level;
    int best;
    Language language;
    const char* tip;
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class LevelTipTest : public ::testing::TestWithParam<TipCase> {};

// Fewer presses are better, so one press under par beats it and one over misses it.
TEST_P(LevelTipTest, SaysWhetherTheBestBeatsMatchesOrMissesPar) {
    const TipCase& c = GetParam();
    EXPECT_EQ(LevelTip(c.level, c.best, c.language), c.tip);
}

INSTANTIATE_TEST_SUITE_P(
    Tips, LevelTipTest,
    ::testing::Values(
        TipCase{"BeatsEnglish", 4, 25, Language::English,
                "Level 4: par is 26 presses; your best of 25 beats par"},
        TipCase{"MatchesEnglish", 4, 26, Language::English,
                "Level 4: par is 26 presses; your best of 26 matches par"},
        TipCase{"MissesEnglish", 4, 27, Language::English,
                "Level 4: par is 26 presses; your best of 27 does not beat par yet"},
        TipCase{"BeatsDutch", 20, 0, Language::Dutch,
                "Niveau 20: par is 726 zetten; je record van 0 is beter dan par"},
        TipCase{"MatchesDutch", 1, 124, Language::Dutch,
                "Niveau 1: par is 124 zetten; je record van 124 is gelijk aan par"},
        TipCase{"MissesDutch", 1, 998, Language::Dutch,
                "Niveau 1: par is 124 zetten; je record van 998 is nog niet beter dan par"},
        // The shipped file's 999 is no score at all, however far above par.
        TipCase{"UnsolvedEnglish", 7, 999, Language::English, "Not solved yet · par 50"},
        TipCase{"UnsolvedDutch", 1, 1000, Language::Dutch, "Nog niet opgelost · par 124"}),
    [](const auto& info) { return std::string(info.param.name); });

// Solved means a best below the shipped 999; at par counts a best equal to par or below it.
TEST(ProgressTextTest, CountsSolvedLevelsAndThoseAtParOrBetter) {
    std::array<std::int32_t, kLevelCount + 1> bests{};
    bests.fill(kNoScoreYet);
    EXPECT_EQ(ProgressText(bests, Language::English), "Solved 0 of 20 · 0 at par or better");
    bests[1] = 124;  // at par
    bests[4] = 27;   // above par 26
    bests[7] = 49;   // below par 50
    bests[20] = 998;
    EXPECT_EQ(ProgressText(bests, Language::English), "Solved 4 of 20 · 2 at par or better");
    EXPECT_EQ(ProgressText(bests, Language::Dutch), "4 van 20 opgelost · 2 op par of beter");
    EXPECT_EQ(PressesText(1, Language::English), "1 press");
    EXPECT_EQ(PressesText(0, Language::Dutch), "0 zetten");
}

}  // namespace
