// str_to_int_test.cpp: tests of StrToInt and of cutting the score field out of a line.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "game/rules.h"
#include "platform/exceptions.h"

namespace {

// One text and what it must give; no value means EConvertError, whose message quotes the text
// as `shown`, or as it is when that is empty.
struct Conversion {
    std::string text;
    std::optional<std::int32_t> value;
    std::string shown = {};
};

void PrintTo(const Conversion& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class StrToIntTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(StrToIntTest, ConvertsOrRejectsWithTheTextInTheMessage) {
    const Conversion& c = GetParam();
    if (c.value) {
        EXPECT_EQ(StrToInt(c.text), *c.value);
        return;
    }
    try {
        StrToInt(c.text);
        FAIL() << "no error for \"" << c.text << '"';
    } catch (const EConvertError& e) {
        const std::string shown = c.shown.empty() ? c.text : c.shown;
        EXPECT_EQ(std::string(e.what()), "'" + shown + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, StrToIntTest,
    ::testing::Values(
        Conversion{"57", 57}, Conversion{"0", 0}, Conversion{"007", 7}, Conversion{"   57", 57},
        Conversion{"+57", 57}, Conversion{"-57", -57}, Conversion{"  -3", -3},
        Conversion{"2147483647", 2147483647}, Conversion{"-2147483648", INT32_MIN},
        Conversion{"0000000000002147483647", 2147483647}, Conversion{"2147483648", std::nullopt},
        Conversion{"-2147483649", std::nullopt}, Conversion{"99999999999999999999", std::nullopt},
        Conversion{"", std::nullopt}, Conversion{"   ", std::nullopt},
        Conversion{"-", std::nullopt}, Conversion{"+-5", std::nullopt},
        Conversion{"- 5", std::nullopt}, Conversion{"57 ", std::nullopt},
        Conversion{"5 7", std::nullopt}, Conversion{"\t57", std::nullopt, "\\x0957"},
        // A control character is shown, not sent to the terminal or the message box.
        Conversion{"57\r", std::nullopt, "57\\x0d"}, Conversion{"5x", std::nullopt},
        Conversion{"1e3", std::nullopt}, Conversion{"12.0", std::nullopt}));

// Hex text spells the 32 bits: values up to $FFFFFFFF wrap into the negatives, a sign in front
// negates the result.
INSTANTIATE_TEST_SUITE_P(
    Hex, StrToIntTest,
    ::testing::Values(Conversion{"$10", 16}, Conversion{"x1f", 31}, Conversion{"X1F", 31},
                      Conversion{"0x10", 16}, Conversion{"0XaB", 171}, Conversion{"  $7", 7},
                      Conversion{"-$10", -16}, Conversion{"+0x10", 16},
                      Conversion{"$7FFFFFFF", 2147483647}, Conversion{"$80000000", INT32_MIN},
                      Conversion{"$FFFFFFFF", -1}, Conversion{"-$80000000", INT32_MIN},
                      Conversion{"-$FFFFFFFF", 1}, Conversion{"$000000000010", 16},
                      Conversion{"$100000000", std::nullopt}, Conversion{"$", std::nullopt},
                      Conversion{"0x", std::nullopt}, Conversion{"$G", std::nullopt},
                      Conversion{"$ 1", std::nullopt}, Conversion{"$-1", std::nullopt},
                      Conversion{"0$10", std::nullopt}, Conversion{"00x10", std::nullopt},
                      Conversion{"1f", std::nullopt}));

// One score line and the score it must give; no value means EConvertError naming `field`.
struct ScoreLineCase {
    std::string line;
    std::optional<std::int32_t> score;
    std::string field;
};

void PrintTo(const ScoreLineCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class ParseScoreLineTest : public ::testing::TestWithParam<ScoreLineCase> {};

TEST_P(ParseScoreLineTest, TakesTheFieldFromTheSecondCharacterAfterTheFirstColon) {
    const ScoreLineCase& c = GetParam();
    if (c.score) {
        EXPECT_EQ(ParseScoreLine(c.line), *c.score);
        return;
    }
    try {
        ParseScoreLine(c.line);
        FAIL() << "no error for \"" << c.line << '"';
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + c.field + "' is not a valid integer value");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseScoreLineTest,
    ::testing::Values(
        ScoreLineCase{"3 : 57", 57, ""}, ScoreLineCase{"12 : 999", 999, ""},
        // Without the blank the skipped character is the first digit.
        ScoreLineCase{"3 :57", 7, ""}, ScoreLineCase{"3 :5", std::nullopt, ""},
        ScoreLineCase{"3 :    57", 57, ""}, ScoreLineCase{"3 : 57 ", std::nullopt, "57 "},
        ScoreLineCase{"3 : 5:7", std::nullopt, "5:7"}, ScoreLineCase{"a:b: 4", std::nullopt, ": 4"},
        ScoreLineCase{"3 : -2147483648", INT32_MIN, ""},
        ScoreLineCase{"3 : 2147483648", std::nullopt, "2147483648"},
        ScoreLineCase{"3 : $FF", 255, ""}, ScoreLineCase{"3 : ", std::nullopt, ""},
        ScoreLineCase{"3 :", std::nullopt, ""}, ScoreLineCase{":", std::nullopt, ""},
        ScoreLineCase{"anything before:x12", 12, ""},
        // No colon: the whole line is named.
        ScoreLineCase{"3 - 57", std::nullopt, "3 - 57"}, ScoreLineCase{"", std::nullopt, ""},
        ScoreLineCase{"57", std::nullopt, "57"}));

// A long field or line is named by its first 256 characters and "…"; up to that length it is
// named whole. The character is counted as the list decodes it: "ë" is one, kept whole.
const std::string k256(256, '7');
INSTANTIATE_TEST_SUITE_P(
    Long, ParseScoreLineTest,
    ::testing::Values(ScoreLineCase{"3 : " + k256 + "x", std::nullopt, k256 + "\u2026"},
                      ScoreLineCase{"3 : x" + k256.substr(1), std::nullopt, "x" + k256.substr(1)},
                      ScoreLineCase{"3 - " + std::string(100'000, '7'), std::nullopt,
                                    "3 - " + k256.substr(4) + "\u2026"},
                      ScoreLineCase{"3 : " + k256.substr(1) + "\u00eb!", std::nullopt,
                                    k256.substr(1) + "\u00eb\u2026"}));

TEST(ScoreLineTest, WritesLevelBlankColonBlankScore) {
    EXPECT_EQ(ScoreLine(1, 57), "1 : 57");
    EXPECT_EQ(ScoreLine(20, 999), "20 : 999");
    EXPECT_EQ(ScoreLine(5, -3), "5 : -3");
    // What the game writes, it reads back.
    for (std::int32_t score : {0, 1, 123, 2147483647, INT32_MIN}) {
        EXPECT_EQ(ParseScoreLine(ScoreLine(7, score)), score);
    }
}

}  // namespace
