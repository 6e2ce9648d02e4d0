// text_file_test.cpp: tests of splitting, reading and saving text files by line.
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/exceptions.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// One text and the lines it must split into. A line end closes a line rather than separating two,
// so "a\n" gives one line and "\r\n" gives one empty line.
struct SplitCase {
    std::string text;
    Lines lines;
};

// googletest finds this by argument lookup when it names a failing case; PrintToString escapes CR,
// LF and zero bytes, which would otherwise garble the report.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, EndsLinesAtCrLfOrCrLfAndStopsAtAZeroByte) {
    EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

// The texts holding a zero byte are built with an explicit length, because the constructor from a
// plain literal would stop at that byte and the case would test nothing.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, SplitLinesTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"a\nb\n", {"a", "b"}}, SplitCase{"a\rb\r", {"a", "b"}},
                      SplitCase{"a\r\nb", {"a", "b"}},
                      // LF CR is two line ends, the second line empty.
                      SplitCase{"a\n\rb", {"a", "", "b"}}, SplitCase{"a\r\r\nb", {"a", "", "b"}},
                      SplitCase{"\r\n", {""}}, SplitCase{"\r\n\r\n", {"", ""}},
                      SplitCase{"\n\n\n", {"", "", ""}},
                      SplitCase{"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
                      SplitCase{std::string("a\r\nb\0c\r\nd", 10), {"a", "b"}},
                      SplitCase{std::string("\0a", 2), {}}, SplitCase{" a \r\n", {" a "}}));

TEST(ReadTextLinesTest, ReadsEveryByteOfALineAsItStands) {
    TempDir dir;
    const std::string path = dir.File("score");
    // The three line ends differ: LF, CR LF, then a lone CR. The bytes E9 EB are not valid UTF-8,
    // so any decoding on the way would change them.
    WriteBytes(path, "1 : 5\n2 : \xe9\xeb\r\n\t3 \r");
    EXPECT_EQ(ReadTextLines(path), (Lines{"1 : 5", "2 : \xe9\xeb", "\t3 "}));
}

TEST(ReadTextLinesTest, MissingFileNamesItsFullPathAndTheReason) {
    TempDir dir;
    const std::string path = dir.File("score");
    try {
        ReadTextLines(path);
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot open file \"" + path + "\". No such file or directory");
    }
}

TEST(ReadTextLinesTest, RelativeNameIsReportedWithTheFullPath) {
    TempDir dir;
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    // Stays empty if nothing is thrown, and then the prefix check at the end fails.
    std::string message;
    try {
        ReadTextLines("score");
    } catch (const EFOpenError& e) {
        message = e.what();
    }
    // The current directory belongs to the whole process, so it is put back before the check and
    // before TempDir removes the folder.
    std::filesystem::current_path(old);
    // The temporary folder may be reached through a symbolic link, while the current directory is
    // reported with links resolved; canonical makes the two comparable.
    const std::string full = std::filesystem::canonical(dir.Path()) / "score";
    // Searching backwards from position 0 can match just at the start, so this tests a prefix and
    // leaves the reason open.
    EXPECT_EQ(message.rfind("Cannot open file \"" + full + "\". ", 0), 0u) << message;
}

TEST(WriteTextLinesTest, EndsEveryLineWithCrLfAndReplacesTheOldContentWhole) {
    TempDir dir;
    const std::string path = dir.File("score");
    // Longer than the 12 bytes written next, so a file overwritten without truncation would show a
    // leftover tail.
    WriteBytes(path, "a much longer old content that must not survive\n");
    WriteTextLines(path, {"1 : 5", "", "x"});
    EXPECT_EQ(ReadBytes(path), "1 : 5\r\n\r\nx\r\n");
    WriteTextLines(path, {});
    EXPECT_EQ(ReadBytes(path), "");
}

TEST(WriteTextLinesTest, SavedLinesReadBackTheSame) {
    TempDir dir;
    const std::string path = dir.File("score");
    const Lines lines{"1 : 999", " lead", "trail ", "", "20 : 3"};
    WriteTextLines(path, lines);
    EXPECT_EQ(ReadTextLines(path), lines);
}

// Creation fails when the folder is missing or is a plain file; nothing may be left behind.
TEST(WriteTextLinesTest, UncreatableFileNamesItsFullPathAndTheReasonAndCreatesNothing) {
    TempDir dir;
    WriteBytes(dir.File("plain"), "");
    const std::pair<std::string, std::string> cases[] = {
        {dir.File("missing/score"), "No such file or directory"},
        {dir.File("plain/score"), "Not a directory"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            WriteTextLines(path, {"1 : 5"});
            // Unlike FAIL, this does not leave the test, so the second path is still tried.
            ADD_FAILURE() << "no error for " << path;
        } catch (const EFCreateError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + path + "\". " + reason);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    EXPECT_EQ(ReadBytes(dir.File("plain")), "");
}

TEST(UpdateTextLinesTest, HandsTheLinesAsTheyAreNowAndWritesWhatComesBackWithCrLf) {
    TempDir dir;
    const std::string path = dir.File("score");
    WriteBytes(path, "1 : 5\n2 : 6\r");
    // Starts without a value, so the comparison below also fails if the callback is never run or
    // is handed no lines.
    std::optional<Lines> seen;
    const Lines written = UpdateTextLines(path, [&](const std::optional<Lines>& current) {
        seen = current;
        return Lines{"1 : 4", "2 : 6"};
    });
    EXPECT_EQ(seen, (Lines{"1 : 5", "2 : 6"}));
    EXPECT_EQ(written, (Lines{"1 : 4", "2 : 6"}));
    EXPECT_EQ(ReadBytes(path), "1 : 4\r\n2 : 6\r\n");
}

// Lowers the limit on the size of the files this process writes, while it lives; unlike
// permissions this stops writes for root as well.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default SIGXFSZ ends the process; when it is ignored, a write past the limit fails
        // with EFBIG instead. It is set before the limit drops.
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        // Lowers the soft limit alone: an unprivileged process may raise that again up to the hard
        // limit, which the destructor relies on.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_handler_);
    }

  private:
    rlimit old_{};
    sighandler_t old_handler_;
};

TEST(WriteTextLinesTest, WriteThatFailsHalfwayLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.File("score");
    const std::string old = "1 : 999\r\n2 : 999\r\n";
    WriteBytes(path, old);
    // 200 lines of 10 characters plus CR LF make 2400 bytes, far beyond the 64 allowed below.
    const Lines lines(200, "20 : 12345");
    {
        // Lives in its own block so that the normal limit is back before the folder is examined.
        FileSizeLimit limit(64);
        try {
            WriteTextLines(path, lines);
            ADD_FAILURE() << "no error";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + path + "\". File too large");
        }
    }
    EXPECT_EQ(ReadBytes(path), old);
    // Only the score file is left: no half-written temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
