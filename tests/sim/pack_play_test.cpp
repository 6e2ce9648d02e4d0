// pack_play_test.cpp: the simulator program on a pack of levels: the twenty written out, a
// pack played with its own score file, and packs it refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/level_pack.h"
#include "tests/support/temp_dir.h"

#ifndef WENDELOOP_SIM
#error "WENDELOOP_SIM must name the simulator program"
#endif

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = 0;
    std::string out;
    std::string errors;
};

// Runs `program` with `arguments` in folder `folder`, for at most 60 s.
ProgramRun RunProgram(const char* program, const fs::path& folder,
                      std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : arguments) argv.push_back(arg.data());
    argv.push_back(nullptr);
    TempDir dir;
    const std::string out = dir.File("out");
    const std::string errors = dir.File("errors");
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        alarm(60);
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ProgramRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    run.out = ReadBytes(out);
    run.errors = ReadBytes(errors);
    return run;
}

ProgramRun RunSim(const fs::path& folder, std::vector<std::string> arguments) {
    return RunProgram(WENDELOOP_SIM, folder, std::move(arguments));
}

// The BestScores of the last dump a run printed.
std::string LastBests(const std::string& out) {
    const std::string key = "\"BestScores\":[";
    const std::size_t at = out.rfind(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    return out.substr(start, out.find(']', start) - start);
}

// Level 4's par solution, started from line `line` of the list.
std::string LevelFourSolution(int line) {
    std::string script = ReadBytes(std::string(WENDELOOP_SOURCE_DIR) + "/solutions/level04.txt");
    const std::size_t at = script.find("select 4\n");
    script.replace(at, 9, "select " + std::to_string(line) + "\n");
    return script + "dump\n";
}

// A pack of two levels: level 6, then level 4, each with a title of its own.
std::string TwoLevelPack() {
    LevelPack pack;
    pack.levels.push_back({"Six first", std::nullopt, BuiltInLayout(6)});
    pack.levels.push_back({"Then <i>four</i>", 26, BuiltInLayout(4)});
    return WritePack(pack);
}

TEST(PackProgramTest, ExportsTheTwentyLevelsAsAPackThatReadsBackTheSame) {
    TempDir dir;
    const ProgramRun run = RunSim(dir.Path(), {"--export-levels"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.out, WritePack(BuiltInPack()));
    EXPECT_EQ(ReadPack(run.out), BuiltInPack());
    // The export, played as a pack, gives level 4 its par as the twenty do.
    WriteBytes(dir.File("twenty.txt"), run.out);
    WriteBytes(dir.File("four.txt"), LevelFourSolution(4));
    const ProgramRun played = RunSim(dir.Path(), {"--levels", "twenty.txt", "four.txt"});
    ASSERT_EQ(played.status, 0) << played.errors;
    const ProgramRun builtIn = RunSim(dir.Path(), {"four.txt"});
    EXPECT_EQ(played.out, builtIn.out);
}

TEST(PackProgramTest, PlaysAPackKeepingItsOwnScoreFileAndLeavesTheScoreFileAlone) {
    TempDir dir;
    WriteBytes(dir.File("pack.txt"), TwoLevelPack());
    WriteBytes(dir.File("score"), "1 : 3\r\n");
    WriteBytes(dir.File("four.txt"), LevelFourSolution(2));
    const std::string scores = dir.File("pack.score");
    const ProgramRun run =
        RunSim(dir.Path(), {"--levels", "pack.txt", "--score", scores, "four.txt"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(LastBests(run.out), "999,26");
    // Made when missing, then saved with the new best; the score file is not touched.
    EXPECT_EQ(ReadBytes(scores), "1 : 999\r\n2 : 26\r\n");
    EXPECT_EQ(ReadBytes(dir.File("score")), "1 : 3\r\n");
    // A second run merges with what is kept: no worse best replaces a better one.
    WriteBytes(scores, "1 : 40\r\n2 : 20\r\n");
    const ProgramRun again =
        RunSim(dir.Path(), {"--levels", "pack.txt", "--score", scores, "four.txt"});
    EXPECT_EQ(LastBests(again.out), "40,20");
    EXPECT_EQ(ReadBytes(scores), "1 : 40\r\n2 : 20\r\n");
    // Lines past the pack's levels name none: a click there starts nothing.
    WriteBytes(dir.File("three.txt"), "select 3\ntick 2\ndump\n");
    const ProgramRun beyond = RunSim(dir.Path(), {"--levels", "pack.txt", "three.txt"});
    EXPECT_NE(beyond.status, 0);
}

TEST(PackProgramTest, ABadScoreLineIsToldAndItsLevelStartsAfresh) {
    TempDir dir;
    WriteBytes(dir.File("pack.txt"), TwoLevelPack());
    WriteBytes(dir.File("pack.score"), "hello\r\n2 : 30\r\n");
    WriteBytes(dir.File("dump.txt"), "dump\n");
    const ProgramRun run =
        RunSim(dir.Path(), {"--levels", "pack.txt", "--score", dir.File("pack.score"), "dump.txt"});
    EXPECT_EQ(run.errors, "wendeloop-sim: 'hello' is not a valid integer value.\n");
    EXPECT_EQ(LastBests(run.out), "999,30");
    // The file stays as it was until a save.
    EXPECT_EQ(ReadBytes(dir.File("pack.score")), "hello\r\n2 : 30\r\n");
}

TEST(PackProgramTest, RefusesAPackThatCannotBePlayedNamingItsPlace) {
    TempDir dir;
    std::string pack = TwoLevelPack();
    pack.replace(pack.find("level: Six first\n") + 17, 1, "q");
    WriteBytes(dir.File("bad.txt"), pack);
    WriteBytes(dir.File("dump.txt"), "dump\n");
    const ProgramRun run = RunSim(dir.Path(), {"--levels", "bad.txt", "dump.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors, "wendeloop-sim: " + fs::canonical(dir.Path()).string() +
                              "/bad.txt: line 6, column 1: \"q\" is no map character; a map "
                              "holds . X * D b B A\n");
    const ProgramRun missing = RunSim(dir.Path(), {"--levels", "none.txt", "dump.txt"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.errors.find("Cannot open file"), std::string::npos);
}

TEST(PackProgramTest, TheSolverSolvesAPacksLevelByItsNumberThere) {
    TempDir dir;
    WriteBytes(dir.File("pack.txt"), TwoLevelPack());
    const ProgramRun run =
        RunProgram(WENDELOOP_SOLVE, dir.Path(), {"--levels", "pack.txt", "1", "--seconds", "50"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("solved in 26 presses"), std::string::npos) << run.errors;
    // Its script plays the pack's level 1, level 6 of the twenty, in the simulator.
    EXPECT_NE(run.out.find("select 1\n"), std::string::npos);
    WriteBytes(dir.File("solution.txt"), run.out);
    const ProgramRun replay = RunSim(dir.Path(), {"--levels", "pack.txt", "solution.txt"});
    EXPECT_NE(replay.out.find("\"GameActive\":false"), std::string::npos);
    EXPECT_NE(replay.out.find("\"StarsLeft\":0"), std::string::npos);
    // A level number beyond the pack is refused, as one beyond the twenty is.
    EXPECT_EQ(RunProgram(WENDELOOP_SOLVE, dir.Path(), {"--levels", "pack.txt", "3"}).status, 2);
    EXPECT_EQ(RunProgram(WENDELOOP_SOLVE, dir.Path(), {"--levels", "none.txt", "1"}).status, 2);
}

}  // namespace
