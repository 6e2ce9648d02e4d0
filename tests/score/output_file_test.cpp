// output_file_test.cpp: output files at a given path: written whole when they are regular files
// or new, refused at once otherwise.
#include "platform/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/exceptions.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct OutputCase {
    const char* name;
    std::function<void(const TempDir& dir, const std::string& path)> make;
    const char* error;  // the reason after "Cannot create file "PATH". "; empty: written
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class OutputFileTest : public ::testing::TestWithParam<OutputCase> {};

// The write runs in a child with a time limit: a pipe without a reader would keep it waiting.
TEST_P(OutputFileTest, WritesARegularFileWholeOrRefusesAtOnce) {
    const OutputCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("out");
    c.make(dir, path);
    const ChildOutcome outcome = RunBounded([&] {
        try {
            WriteOutputFile(path, "new bytes\n");
        } catch (const EFCreateError& e) {
            return std::string(e.what());
        }
        return std::string();
    });
    ASSERT_TRUE(outcome.finished) << outcome.text;
    if (*c.error == '\0') {
        EXPECT_EQ(outcome.text, "");
        EXPECT_EQ(ReadBytes(path), "new bytes\n");
    } else {
        EXPECT_EQ(outcome.text, "Cannot create file \"" + path + "\". " + c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OutputFileTest,
    ::testing::Values(
        OutputCase{"New", [](const TempDir&, const std::string&) {}, ""},
        OutputCase{
            "LongerFileIsEmptiedFirst",
            [](const TempDir&, const std::string& p) { WriteBytes(p, std::string(100, 'x')); }, ""},
        OutputCase{"Fifo", [](const TempDir&, const std::string& p) { mkfifo(p.c_str(), 0600); },
                   "Not a regular file"},
        OutputCase{"LinkToAFifo",
                   [](const TempDir& d, const std::string& p) {
                       mkfifo(d.File("pipe").c_str(), 0600);
                       fs::create_symlink(d.File("pipe"), p);
                   },
                   "Not a regular file"},
        OutputCase{"Device",
                   [](const TempDir&, const std::string& p) { fs::create_symlink("/dev/null", p); },
                   "Not a regular file"},
        OutputCase{"Folder", [](const TempDir&, const std::string& p) { fs::create_directory(p); },
                   "Not a regular file"},
        OutputCase{"MissingFolder",
                   [](const TempDir& d, const std::string&) { fs::remove(d.Path()); },
                   "No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// A link to a file is written through: the link stays, the file it names changes.
TEST(OutputFileLinkTest, KeepsTheLinkAndWritesItsTarget) {
    TempDir dir;
    WriteBytes(dir.File("target"), "old bytes that are longer");
    fs::create_symlink(dir.File("target"), dir.File("link"));
    WriteOutputFile(dir.File("link"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.File("link")));
    EXPECT_EQ(ReadBytes(dir.File("target")), "new");
}

}  // namespace
