// excerpt_test.cpp: tests of the part of an outside text that a message quotes, and of how it
// shows control characters.
#include "platform/excerpt.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/exceptions.h"
#include "platform/file_bytes.h"
#include "platform/output_file.h"
#include "tests/support/temp_dir.h"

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
        // A quoted text cannot drive a terminal: its controls are shown, counted as one each.
        ExcerptCase{"EscapeSequenceIsShown",
                    "a\x1b]0;title\x07"
                    "b",
                    "a\\x1b]0;title\\x07b"},
        ExcerptCase{"TabLineEndsAndDelAreShown", "a\tb\r\nc\x7f", "a\\x09b\\x0d\\x0ac\\x7f"},
        ExcerptCase{"NulIsShown", std::string("a\0b", 3), "a\\x00b"},
        ExcerptCase{"C1ControlAsUtf8IsShown",
                    "\xc2\x9b"
                    "2J",
                    "\\xc2\\x9b"
                    "2J"},
        ExcerptCase{"Latin1AndOtherUtf8Stay", "caf\xe9 \xc3\xa9 \xc2\xa0 \x9b \xe2\x80\xa8",
                    "caf\xe9 \xc3\xa9 \xc2\xa0 \x9b \xe2\x80\xa8"},
        ExcerptCase{"ControlAs256thCharacterIsNoCut", k255 + "\x1b", k255 + "\\x1b"},
        ExcerptCase{"ControlsCountAsOneAtTheCut", std::string(300, '\x01'),
                    [] {
                        std::string text;
                        for (int i = 0; i < 256; ++i) text += "\\x01";
                        return text + "\xe2\x80\xa6";
                    }()},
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

// A whole text, such as a path, keeps every character and shows only its controls.
TEST(VisibleControlsTest, ShowsControlsAndKeepsEverythingElseUncut) {
    const std::string long300(300, 'p');
    EXPECT_EQ(VisibleControls(long300), long300);
    EXPECT_EQ(VisibleControls("/tmp/caf\xe9/\xc3\xab.txt"), "/tmp/caf\xe9/\xc3\xab.txt");
    EXPECT_EQ(VisibleControls(long300 + "\x1b[2J\t"), long300 + "\\x1b[2J\\x09");
}

// The messages about files quote their paths, which come from outside too.
TEST(VisibleControlsTest, FileMessagesShowControlsInTheirPaths) {
    TempDir dir;
    const std::string name =
        "a\x1b]0;owned\x07"
        "b";
    const std::string shown = dir.File("a\\x1b]0;owned\\x07b");
    try {
        ReadFileBytes(dir.File(name), 100);
        ADD_FAILURE() << "a missing file was read";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + shown + "\". No such file or directory");
    }
    ASSERT_EQ(mkfifo(dir.File(name).c_str(), 0600), 0);
    try {
        WriteOutputFile(dir.File(name), "x");
        ADD_FAILURE() << "a pipe was written";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + shown + "\". Not a regular file");
    }
}

}  // namespace
