// tool_main_test.cpp: wendeloop-improve and wendeloop-solve as programs, run as children on
// hostile command lines, scripts, output paths and memory limits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tools/sim/improve.h"

#if !defined(WENDELOOP_SOLVE) || !defined(WENDELOOP_IMPROVE)
#error "WENDELOOP_SOLVE and WENDELOOP_IMPROVE must name the tools"
#endif

namespace {

namespace fs = std::filesystem;

// Far more than an honest run of either tool takes, far less than a script's presses spelt out.
constexpr std::size_t kToolAddressBytes = std::size_t{768} << 20;

// The address-space bound where it works; under AddressSanitizer a run goes without one.
std::size_t ToolAddressBytes() { return kAddressLimitWorks ? kToolAddressBytes : 0; }

const std::string kLevel4 = std::string(WENDELOOP_SOURCE_DIR) + "/solutions/level04.txt";

// The two ways of running the post-pass on a script, with options after it.
std::vector<std::string> ImproveCommand(bool solve, const std::string& script,
                                        std::vector<std::string> options = {}) {
    if (solve) options.insert(options.begin(), {"--improve"});
    options.insert(options.begin() + (solve ? 1 : 0), script);
    return options;
}

const char* PostPass(bool solve) { return solve ? WENDELOOP_SOLVE : WENDELOOP_IMPROVE; }

// A number that is no number, one too large for its type and one whose negation overflows: each
// is refused as a bad command line, not ended by an exception or undefined behaviour.
TEST(ImproveMainTest, BadNumbersGiveTheUsageAndStatus2) {
    const std::vector<std::vector<std::string>> improveOptions = {
        {"--pairs", "abc"},
        {"--nodes", "99999999999999999999"},
        {"--max-shift", "2147483648"},
        {"--max-shift", "-1"},
        {"--window", "4001"},
        {"--nodes", "0"},
        {"--at", "1e3"},
        {"--keep", ""},
    };
    for (const auto& options : improveOptions) {
        const ToolRun run = RunTool(WENDELOOP_IMPROVE, ImproveCommand(false, kLevel4, options));
        EXPECT_EQ(run.status, 2) << options[0] << " " << options[1];
        EXPECT_EQ(run.errors.rfind("usage: wendeloop-improve SCRIPT", 0), 0u) << run.errors;
    }
    const std::vector<std::vector<std::string>> solveOptions = {
        {"abc"}, {"99999999999999999999"}, {"80", "3", "2147483648"}, {"80", "4001"}};
    for (const auto& options : solveOptions) {
        const ToolRun run = RunTool(WENDELOOP_SOLVE, ImproveCommand(true, kLevel4, options));
        EXPECT_EQ(run.status, 2) << options.back();
        EXPECT_EQ(run.errors.rfind("usage: wendeloop-solve LEVEL", 0), 0u) << run.errors;
    }
}

// One script path that the post-pass must refuse, and what it says after "PROGRAM: ".
struct ScriptCase {
    const char* name;
    std::function<std::string(const TempDir& dir)> make;  // returns the script's path
    std::function<std::string(const std::string& path)> error;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

std::string NotRegular(const std::string& path) {
    return "Cannot open file \"" + path + "\". Not a regular file.";
}

// Presses spelt out would take gigabytes: the line that passes the limit is refused first.
std::string ManyPresses(const TempDir& dir) {
    std::string text = "select 1\n";
    for (int i = 0; i < 300; ++i) text += "down 1000000\n";
    WriteBytes(dir.File("presses.txt"), text);
    return dir.File("presses.txt");
}

// The three commands that read a solving script: wendeloop-improve, and wendeloop-solve's
// --improve and --repair.
enum class ScriptReader { Improve, SolveImprove, SolveRepair };

// The test names' suffixes, in the order of ScriptReader.
constexpr const char* kReaderSuffixes[] = {"_Improve", "_Solve", "_Repair"};

class ImproveScriptTest : public ::testing::TestWithParam<std::tuple<ScriptCase, ScriptReader>> {};

// Every command reads scripts with the shared bounded reader: a pipe, a device or a folder is
// refused at once, and a script beyond a solution's presses is refused before it takes memory.
TEST_P(ImproveScriptTest, RefusesTheScriptWithAMessageAndStatus2) {
    const auto& [c, reader] = GetParam();
    const bool solve = reader != ScriptReader::Improve;
    TempDir dir;
    const std::string path = c.make(dir);
    const std::vector<std::string> command = reader == ScriptReader::SolveRepair
                                                 ? std::vector<std::string>{"--repair", path}
                                                 : ImproveCommand(solve, path);
    const ToolRun run = RunTool(PostPass(solve), command, ToolAddressBytes());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, std::string(solve ? "wendeloop-solve: " : "wendeloop-improve: ") +
                              c.error(path) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ImproveScriptTest,
    ::testing::Combine(
        ::testing::Values(
            ScriptCase{"Fifo",
                       [](const TempDir& d) {
                           mkfifo(d.File("pipe").c_str(), 0600);
                           return d.File("pipe");
                       },
                       NotRegular},
            ScriptCase{"Folder", [](const TempDir& d) { return d.Path().string(); }, NotRegular},
            ScriptCase{"Device", [](const TempDir&) { return std::string("/dev/zero"); },
                       NotRegular},
            ScriptCase{"MillionsOfPresses", ManyPresses,
                       [](const std::string&) {
                           return "line 2: more than 4000 presses and selects for a solution: "
                                  "down 1000000";
                       }},
            ScriptCase{"OneEventBeyondTheLimit",
                       [](const TempDir& d) {
                           WriteBytes(d.File("over.txt"), "select 1\ndown 3998\ntick 9\nup\nup\n");
                           return d.File("over.txt");
                       },
                       [](const std::string&) {
                           return "line 5: more than 4000 presses and selects for a solution: up";
                       }}),
        ::testing::Values(ScriptReader::Improve, ScriptReader::SolveImprove,
                          ScriptReader::SolveRepair)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               kReaderSuffixes[static_cast<int>(std::get<1>(info.param))];
    });

// A script at the limit is a script like any other: it is read and replayed.
TEST(ImproveScriptLimitTest, AScriptAtTheLimitIsRead) {
    std::string text = "select 1\n";
    text += "down " + std::to_string(kMaxSolutionEvents - 1) + "\n";
    EXPECT_EQ(ReadTimeline(text).events.size(), static_cast<std::size_t>(kMaxSolutionEvents));
    EXPECT_THROW(ReadTimeline(text + "up\n"), ScriptError);
}

// An output path that is no regular file is refused with the reason, never waited on; the
// solver refuses it before it searches.
TEST(ToolOutputTest, APipeAsTheOutputIsRefusedAtOnce) {
    TempDir dir;
    const std::string pipe = dir.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string refused = "Cannot create file \"" + pipe + "\". Not a regular file.\n";
    const ToolRun solve = RunTool(WENDELOOP_SOLVE, {"6", "--out", pipe});
    EXPECT_EQ(solve.status, 1);
    EXPECT_EQ(solve.errors, "wendeloop-solve: " + refused);
    const ToolRun improve = RunTool(WENDELOOP_IMPROVE, {kLevel4, "--keep", pipe});
    EXPECT_EQ(improve.status, 1);
    EXPECT_NE(improve.errors.find("wendeloop-improve: " + refused), std::string::npos)
        << improve.errors;
}

// A small budget stops a search that would outgrow it: the run ends cleanly and says why. The
// budget is tiny so that the run stays short in a sanitized build too.
TEST(SolveMemoryTest, TheMemoryBudgetStopsTheSearchAndIsNamed) {
    const ToolRun run = RunTool(WENDELOOP_SOLVE, {"20", "--memory", "16"}, ToolAddressBytes());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("no solution found after "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(", stopped by the memory budget of 16 MB (--memory); lower bound "),
              std::string::npos)
        << run.errors;
}

// Memory that runs out before the budget does is reported, not ended by an abort.
TEST(SolveMemoryTest, RunningOutOfMemoryIsReportedWithStatus1) {
    if (!kAddressLimitWorks) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
    const ToolRun run =
        RunTool(WENDELOOP_SOLVE, {"20", "--memory", "100000"}, std::size_t{96} << 20);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("wendeloop-solve: out of memory\n"), std::string::npos) << run.errors;
}

}  // namespace
