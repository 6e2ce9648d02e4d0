// sim_main_test.cpp: the wendeloop-sim program itself, run as a child on hostile scripts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tools/sim/simulator.h"

#ifndef WENDELOOP_SIM
#error "WENDELOOP_SIM must name the simulator program"
#endif

namespace {

namespace fs = std::filesystem;

// How one run of the program ended: its exit status (or minus the signal) and what it printed.
struct ProgramRun {
    int status = 0;
    std::string out;
    std::string errors;
};

// Runs the simulator on a script after the given options; `feed`, when given, writes its
// standard input. A run takes at most 60 s, and with `limitMemory` its address space is bounded
// too.
ProgramRun RunProgram(const std::string& script, const std::function<void(int)>& feed = nullptr,
                      bool limitMemory = false, std::vector<std::string> options = {}) {
    options.insert(options.begin(), WENDELOOP_SIM);
    options.push_back(script);
    std::vector<char*> argv;
    for (std::string& arg : options) argv.push_back(arg.data());
    argv.push_back(nullptr);
    TempDir dir;
    const std::string out = dir.File("out");
    const std::string errors = dir.File("errors");
    int input[2];
    EXPECT_EQ(pipe(input), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        close(input[0]);
        close(input[1]);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        alarm(60);
        if (limitMemory) LimitAddressSpace(kChildExtraBytes);
        execv(WENDELOOP_SIM, argv.data());
        _exit(127);
    }
    close(input[0]);
    if (feed) feed(input[1]);
    close(input[1]);
    int status = 0;
    waitpid(child, &status, 0);
    ProgramRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    run.out = ReadBytes(out);
    run.errors = ReadBytes(errors);
    return run;
}

// One script path and how the program must end on it.
struct ScriptCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    int status;
    std::string errors;  // after "Cannot open file "PATH". "; empty: none
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ScriptFileTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptFileTest, IsReadWithTheChecksOfAnyFileOrRefusedWithAMessage) {
    const ScriptCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("script");
    c.make(path);
    const ProgramRun run = RunProgram(path);
    EXPECT_EQ(run.status, c.status);
    if (c.errors.empty()) {
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.out.rfind("{\"BestScores\":", 0), 0u) << run.out;
    } else {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errors,
                  "wendeloop-sim: Cannot open file \"" + path + "\". " + c.errors + ".\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ScriptFileTest,
    ::testing::Values(
        ScriptCase{"Script", [](const std::string& p) { WriteBytes(p, "tick\ndump\n"); }, 0, ""},
        ScriptCase{"Folder", [](const std::string& p) { fs::create_directory(p); }, 2,
                   "Not a regular file"},
        ScriptCase{"Fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, 2,
                   "Not a regular file"},
        ScriptCase{"Missing", [](const std::string&) {}, 2, "No such file or directory"},
        ScriptCase{"BeyondTheLimit",
                   [](const std::string& p) {
                       WriteBytes(p, "");
                       fs::resize_file(p, kMaxScriptBytes + 1);
                   },
                   2, "File is larger than 67108864 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// A script file is taken line by line from its text, standard input through a stream: both
// must split the same bytes into the same lines, and so run alike to the same dumps and errors.
TEST(SimProgramTest, AScriptFileRunsAsTheSameScriptOnStandardInput) {
    const std::vector<std::pair<const char*, std::string>> scripts = {
        {"a last line without its end", "select 4\ntick 2\nright 3\ndump"},
        {"CR LF line ends", "select 4\r\ntick 2\r\nright 3\r\ndump\r\n"},
        {"blank lines, comments and a blank last line", "\n# start\n\nselect 1\ntick 2\ndump\n\n"},
        {"an error after a dump", "select 4\ntick 2\ndump\nright 3\nfly 2\ndump\n"},
        {"a zero byte in a line", std::string("select 4\ntick 2\nright\0 3\ndump\n", 30)},
        {"a level line that does not exist", "select 21\ndump\n"},
        {"only line ends", "\n\n\n"},
        {"nothing", ""},
    };
    for (const auto& [name, script] : scripts) {
        const std::string& text = script;  // a lambda may not capture a structured binding here
        TempDir dir;
        const std::string path = dir.File("script");
        WriteBytes(path, text);
        const ProgramRun fromFile = RunProgram(path);
        const ProgramRun fromInput = RunProgram("-", [&text](int fd) {
            EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        });
        EXPECT_EQ(fromFile.status, fromInput.status) << name;
        EXPECT_EQ(fromFile.out, fromInput.out) << name;
        EXPECT_EQ(fromFile.errors, fromInput.errors) << name;
    }
}

// A line without an end on standard input grows until memory runs out: the program must say
// so and end with a status of its own, not abort.
TEST(SimProgramTest, RunningOutOfMemoryIsReportedAndEndsTheRun) {
    if (!kAddressLimitWorks) GTEST_SKIP() << "no address-space limit under AddressSanitizer";
    const auto endless = [](int fd) {
        signal(SIGPIPE, SIG_IGN);
        const std::string piece(1 << 20, '9');
        if (write(fd, "key ", 4) != 4) return;
        // Far more than the limit lets the program hold; it stops reading once it gives up.
        for (int i = 0; i < 4096; ++i) {
            if (write(fd, piece.data(), piece.size()) < 0) break;
        }
        signal(SIGPIPE, SIG_DFL);
    };
    const ProgramRun run = RunProgram("-", endless, true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "wendeloop-sim: out of memory\n");
}

// A quoted line reaches a terminal: its control characters are shown, not sent, so that a
// script cannot set the terminal's title or colours.
TEST(SimProgramTest, AQuotedLineShowsItsControlCharacters) {
    TempDir dir;
    const std::string script = dir.File("script");
    WriteBytes(script, "select 1\n\x1b]0;owned\x07\x1b[2J\r\n");
    const ProgramRun run = RunProgram(script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "wendeloop-sim: line 2: unknown event: \\x1b]0;owned\\x07\\x1b[2J\n");
}

// A shot is written only to a regular file: a pipe at its path is refused at once, where the
// writer would wait for a reader for good.
TEST(SimProgramTest, AShotIntoAPipeIsRefusedAtOnce) {
    TempDir dir;
    const std::string script = dir.File("script");
    const std::string pipe = dir.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    WriteBytes(script, "select 4\nshot " + pipe + "\ndump\n");
    const ProgramRun run = RunProgram(script, nullptr, false, {"--assets", WENDELOOP_ASSETS_DIR});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors,
              "wendeloop-sim: line 2: cannot write the picture " + pipe + ": shot " + pipe + "\n");
}

// tools/par-scores prints the README's rows with this option; what it prints must be the
// README's table, line for line and in order.
TEST(SimProgramTest, ParTableOptionPrintsTheReadmesParRows) {
    const ProgramRun run = RunProgram("--par-table");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string readme = ReadBytes(std::string(WENDELOOP_SOURCE_DIR) + "/README.md");
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), kLevelCount);
    EXPECT_NE(readme.find(run.out), std::string::npos) << run.out;
}

// The core under Node runs scripts this way; what it prints must not depend on the drawing.
TEST(SimProgramTest, NoDrawingOptionPrintsWhatTheDrawingRunPrints) {
    TempDir dir;
    const std::string script = dir.File("script");
    WriteBytes(script, "select 4\ntick 2\nright 3\ndump\nshot " + dir.File("a.png") + "\ndump\n");
    const std::vector<std::string> assets{"--assets", WENDELOOP_ASSETS_DIR};
    const ProgramRun drawn = RunProgram(script, nullptr, false, assets);
    std::vector<std::string> headless = assets;
    headless.push_back("--no-drawing");
    const ProgramRun run = RunProgram(script, nullptr, false, headless);
    ASSERT_EQ(drawn.status, 0) << drawn.errors;
    // Without a drawing there is no picture to write: the shot line ends the run.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "wendeloop-sim: line 5: cannot write the picture " + dir.File("a.png") +
                              ": shot " + dir.File("a.png") + "\n");
    EXPECT_EQ(std::count(drawn.out.begin(), drawn.out.end(), '\n'), 2);
    EXPECT_EQ(run.out, drawn.out.substr(0, drawn.out.find('\n') + 1));
}

}  // namespace
