// score_kill_test.cpp: a save of the score file killed at any moment leaves a whole file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "game/rules.h"
#include "platform/text_file.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::int32_t kFirstScore = 1'000'000;

// The file of one generation: every level's best is one lower than in the generation before.
std::vector<std::string> GenerationLines(int generation) {
    std::vector<std::string> lines;
    for (int level = 1; level <= kLevelCount; ++level)
        lines.push_back(ScoreLine(level, kFirstScore - generation));
    return lines;
}

std::string GenerationBytes(int generation) {
    std::string bytes;
    for (const std::string& line : GenerationLines(generation)) bytes += line + "\r\n";
    return bytes;
}

// The child's whole life: save new bests for ever, telling the parent as each save starts
// ('S') and as it ends ('D').
[[noreturn]] void SaveForever(const std::string& path, int generation, int notify) {
    for (;; ++generation) {
        const std::vector<std::string> lines = GenerationLines(generation);
        if (write(notify, "S", 1) != 1) _exit(1);
        WriteTextLines(path, lines);
        if (write(notify, "D", 1) != 1) _exit(1);
    }
}

// Reads the generation that a whole file holds, or -1 when it is not a whole generation.
int WholeGeneration(const std::string& bytes) {
    const std::vector<std::string> lines = SplitLines(bytes);
    if (lines.empty()) return -1;
    try {
        const int generation = kFirstScore - ParseScoreLine(lines[0]);
        return bytes == GenerationBytes(generation) ? generation : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// How many kills to try; the environment can ask for more.
int Trials() {
    const char* wanted = std::getenv("WENDELOOP_KILL_TRIALS");
    return wanted ? std::atoi(wanted) : 200;
}

// What the parent saw of one killed child.
struct Kill {
    int saved = 0;         // saves that the child finished
    bool midSave = false;  // the kill came after a save had started and before it ended
};

// One trial: let the child finish `saves` saves, then kill it after a random amount of work
// of our own, so that the kill lands anywhere in the next save.
Kill KillDuringSaves(const std::string& path, int generation, int saves, int spin) {
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        SaveForever(path, generation, channel[1]);
    }
    close(channel[1]);
    Kill result;
    char said = 0;
    while (result.saved < saves && read(channel[0], &said, 1) == 1)
        result.saved += said == 'D' ? 1 : 0;
    volatile int work = 0;
    for (int i = 0; i < spin; ++i) work = work + 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Saves that ended between our last read and the kill count as well.
    while (read(channel[0], &said, 1) == 1) result.saved += said == 'D' ? 1 : 0;
    close(channel[0]);
    result.midSave = said == 'S';
    return result;
}

}  // namespace

// Each save writes a whole new file; a kill must leave the last whole file there, never an
// empty or a cut one, and never one older than a save the child had finished.
TEST(ScoreKillTest, SaveKilledAtRandomMomentsAlwaysLeavesAWholeFile) {
    TempDir dir;
    const std::string path = dir.File("score");
    WriteTextLines(path, GenerationLines(0));
    std::mt19937 random(12345);
    int generation = 0;
    const int trials = Trials();
    int midSave = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const int saves = static_cast<int>(random() % 3);
        const int spin = static_cast<int>(random() % 200'000);
        const Kill kill = KillDuringSaves(path, generation + 1, saves, spin);
        midSave += kill.midSave ? 1 : 0;
        const int found = WholeGeneration(ReadBytes(path));
        ASSERT_NE(found, -1) << "trial " << trial << ": the file is not whole";
        // The file holds the last finished save or the one that was under way.
        ASSERT_GE(found, generation + kill.saved) << "trial " << trial;
        ASSERT_LE(found, generation + kill.saved + 1) << "trial " << trial;
        generation = found;
    }
    std::cout << trials << " kills (" << midSave << " inside a save), the file whole after each; "
              << generation << " saves landed\n";
}
