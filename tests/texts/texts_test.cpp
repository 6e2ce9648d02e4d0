// texts_test.cpp: the language a locale gets, placeholders, and the help text in both languages.
#include "game/texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;) {
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

struct LocaleCase {
    const char* locale;
    Language language;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << '"' << c.locale << '"'; }

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, DutchForDutchAndPlainCLocalesEnglishForEveryOther) {
    EXPECT_EQ(LanguageForLocale(GetParam().locale), GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTest,
    ::testing::Values(
        LocaleCase{"nl", Language::Dutch}, LocaleCase{"nl_NL.UTF-8", Language::Dutch},
        LocaleCase{"nl_BE", Language::Dutch}, LocaleCase{"nl_BE.UTF-8", Language::Dutch},
        LocaleCase{"nl_NL@euro", Language::Dutch}, LocaleCase{"C", Language::Dutch},
        LocaleCase{"C.UTF-8", Language::Dutch}, LocaleCase{"POSIX", Language::Dutch},
        LocaleCase{"", Language::Dutch}, LocaleCase{"en_US.UTF-8", Language::English},
        LocaleCase{"en_GB", Language::English}, LocaleCase{"de_DE", Language::English},
        // Belgian French and Low German start like Dutch locales but are not.
        LocaleCase{"fr_BE.UTF-8", Language::English}, LocaleCase{"nds_NL", Language::English},
        LocaleCase{"cy_GB", Language::English}));

struct EnvironmentCase {
    const char* name;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* languageList;
    Language language;
};

void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }

class EnvironmentTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(EnvironmentTest, LocaleVariablesAreReadInPosixOrderThenTheLanguageList) {
    const EnvironmentCase& c = GetParam();
    EXPECT_EQ(LanguageForEnvironment(c.lcAll, c.lcMessages, c.lang, c.languageList), c.language);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, EnvironmentTest,
    ::testing::Values(
        EnvironmentCase{"NothingSet", "", "", "", "", Language::Dutch},
        EnvironmentCase{"LangAlone", "", "", "en_US.UTF-8", "", Language::English},
        EnvironmentCase{"LcMessagesOverLang", "", "nl_NL.UTF-8", "en_US.UTF-8", "",
                        Language::Dutch},
        EnvironmentCase{"LcAllOverAll", "de_DE.UTF-8", "nl_NL.UTF-8", "nl_BE", "",
                        Language::English},
        EnvironmentCase{"LcAllCOverLang", "C", "", "en_US.UTF-8", "", Language::Dutch},
        EnvironmentCase{"ListOverLocale", "", "", "en_US.UTF-8", "nl", Language::Dutch},
        EnvironmentCase{"ListSkipsOtherLanguages", "", "", "nl_NL.UTF-8", "de:fr:en_GB:nl",
                        Language::English},
        EnvironmentCase{"ListWithoutOursLeavesTheLocale", "", "", "nl_BE.UTF-8", "de:fr",
                        Language::Dutch},
        // As with gettext, a plain C locale ignores the list.
        EnvironmentCase{"ListIgnoredUnderC", "", "", "C.UTF-8", "en", Language::Dutch},
        EnvironmentCase{"ListIgnoredWithoutLocale", "", "", "", "en", Language::Dutch}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatTest, PutsEachArgumentInItsPlaceholderOnce) {
    EXPECT_EQ(Format("%2 before %1, %1 again", {"a", "b"}), "b before a, a again");
    // An argument is not read again for placeholders.
    EXPECT_EQ(Format("%1 and %2", {"%2", "x"}), "%2 and x");
    // A placeholder without an argument, %0 and a lone % stay as they are.
    EXPECT_EQ(Format("%1 %3 %0 100% %", {"a"}), "a %3 %0 100% %");
    EXPECT_EQ(Format("", {"a"}), "");
}

TEST(TrTest, SpeaksDutchUntilTheLanguageIsSet) {
    ASSERT_EQ(CurrentLanguage(), Language::Dutch);
    EXPECT_EQ(Tr(TextId::Solved), Tr(TextId::Solved, Language::Dutch));
    SetLanguage(Language::English);
    EXPECT_EQ(Tr(TextId::Solved), Tr(TextId::Solved, Language::English));
    SetLanguage(Language::Dutch);
}

// Each language has a text of its own for every id, never the other language's; the one
// exception is the help text's title line, the game's name.
TEST(TrTest, EveryTextHasItsOwnWordsInEachLanguage) {
    for (int i = 0; i < kTextCount; ++i) {
        const auto id = static_cast<TextId>(i);
        SCOPED_TRACE(std::string(TextName(id)));
        EXPECT_FALSE(Tr(id, Language::Dutch).empty());
        EXPECT_NE(Tr(id, Language::Dutch), Tr(id, Language::English));
    }
    EXPECT_EQ(TextName(TextId::Help), "help");
    EXPECT_EQ(TextName(TextId::NoWayLeft), "no_way_left");
}

// The Dutch help is the game's own text, byte for byte: trailing blanks on the lines wrapped
// by hand, empty lines, the e with diaeresis, and the credit indented by nineteen blanks.
TEST(HelpTextTest, DutchHelpIsTheGamesOwnTextByteForByte) {
    const std::vector<std::string> expected = {
        "* * * * *   WENDELOOP   * * * * *",
        "",
        "In dit spel wordt een oranje poppetje bestuurd met de pijltoetsen. Het doel van het spel "
        "is om alle sterretjes te ",
        "pakken en dan weer terug te keren bij het startpunt linksboven.",
        "",
        "Er zijn twintig niveaus; het starten van een niveau gebeurt door te klikken op het "
        "niveau. Van elk niveau wordt de ",
        "beste score bijgehouden.",
        "",
        "Als na verloop van tijd het poppetje terug is bij het startpunt linksboven, zal een groen "
        "poppetje verschijnen dat ",
        "precies hetzelfde doet als wat het oranje poppetje eerst heeft gedaan. ",
        "",
        "Steeds gaat het om de samenwerking tussen beide poppetjes: het oranje poppetje dat ",
        "bestuurd wordt door de pijltoetsen en het groene poppetje dat een kopie van een vorig "
        "leven van het oranje ",
        "poppetje is. Op deze manier reis je in de tijd.",
        "",
        "Verder doen er in het spel mee:",
        "",
        "* blokjes die verschoven kunnen worden",
        "",
        "* antiblokjes die door blokjes ge\xc3\xablimineerd kunnen worden",
        "",
        "* deuren die alleen geopend worden als een van de poppetjes op een knop staat.",
        "",
        "",
        "",
        "                   Wendeloop: een spel over samenwerken met je eigen verleden.",
    };
    EXPECT_EQ(SplitLines(Tr(TextId::Help, Language::Dutch)), expected);
}

// The English help is written in paragraphs that the box wraps: no line is cut short by hand,
// and it keeps the Dutch help's frame, the banner on top and the indented credit at the end.
TEST(HelpTextTest, EnglishHelpIsParagraphsInTheDutchHelpsFrame) {
    const std::vector<std::string> dutch = SplitLines(Tr(TextId::Help, Language::Dutch));
    const std::vector<std::string> english = SplitLines(Tr(TextId::Help, Language::English));
    EXPECT_EQ(english.front(), dutch.front());
    for (const std::string& line : english) {
        EXPECT_FALSE(line.ends_with(' ')) << line;
    }
    EXPECT_TRUE(english.back().starts_with(std::string(19, ' ')));
    EXPECT_NE(english.back()[19], ' ');
    // What a newcomer needs: the score, par, how to fail and start over, rewind and touch.
    const std::string text(Tr(TextId::Help, Language::English));
    for (const char* words :
         {"fewer presses", "Par ", "You fail", "start over", "Rewind", "swipe"}) {
        EXPECT_NE(text.find(words), std::string::npos) << words;
    }
}

}  // namespace
