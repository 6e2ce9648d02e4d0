// excerpt_test.cpp: tests of the part of an outside text that a message quotes.
#include "platform/excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ExcerptCase {
    const char* name;
    std::string text;
    std::string excerpt;
};

void PrintTo(const ExcerptCase& c, std::ostream* os) { *os << c.name; }

const std::string kCut = "\xe2\x80\xa6";
const std::string k255(255, 'a');

class ExcerptTest : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(ExcerptTest, KeepsTheFirst256CharactersWholeAndMarksTheCut) {
    EXPECT_EQ(Excerpt(GetParam().text), GetParam().excerpt);
}

// A character is a well-formed UTF-8 sequence, as the list decodes the file's bytes; any other
// byte counts as one character of its own.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExcerptTest,
    ::testing::Values(
        ExcerptCase{"Empty", "", ""}, ExcerptCase{"Exactly256", k255 + "b", k255 + "b"},
        ExcerptCase{"Cut257", k255 + "bc", k255 + "b" + kCut},
        ExcerptCase{"TwoByteCharacterLast", k255 + "\xc3\xab", k255 + "\xc3\xab"},
        ExcerptCase{"TwoByteCharacterKeptWhole", k255 + "\xc3\xab" + "c", k255 + "\xc3\xab" + kCut},
        ExcerptCase{"ThreeByteCharacterKeptWhole", k255 + "\xe2\x82\xac" + "c",
                    k255 + "\xe2\x82\xac" + kCut},
        ExcerptCase{"FourByteCharacterKeptWhole", k255 + "\xf0\x9f\x98\x80" + "c",
                    k255 + "\xf0\x9f\x98\x80" + kCut},
        ExcerptCase{"Latin1ByteCountsAsOne", k255 + "\xe9" + "zz", k255 + "\xe9" + kCut},
        ExcerptCase{"BrokenSequenceCountsByteByByte", k255 + "\xe2\x82" + "z",
                    k255 + "\xe2" + kCut},
        ExcerptCase{"OverlongFormCountsByteByByte", k255 + "\xc0\xaf", k255 + "\xc0" + kCut},
        ExcerptCase{"MultiByteOnlyText",
                    [] {
                        std::string text;
                        for (int i = 0; i < 300; ++i) text += "\xc3\xab";
                        return text;
                    }(),
                    [] {
                        std::string text;
                        for (int i = 0; i < 256; ++i) text += "\xc3\xab";
                        return text + "\xe2\x80\xa6";
                    }()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
