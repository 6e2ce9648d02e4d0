// file_bytes_test.cpp: tests of bounded reads, atomic saves that keep mode and owner, and
// updates under a lock, against hostile files.
#include "platform/file_bytes.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/text_file.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMebibyte = 1024 * 1024;
constexpr std::uint64_t kTenGigabytes = 10ull << 30;

// Makes a file of the given size that takes no room on the disk.
void MakeSparse(const std::string& path, std::uint64_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
    close(fd);
}

// Returns what reading a score file gives: its number of lines, or the error's message.
std::string ReadOutcome(const std::string& path) {
    try {
        return "lines " + std::to_string(ReadTextLines(path).size());
    } catch (const EFOpenError& e) {
        return e.what();
    }
}

// One thing found under the score file's name, and what reading it must give.
struct HostileCase {
    const char* name;
    std::function<void(const TempDir& dir, const std::string& path)> make;
    // The reason in the error's message; empty when the file must be read.
    std::string reason;
    std::string read = "";
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

const std::string kTooLarge = "File is larger than 1048576 bytes";

const HostileCase kHostileCases[] = {
    {"Fifo", [](const TempDir&, const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
     "Not a regular file"},
    {"Folder", [](const TempDir&, const std::string& p) { fs::create_directory(p); },
     "Not a regular file"},
    {"LinkToDevZero",
     [](const TempDir&, const std::string& p) { fs::create_symlink("/dev/zero", p); },
     "Not a regular file"},
    {"SparseTenGigabytes",
     [](const TempDir&, const std::string& p) { MakeSparse(p, kTenGigabytes); }, kTooLarge},
    {"TwoMegabytes",
     [](const TempDir&, const std::string& p) { WriteBytes(p, std::string(2 * kMebibyte, 'x')); },
     kTooLarge},
    {"OneByteOverTheLimit",
     [](const TempDir&, const std::string& p) { WriteBytes(p, std::string(kMebibyte + 1, '\n')); },
     kTooLarge},
    {"ExactlyTheLimit",
     [](const TempDir&, const std::string& p) { WriteBytes(p, std::string(kMebibyte, '\n')); }, "",
     "lines 1048576"},
    {"LinkToAScoreFile",
     [](const TempDir& dir, const std::string& p) {
         WriteBytes(dir.File("real"), "1 : 5\r\n2 : 6\r\n");
         fs::create_symlink("real", p);
     },
     "", "lines 2"},
};

class HostileScoreFileTest : public ::testing::TestWithParam<HostileCase> {};

// Each read runs in a child with a time bound and, outside the sanitizer build, a bound on its
// memory: a read that waits on a pipe or fills the memory ends the child instead of the tests.
TEST_P(HostileScoreFileTest, IsRefusedBeforeReadingOrReadWithinBounds) {
    const HostileCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("score");
    c.make(dir, path);
    const ChildOutcome outcome = RunBounded([&] { return ReadOutcome(path); });
    ASSERT_TRUE(outcome.finished) << outcome.text;
    EXPECT_EQ(outcome.text,
              c.reason.empty() ? c.read : "Cannot open file \"" + path + "\". " + c.reason);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileScoreFileTest, ::testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFileBytesTest, ReadsUpToItsOwnLimitAndNoMore) {
    TempDir dir;
    const std::string path = dir.File("picture");
    for (const std::size_t size : {0, 1, 9, 10, 11, 200'000}) {
        WriteBytes(path, std::string(size, 'b'));
        if (size <= 10) {
            EXPECT_EQ(ReadFileBytes(path, 10), std::string(size, 'b'));
            continue;
        }
        try {
            ReadFileBytes(path, 10);
            ADD_FAILURE() << "no error for " << size << " bytes";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot open file \"" + path + "\". File is larger than 10 bytes");
        }
    }
}

// ---- Saving.

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// A save replaces the file by a new one, which must not fall back to the creator's defaults.
TEST(ReplaceFileBytesTest, KeepsTheModeOfTheFileItReplaces) {
    TempDir dir;
    const std::string path = dir.File("score");
    for (const mode_t mode : {0444, 0600, 0640, 0666}) {
        // A plain user's read-only file is refused instead (below); root may write it.
        if ((mode & 0200) == 0 && geteuid() != 0) continue;
        WriteBytes(path, "old\r\n");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ReplaceFileBytes(path, "new\r\n");
        EXPECT_EQ(ReadBytes(path), "new\r\n");
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    }
}

TEST(ReplaceFileBytesTest, NewFileTakesTheUsualModeForNewFiles) {
    TempDir dir;
    const mode_t mask = umask(022);
    ReplaceFileBytes(dir.File("score"), "x");
    umask(mask);
    EXPECT_EQ(ModeOf(dir.File("score")), 0644u);
}

TEST(ReplaceFileBytesTest, KeepsTheOwnerAndGroupOfTheFileItReplaces) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    constexpr uid_t kNobody = 65534;
    TempDir dir;
    const std::string path = dir.File("score");
    WriteBytes(path, "old");
    ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    ReplaceFileBytes(path, "new");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kNobody);
    EXPECT_EQ(info.st_gid, kNobody);
}

TEST(ReplaceFileBytesTest, SymbolicLinkStaysAndItsTargetIsReplaced) {
    TempDir dir;
    const std::string path = dir.File("score");
    WriteBytes(dir.File("real"), "old");
    fs::create_symlink("real", path);
    ReplaceFileBytes(path, "new");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(ReadBytes(dir.File("real")), "new");
}

// ---- Updating under the lock.

TEST(UpdateFileBytesTest, GivesUpWhenAnotherProgramHoldsTheLockPastTheWait) {
    TempDir dir;
    const std::string path = dir.File("score");
    WriteBytes(path, "old");
    const pid_t child = HoldLock(path, [] { pause(); });
    ASSERT_GT(child, 0);
    bool updated = false;
    try {
        UpdateFileBytes(
            path, kMebibyte,
            [&](const std::optional<std::string>&) {
                updated = true;
                return std::string("new");
            },
            std::chrono::milliseconds(300));
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + path + "\". File is locked by another program");
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(updated);
    EXPECT_EQ(ReadBytes(path), "old");
}

// The holder replaces the file before it lets go, as another game's save does: the update must
// wait for it, notice that the file it locked is gone, and start from the holder's file.
TEST(UpdateFileBytesTest, WaitsForTheLockAndStartsFromTheFileTheHolderLeft) {
    TempDir dir;
    const std::string path = dir.File("score");
    WriteBytes(path, "old");
    const pid_t child = HoldLock(path, [&] {
        usleep(200'000);
        ReplaceFileBytes(path, "holder's");
    });
    ASSERT_GT(child, 0);
    std::optional<std::string> seen;
    UpdateFileBytes(path, kMebibyte, [&](const std::optional<std::string>& current) {
        seen = current;
        return current.value_or("") + " and mine";
    });
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen, std::optional<std::string>("holder's"));
    EXPECT_EQ(ReadBytes(path), "holder's and mine");
}

// A file that cannot be read hands nothing to the update, which still replaces it.
TEST(UpdateFileBytesTest, HandsNothingForAMissingOrOversizedFile) {
    TempDir dir;
    const std::string path = dir.File("score");
    for (const bool exists : {false, true}) {
        if (exists) MakeSparse(path, kTenGigabytes);
        std::optional<std::string> seen = "unset";
        UpdateFileBytes(path, kMebibyte, [&](const std::optional<std::string>& current) {
            seen = current;
            return std::string("fresh");
        });
        EXPECT_EQ(seen, std::nullopt) << exists;
        EXPECT_EQ(ReadBytes(path), "fresh");
    }
}

TEST(UpdateFileBytesTest, FolderInTheFilesPlaceIsNotReplaced) {
    TempDir dir;
    const std::string path = dir.File("score");
    fs::create_directory(path);
    try {
        UpdateFileBytes(path, kMebibyte, [](const auto&) { return std::string("x"); });
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + path + "\". Is a directory");
    }
    EXPECT_TRUE(fs::is_directory(path));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// ---- Saving next to odd files, as a plain user.

constexpr uid_t kNobody = 65534;

// Saves bytes as the game does, under the lock, in a bounded child running as a plain user:
// `nobody` when the tests run as root, whom no mode stops, the test's own user otherwise. Returns
// "saved" or the error's message. `inChild` runs first in the child, as that user.
std::string SaveAsPlayer(
    const std::string& path, const std::string& bytes,
    const std::function<void()>& inChild = [] {}) {
    const ChildOutcome outcome = RunBounded([&]() -> std::string {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            return "cannot become a plain user";
        }
        inChild();
        try {
            UpdateFileBytes(path, kMebibyte, [&](const auto&) { return bytes; });
            return "saved";
        } catch (const EFCreateError& e) {
            return e.what();
        }
    });
    EXPECT_TRUE(outcome.finished) << outcome.text;
    return outcome.text;
}

// A folder of the player's own, holding a score file of the player's with the given mode.
class PlayerSaveTest : public ::testing::Test {
  protected:
    PlayerSaveTest() {
        fs::permissions(dir_.Path(), fs::perms(0755));
        fs::create_directory(folder_);
        GiveToPlayer(folder_);
    }
    ~PlayerSaveTest() override {
        // A folder made read-only must still be emptied at the end.
        fs::permissions(folder_, fs::perms(0755));
    }

    static void GiveToPlayer(const std::string& path) {
        if (geteuid() == 0) ASSERT_EQ(lchown(path.c_str(), kNobody, kNobody), 0) << path;
    }
    void MakeScore(const std::string& bytes, mode_t mode) {
        WriteBytes(path_, bytes);
        GiveToPlayer(path_);
        ASSERT_EQ(chmod(path_.c_str(), mode), 0);
    }
    void MakeFolderReadOnly() { fs::permissions(folder_, fs::perms(0555)); }
    std::string CreateError(const std::string& reason) const {
        return "Cannot create file \"" + path_ + "\". " + reason;
    }
    // The names in the folder: a save leaves no temporary file behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir_;
    const std::string folder_ = dir_.File("game");
    const std::string path_ = folder_ + "/score";
};

// The owner made the file read-only: the save says so, however the folder would let it replace
// the file.
TEST_F(PlayerSaveTest, ReadOnlyFileIsRefusedAndKept) {
    MakeScore("old\r\n", 0444);
    EXPECT_EQ(SaveAsPlayer(path_, "new\r\n"), CreateError("Permission denied"));
    EXPECT_EQ(ReadBytes(path_), "old\r\n");
    EXPECT_EQ(ModeOf(path_), 0444u);
    EXPECT_EQ(Names(), std::vector<std::string>{"score"});
}

// The folder takes no new file, but the file may be written: it is written through itself, the
// same file with its mode, longer or shorter than before.
TEST_F(PlayerSaveTest, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
    MakeScore("1 : 999\r\n2 : 999\r\n", 0640);
    MakeFolderReadOnly();
    struct stat before {};
    ASSERT_EQ(stat(path_.c_str(), &before), 0);
    for (const std::string bytes : {"1 : 124\r\n2 : 999\r\n3 : 1\r\n", "1 : 5\r\n", ""}) {
        EXPECT_EQ(SaveAsPlayer(path_, bytes), "saved");
        EXPECT_EQ(ReadBytes(path_), bytes);
    }
    struct stat after {};
    ASSERT_EQ(stat(path_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ModeOf(path_), 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"score"});
}

// A write in place that cannot finish (here a limit on the file's size, as a full disk would)
// stops before it changes an old byte.
TEST_F(PlayerSaveTest, InPlaceWriteThatCannotFinishLeavesTheOldBytes) {
    MakeScore("1 : 999\r\n", 0644);
    MakeFolderReadOnly();
    const auto limitFileSize = [] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    EXPECT_EQ(SaveAsPlayer(path_, std::string(200, 'x'), limitFileSize),
              CreateError("File too large"));
    EXPECT_EQ(ReadBytes(path_), "1 : 999\r\n");
}

// What the player cannot change is named as the reason, never the save's temporary file.
TEST_F(PlayerSaveTest, ReadOnlyFolderWithoutAWritableFileNamesTheRealProblem) {
    MakeFolderReadOnly();
    EXPECT_EQ(SaveAsPlayer(path_, "new"), CreateError("Permission denied"));
    EXPECT_TRUE(Names().empty());
    fs::permissions(folder_, fs::perms(0755));
    MakeScore("old", 0444);
    MakeFolderReadOnly();
    EXPECT_EQ(SaveAsPlayer(path_, "new"), CreateError("Permission denied"));
    EXPECT_EQ(ReadBytes(path_), "old");
}

// A link to a file that is not there yet: the save makes the file the link names, through every
// link of a chain, and the links stay links.
TEST_F(PlayerSaveTest, DanglingLinkGetsItsTargetMade) {
    fs::create_directory(folder_ + "/saves");
    GiveToPlayer(folder_ + "/saves");
    fs::create_symlink("saves/chain", path_);
    fs::create_symlink("score-file", folder_ + "/saves/chain");
    EXPECT_EQ(SaveAsPlayer(path_, "new\r\n"), "saved");
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_TRUE(fs::is_symlink(folder_ + "/saves/chain"));
    EXPECT_EQ(ReadBytes(folder_ + "/saves/score-file"), "new\r\n");
    EXPECT_EQ(ReadBytes(path_), "new\r\n");
}

// A link into a folder that is missing, or a loop of links: nothing is made, and the link stays.
TEST_F(PlayerSaveTest, LinkThatCannotLeadToAFileIsReportedAndKept) {
    const std::pair<std::string, std::string> kCases[] = {
        {"missing/score", "No such file or directory"},
        {"score", "Too many levels of symbolic links"},
    };
    for (const auto& [target, reason] : kCases) {
        SCOPED_TRACE(target);
        fs::remove(path_);
        fs::create_symlink(target, path_);
        EXPECT_EQ(SaveAsPlayer(path_, "new"), CreateError(reason));
        EXPECT_TRUE(fs::is_symlink(path_));
        EXPECT_EQ(fs::read_symlink(path_), target);
        EXPECT_EQ(Names(), std::vector<std::string>{"score"});
    }
}

}  // namespace
