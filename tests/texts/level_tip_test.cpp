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
        TipCase{"MissesDutch", 1, 999, Language::Dutch,
                "Niveau 1: par is 124 zetten; je record van 999 is nog niet beter dan par"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
