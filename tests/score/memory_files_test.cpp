// memory_files_test.cpp: the web page's files kept in memory answer as files on a disk do: the
// same reads, limits and messages, saves that replace a shipped file whole, and the score file's
// reading and merging by line on top of them.
#include "platform/memory/memory_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/score_import.h"
#include "platform/exceptions.h"
#include "platform/file_bytes.h"
#include "platform/text_file.h"

namespace {

// Returns what reading `path` gives: its bytes, or the error's message.
std::string ReadOutcome(const std::string& path, std::size_t maxBytes = kMaxTextFileBytes) {
    // Only EFOpenError becomes text; any other exception escapes and fails the calling test.
    // Contents and message come back in the same string, so a test must compare with the exact
    // text to tell them apart.
    try {
        return ReadFileBytes(path, maxBytes);
    } catch (const EFOpenError& e) {
        return e.what();
    }
}

// No test here empties the store, so each keeps to folder names of its own; reusing one could let
// an earlier test's file answer.
TEST(MemoryFiles, PathsNameFilesAsFullPathWritesThem) {
    ReplaceFileBytes("paths/score", "kept");
    struct Case {
        const char* path;
        const char* full;
    };
    // All five spellings must reach the one file stored above. Nothing creates "paths/x", so the
    // ".." has to be resolved from the path's text alone.
    for (const Case& c :
         {Case{"paths/score", "/paths/score"}, Case{"./paths/score", "/paths/score"},
          Case{"/paths/score", "/paths/score"}, Case{"paths/x/../score", "/paths/score"},
          Case{"//paths///score", "/paths/score"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FullPath(c.path), c.full);
        EXPECT_EQ(ReadOutcome(c.path), "kept");
        EXPECT_TRUE(PathTaken(c.path));
        EXPECT_EQ(FileSize(c.path), std::optional<std::uintmax_t>(4));
    }
}

TEST(MemoryFiles, MissingAndTooLargeFilesAreRefusedAsOnADisk) {
    EXPECT_EQ(ReadOutcome("missing/score"),
              "Cannot open file \"/missing/score\". No such file or directory");
    EXPECT_FALSE(PathTaken("missing/score"));
    EXPECT_EQ(FileSize("missing/score"), std::nullopt);

    // The limit is inclusive: 11 bytes are refused whole at a limit of 10, not cut short, and are
    // read at a limit of 11.
    ReplaceFileBytes("large/score", std::string(11, 'x'));
    EXPECT_EQ(ReadOutcome("large/score", 10),
              "Cannot open file \"/large/score\". File is larger than 10 bytes");
    EXPECT_EQ(ReadOutcome("large/score", 11), std::string(11, 'x'));
    // A control character in a name is shown, not obeyed.
    EXPECT_EQ(ReadOutcome("bad\nname"),
              "Cannot open file \"/bad\\x0aname\". No such file or directory");
}

TEST(MemoryFiles, ShippedFilesAreReadInPlaceUntilASaveOrRemovalReplacesThem) {
    static constexpr char kShipped[] = "1 : 999\r\n2 : 50\r\n";
    ShipFile("shipped/score", kShipped);
    EXPECT_EQ(ReadTextLines("shipped/score"), (std::vector<std::string>{"1 : 999", "2 : 50"}));

    // The save leaves one line ended by CR LF. The shipped second line must be gone, and the
    // shipped array itself must keep its old bytes.
    WriteTextLines("shipped/score", {"1 : 40"});
    EXPECT_EQ(ReadOutcome("shipped/score"), "1 : 40\r\n");
    EXPECT_EQ(std::string(kShipped), "1 : 999\r\n2 : 50\r\n");

    ShipFile("shipped/levels/a.txt", "a");
    ShipFile("shipped/levelsb.txt", "b");
    // "levelsb.txt" begins with the folder name "levels", so matching by bare prefix would list it
    // there too. The order is by byte: '/' comes before 'b'.
    EXPECT_EQ(FilesUnder("shipped"),
              (std::vector<std::string>{"/shipped/levels/a.txt", "/shipped/levelsb.txt",
                                        "/shipped/score"}));
    EXPECT_EQ(FilesUnder("/shipped/levels/"), (std::vector<std::string>{"/shipped/levels/a.txt"}));

    RemoveFile("shipped/score");
    EXPECT_FALSE(PathTaken("shipped/score"));
    // Removing a file that is already gone must do nothing; an exception here would fail the test.
    RemoveFile("shipped/score");
    EXPECT_EQ(FilesUnder("shipped/levels").size(), 1u);
}

TEST(MemoryFiles, AnUpdateSeesTheFileAsItIsAndNothingForOneThatCannotBeRead) {
    std::vector<std::optional<std::vector<std::string>>> seen;
    const auto keepSeen = [&](const std::optional<std::vector<std::string>>& current) {
        seen.push_back(current);
        // The size is taken after the push, so the calls write "1 : 1", "1 : 2" and "1 : 3" in
        // turn.
        return std::vector<std::string>{"1 : " + std::to_string(seen.size())};
    };
    UpdateTextLines("update/score", keepSeen);
    UpdateTextLines("update/score", keepSeen);
    // One byte over the limit makes the file unreadable, so the third update gets nullopt, as for
    // a missing file, yet still replaces it.
    ReplaceFileBytes("update/score", std::string(kMaxTextFileBytes + 1, '1'));
    UpdateTextLines("update/score", keepSeen);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::nullopt);
    EXPECT_EQ(seen[1], (std::vector<std::string>{"1 : 1"}));
    EXPECT_EQ(seen[2], std::nullopt);
    EXPECT_EQ(ReadOutcome("update/score"), "1 : 3\r\n");

    // An update that fails leaves the file as it was.
    EXPECT_THROW(UpdateFileBytes("update/score", kMaxTextFileBytes,
                                 [](const std::optional<std::string>&) -> std::string {
                                     throw EFCreateError("no");
                                 }),
                 EFCreateError);
    EXPECT_EQ(ReadOutcome("update/score"), "1 : 3\r\n");
}

TEST(MemoryFiles, AChosenScoreFileTooLargeIsToldBeforeItIsRead) {
    LevelBests bests{};
    ReplaceFileBytes("import/score", std::string(kMaxTextFileBytes + 1, '\n'));
    const ScoreImport large =
        CheckScoreImportFile("import/score", "score", bests, Language::English);
    EXPECT_FALSE(large.Good());
    // Empty lines would be refused as score lines too, so the limit's number in the message is
    // what shows that the size decided.
    EXPECT_NE(large.problem.find(std::to_string(kMaxTextFileBytes)), std::string::npos)
        << large.problem;

    // A missing file must come back as a problem to show, not as an exception.
    const ScoreImport missing =
        CheckScoreImportFile("import/none", "none", bests, Language::English);
    EXPECT_FALSE(missing.Good());
    EXPECT_NE(missing.problem.find("none"), std::string::npos) << missing.problem;
}

}  // namespace
