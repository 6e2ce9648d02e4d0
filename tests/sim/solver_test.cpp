// solver_test.cpp: the search over both lives, its bound and the wendeloop-solve program.
#include "tools/sim/solver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/par_scores.h"
#include "levels/map_notation.h"
#include "tests/sim/sim_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tools/sim/improve.h"

#ifndef WENDELOOP_SOLVE
#error "WENDELOOP_SOLVE must name the solver program"
#endif

namespace {

// The dump at the end of a script's run, without drawing.
std::string FinalDump(const std::string& script) {
    SimulatorOptions options;
    options.drawing = false;
    const SimRun run = RunSim(script, options);
    EXPECT_EQ(run.status, 0) << run.errors;
    std::istringstream lines(run.out);
    std::string last;
    for (std::string line; std::getline(lines, line);) last = line;
    return last;
}

// The rows of the board in a dump, ring included, as map characters.
std::vector<std::string> BoardRows(const std::string& dump) {
    std::vector<std::string> rows;
    const std::string board = Field(dump, "Board");
    for (std::size_t at = board.find('"'); at != std::string::npos;) {
        const std::size_t end = board.find('"', at + 1);
        rows.push_back(board.substr(at + 1, end - at - 1));
        at = board.find('"', end + 1);
    }
    return rows;
}

// A random plan that the model plays without a failure and that ends the first life, then a
// few second-life presses; empty when the first life does not end within its presses.
std::vector<int> RandomPlan(LifePair& pair, std::mt19937& random, std::vector<std::uint8_t>& end) {
    std::vector<std::uint8_t> state(pair.Start(), pair.Start() + pair.StateBytes());
    std::vector<std::uint8_t> next(state.size());
    std::vector<int> moves;
    int afterwards = 6;
    while (moves.size() < 80 && afterwards > 0) {
        const int move = static_cast<int>(random() % kMoveCount);
        if (!pair.Play(state.data(), move, next.data())) continue;
        moves.push_back(move);
        state.swap(next);
        if (LifePair::FirstLifeOver(state.data())) --afterwards;
        if (LifePair::Solved(state.data())) break;
    }
    end = state;
    // A first life of a press or two proves little: it hardly leaves the start cell.
    const auto firstLife = std::count_if(moves.begin(), moves.end(), IsFirstLifeMove);
    if (!LifePair::FirstLifeOver(state.data()) || firstLife < 4) moves.clear();
    return moves;
}

// The model of both lives must play exactly as the game does once its plan is laid out on the
// clock: random plans on levels with blocks, anti-blocks, a door and buttons, each compared cell
// by cell with the simulator's second board. The seed is printed with a difference.
TEST(LifePairTest, RandomPlansEndAsTheirScriptsDoInTheGame) {
    for (int level : {4, 6, 7, 18, 19}) {
        LifePair pair(level);
        int compared = 0;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            std::mt19937 random(seed);
            std::vector<std::uint8_t> end;
            const std::vector<int> moves = RandomPlan(pair, random, end);
            if (moves.empty()) continue;
            ++compared;
            std::ostringstream script;
            WritePairScript(level, moves, script);
            const std::string dump = FinalDump(script.str());
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed) +
                         "\n" + script.str());
            const PairHeader h = pair.Header(end.data());
            EXPECT_EQ(Field(dump, "Failures"), "0");
            EXPECT_EQ(Field(dump, "MoveCount"), std::to_string(moves.size()));
            EXPECT_EQ(Field(dump, "OrangeX"), std::to_string(h.secondX));
            EXPECT_EQ(Field(dump, "OrangeY"), std::to_string(h.secondY));
            EXPECT_EQ(Field(dump, "Successes"), (h.flags & kLevelSolved) ? "1" : "0");
            const auto rows = BoardRows(dump);
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(kBoardHeight));
            for (int y = 1; y <= kFieldHeight; ++y) {
                for (int x = 1; x <= kFieldWidth; ++x) {
                    EXPECT_EQ(rows[y][x], CharFromCell(pair.CellOf(end.data(), 2, x, y)))
                        << "cell " << x << "," << y;
                }
            }
        }
        // Most random first lives wander off; enough of them come home to be compared.
        EXPECT_GE(compared, 10) << "level " << level;
    }
}

// The first life may end at its first press: against the ring on the start cell. The green
// figure's replay of that press then ends the replay too.
TEST(LifePairTest, APressAgainstTheRingOnTheStartEndsTheFirstLife) {
    LifePair pair(4);
    std::vector<std::uint8_t> next(pair.StateBytes());
    ASSERT_TRUE(pair.Play(pair.Start(), 1, next.data()));  // up, into the ring
    const PairHeader h = pair.Header(next.data());
    EXPECT_TRUE(h.flags & kFirstLifeOver);
    EXPECT_FALSE(h.flags & kLevelSolved);
    std::vector<std::uint8_t> after(pair.StateBytes());
    EXPECT_FALSE(pair.Play(next.data(), 2, after.data())) << "no first-life press is left";
}

// Blocks that no push can move again, on small boards walled in at the field's top left: 'F' is
// a block that must count as frozen, 'B' one that must not.
TEST(FrozenBlocksTest, OnlyBlocksHeldOnBothLinesForGoodAreFrozen) {
    struct Case {
        const char* name;
        std::vector<std::string> map;
    };
    const Case cases[] = {
        {"in a corner", {"F..", "...", "..."}},
        {"along a wall, free along it", {".B.", "...", "..."}},
        {"a row from a corner", {"FF.", "...", "..."}},
        {"between two buttons", {"bFb", "...", "..."}},
        {"by one button", {"bB.", "...", "..."}},
        // A square of blocks moves row by row, unlike a square of boxes that push one at a time.
        {"a square in the open", {".....", ".BB..", ".BB..", "....."}},
        // Held across by walls and along by the ring, through a neighbour that moves: that
        // neighbour takes its place in the row, and the wall still ends it.
        {"walls across, the ring along", {"..X", ".BF", "..X"}},
        {"a gap behind it", {".B.", ".B.", "..."}},
    };
    for (const Case& c : cases) {
        BoardCells cells;
        cells.fill(CellWall);
        std::vector<int> expectFrozen;
        std::vector<int> expectLoose;
        for (std::size_t y = 0; y < c.map.size(); ++y) {
            for (std::size_t x = 0; x < c.map[y].size(); ++x) {
                const int at = static_cast<int>(x + 1) * kBoardHeight + static_cast<int>(y + 1);
                char ch = c.map[y][x];
                if (ch == 'F') expectFrozen.push_back(at);
                if (ch == 'B') expectLoose.push_back(at);
                if (ch == 'F') ch = 'B';
                cells[at] = static_cast<std::int8_t>(CellFromChar(ch));
            }
        }
        const auto frozen = FrozenBlocks(cells);
        for (const int at : expectFrozen) EXPECT_TRUE(frozen[at]) << c.name << " at " << at;
        for (const int at : expectLoose) EXPECT_FALSE(frozen[at]) << c.name << " at " << at;
    }
}

// A level solved from its layout alone, at no more than its par, and the optimum: A* with an
// admissible bound stops at the cheapest solution. Its script solves the level in the game.
class SolveLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(SolveLevelTest, SolvesUnaidedAtParAndTheScriptSolvesInTheGame) {
    const int level = GetParam();
    SearchOptions options;
    options.maxNodes = 2'000'000;
    const Solution solution = SolveLevel(level, options);
    ASSERT_TRUE(solution.found);
    EXPECT_LE(solution.presses, ParOf(level).par);
    EXPECT_EQ(solution.search.lowerBound, solution.searchPresses);
    const std::string dump = FinalDump(solution.script);
    EXPECT_EQ(Field(dump, "Successes"), "1");
    EXPECT_EQ(Field(dump, "Failures"), "0");
    EXPECT_EQ(Field(dump, "MoveCount"), std::to_string(solution.presses));
}

// Level 7's blocks and door put the pruning of frozen blocks to work as well.
INSTANTIATE_TEST_SUITE_P(SmallLevels, SolveLevelTest, ::testing::Values(4, 6, 7),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A bound above a par would be a bound that is wrong: the par's script solves the level. A
// small budget keeps the search short; the open rooms of levels 1 to 3 are proven at par.
TEST(BoundLevelTest, NoLevelsBoundExceedsItsPar) {
    SearchOptions options;
    options.maxNodes = 20'000;
    for (const ParScore& entry : kParScores) {
        const LevelBound bound = BoundLevel(entry.level, options);
        EXPECT_GT(bound.bound, 0) << "level " << entry.level;
        EXPECT_LE(bound.bound, entry.par) << "level " << entry.level << ": " << bound.method;
        // The table's bounds come from longer runs of the same search, so they reach at least
        // as high, and a level this short run proves must be marked proven there.
        EXPECT_LE(bound.bound, entry.bound) << "level " << entry.level << ": " << bound.method;
        if (bound.proven) {
            EXPECT_EQ(entry.par, bound.bound) << "level " << entry.level << ": " << bound.method;
            EXPECT_TRUE(entry.Proven()) << "level " << entry.level << ": " << bound.method;
        }
        if (entry.level <= 3) {
            EXPECT_TRUE(bound.proven) << "level " << entry.level;
        }
    }
}

// A search held below the optimum runs out of states and so proves the optimum; one step
// higher it finds it. Level 6's optimum is 26.
TEST(BoundLevelTest, ASearchBelowTheOptimumRulesOutEverySolutionUnderIt) {
    SearchOptions options;
    options.below = 26;
    const LevelBound below = BoundLevel(6, options);
    EXPECT_EQ(below.bound, 26) << below.method;
    EXPECT_FALSE(below.proven);
    options.below = 27;
    const LevelBound at = BoundLevel(6, options);
    EXPECT_EQ(at.bound, 26) << at.method;
    EXPECT_TRUE(at.proven);
}

// The solver's solutions below par, which tools/solve-levels puts beside the par solutions until
// they replace them, each solve their level in the game with fewer presses than its par, as their
// names and first comments say.
TEST(SolverSolutionsTest, EachSolvesItsLevelBelowPar) {
    const std::filesystem::path folder = std::string(WENDELOOP_SOURCE_DIR) + "/solutions/solver";
    if (!std::filesystem::exists(folder))
        GTEST_SKIP() << "no solution below par waits in " << folder;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        const std::string name = file.path().filename().string();
        SCOPED_TRACE(name);
        int level = 0;
        ASSERT_EQ(std::sscanf(name.c_str(), "level%2d.txt", &level), 1);
        ASSERT_TRUE(level >= 1 && level <= kLevelCount);
        const std::string script = ReadBytes(file.path().string());
        const std::string dump = FinalDump(script);
        EXPECT_EQ(Field(dump, "Successes"), "1");
        EXPECT_EQ(Field(dump, "Failures"), "0");
        EXPECT_LT(std::stoi(Field(dump, "MoveCount")), ParOf(level).par);
        std::string said = " ";
        said += Field(dump, "MoveCount");
        said += " presses";
        EXPECT_NE(script.find(said), std::string::npos);
    }
}

// The threads share out the moves of the states expanded together, and then the storing of their
// children, each thread a part of them by their bytes; the states are stored in one order
// whatever their number: the same states, the same solution, the same bound, also for a search
// stopped early. Level 7 has blocks and a door, and batches whose states, of one f but unequal
// g, reach a child both dearer and then cheaper.
TEST(SearchThreadsTest, TwoThreadsSearchExactlyAsOne) {
    LifePair pair(7);
    TourBound bound(pair);
    for (const long long nodes : {500LL, 50'000'000LL}) {
        SearchOptions options;
        options.maxNodes = nodes;
        const SearchResult one = SearchBothLives(pair, bound, options);
        for (const int threads : {2, 3, 8}) {
            options.threads = threads;
            const SearchResult more = SearchBothLives(pair, bound, options);
            SCOPED_TRACE(testing::Message() << nodes << " states, " << threads << " threads");
            EXPECT_EQ(one.found, more.found);
            EXPECT_EQ(one.moves, more.moves);
            EXPECT_EQ(one.nodes, more.nodes);
            EXPECT_EQ(one.expanded, more.expanded);
            EXPECT_EQ(one.lowerBound, more.lowerBound);
        }
    }
}

// A solution with a detour of two second-life presses is repaired to the optimum, and the
// repaired script solves the level in the game with that score. Level 6's optimum is 26.
TEST(RepairTest, ADetourIsRepairedToTheOptimum) {
    SearchOptions exact;
    const Solution best = SolveLevel(6, exact, false);
    ASSERT_TRUE(best.found);
    ASSERT_EQ(best.searchPresses, 26);
    LifePair pair(6);
    std::vector<int> padded;
    for (const auto& [out, back] : {std::pair{2, 0}, {0, 2}, {3, 1}, {1, 3}}) {
        std::vector<int> moves = {out + kFirstOrangeMove, back + kFirstOrangeMove};
        moves.insert(moves.end(), best.search.moves.begin(), best.search.moves.end());
        std::vector<std::uint8_t> state(pair.Start(), pair.Start() + pair.StateBytes());
        std::vector<std::uint8_t> next(state.size());
        bool played = true;
        for (const int move : moves) {
            played = played && pair.Play(state.data(), move, next.data());
            state.swap(next);
        }
        if (played && LifePair::Solved(state.data())) {
            padded = moves;
            break;
        }
    }
    ASSERT_EQ(padded.size(), 28u) << "no detour plays";
    std::ostringstream script;
    WritePairScript(6, padded, script);
    ASSERT_EQ(Field(FinalDump(script.str()), "MoveCount"), "28");
    RepairOptions options;
    const Repair repair = RepairSolution(script.str(), options);
    ASSERT_TRUE(repair.found);
    EXPECT_EQ(repair.level, 6);
    EXPECT_EQ(repair.before, 28);
    EXPECT_EQ(repair.presses, 26);
    const std::string dump = FinalDump(repair.script);
    EXPECT_EQ(Field(dump, "Successes"), "1");
    EXPECT_EQ(Field(dump, "Failures"), "0");
    EXPECT_EQ(Field(dump, "MoveCount"), "26");
}

// Each par solution, whatever its order of presses and clock events in the two lives, plays as
// one way through the states of both lives, with the same score: the search's model, its
// dropping of hopeless states included, agrees with the real rules on every par solution.
TEST(RepairTest, EveryParSolutionPlaysAsOneWayOfBothLives) {
    RepairOptions options;
    options.search.maxNodes = 1;
    options.stride = static_cast<int>(kMaxSolutionEvents);
    for (const ParScore& entry : kParScores) {
        const std::string path =
            std::string(WENDELOOP_SOURCE_DIR) + "/solutions/" + std::string(entry.solution);
        const Repair repair = RepairSolution(ReadBytes(path), options);
        EXPECT_TRUE(repair.found) << path;
        EXPECT_EQ(repair.level, entry.level) << path;
        EXPECT_EQ(repair.before, entry.par) << path;
        EXPECT_EQ(repair.presses, entry.par) << path;
    }
}

// Every malformed command line is refused before any search: status 2 and the usage.
TEST(SolveMainTest, BadArgumentsGiveTheUsageAndStatus2) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"0"},
        {"21"},
        {"4x"},
        {"4", "--nodes"},
        {"4", "--nodes", "0"},
        {"4", "--nodes", "12k"},
        {"4", "--seconds", "-1"},
        {"4", "--weight", "0.5"},
        {"4", "--weight", "nan"},
        {"4", "--below", "0"},
        {"4", "--colour", "red"},
        {"--bound"},
        {"--bound", "4", "--out", "x.txt"},
        {"--improve"},
        {"--improve", "script.txt", "-3"},
        {"4", "--threads", "0"},
        {"4", "--threads", "17"},
        {"--repair"},
        {"--repair", "script.txt", "--stride", "0"},
        {"--repair", "script.txt", "--weight", "11"},
        {"--repair", "script.txt", "--colour", "red"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const auto& arg : args) line += " " + arg;
        const auto [status, errors] = RunTool(WENDELOOP_SOLVE, args);
        EXPECT_EQ(status, 2) << "wendeloop-solve" << line;
        EXPECT_NE(errors.find("usage: wendeloop-solve LEVEL"), std::string::npos) << line;
    }
}

// The program's own check: a found solution is replayed and its score said.
TEST(SolveMainTest, SaysTheScoreOfTheReplayedSolution) {
    const auto [status, errors] = RunTool(WENDELOOP_SOLVE, {"6", "--seconds", "30"});
    EXPECT_EQ(status, 0);
    EXPECT_NE(errors.find("solved in 26 presses"), std::string::npos) << errors;
}

}  // namespace
