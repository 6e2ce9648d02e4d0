// solve.cpp: wendeloop-solve, a search for the fewest key presses that finish a level.
//
// It runs a script prefix (usually: select a level, play the first life), then searches the
// remaining play with the game's own rules: a key press costs one, a clock event costs nothing.
// It prints the prefix followed by the cheapest continuation found and a final dump.
// With --reach X,Y it looks instead for the fewest key presses that bring the orange figure onto
// that cell without a failure, which helps to plan a first life piece by piece.
// With --improve SCRIPT it shortens a solving script instead, by dropping and moving its presses.
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/rules.h"
#include "platform/key_codes.h"
#include "tools/sim/improve.h"
#include "tools/sim/simulator.h"

namespace {

constexpr int kTick = 0;
// A clock event, then the four arrow keys.
constexpr int kActions[] = {kTick, kKeyLeft, kKeyUp, kKeyRight, kKeyDown};

// What a search node holds: enough to restore the game exactly.
struct Snapshot {
    GameState state;
    bool timer = false;
    int failures = 0;
    int successes = 0;
};

// What the search looks for: a solved level, or the orange figure on one cell.
struct Goal {
    bool reach = false;
    int x = 0;
    int y = 0;
};

struct Node {
    Snapshot snap;
    int parent;
    int action;  // an arrow code, or kTick
    int cost;
};

Snapshot Take(Game& g) { return {g.state, g.ui.timer1.Enabled(), g.Failures, g.Successes}; }

void Restore(Game& g, const Snapshot& s) {
    g.state = s.state;
    g.ui.timer1.SetEnabled(s.timer);
    g.Failures = s.failures;
    g.Successes = s.successes;
}

// The part of a state that decides its future. A search for a cell ignores the track, which
// only matters for the replay to come.
std::string Key(const Snapshot& s, bool withTrack) {
    const GameState& g = s.state;
    std::string key;
    key.reserve(kBoardWidth * kBoardHeight + 64);
    for (const auto& column : g.Board)
        for (auto cell : column) key.push_back(static_cast<char>(cell));
    const std::int32_t fields[] = {
        g.OrangeX,     g.OrangeY,   g.Phase,    s.timer ? g.TickCount : -1,
        g.ReplayIndex, g.StarsLeft, g.DoorOpen, g.GameActive,
        g.TrackLength, g.DoorX,     g.DoorY};
    key.append(reinterpret_cast<const char*>(fields), sizeof fields);
    if (g.Phase == FirstLife && withTrack) {
        for (int i = 1; i <= g.TrackLength; ++i) {
            const std::int32_t e[] = {g.TrackX[i], g.TrackY[i], g.TrackTick[i]};
            key.append(reinterpret_cast<const char*>(e), sizeof e);
        }
    }
    return key;
}

bool Solved(const Snapshot& s, const Goal& goal) {
    if (goal.reach)
        return s.failures == 0 && s.state.OrangeX == goal.x && s.state.OrangeY == goal.y;
    return s.successes > 0 && s.failures == 0;
}

// Tells whether a clock event can matter. Waiting in the first life, once its board stands,
// changes nothing but the track, which a search for a cell ignores.
bool TickMatters(const Game& game, const Goal& goal) {
    if (!game.ui.timer1.Enabled()) return false;
    return !goal.reach || game.state.Phase == SecondLife || game.state.TickCount < kFirstKeyTick;
}

// Reads the optional arguments: MAX_NODES, MAX_COST and --reach X,Y, in any order.
bool ParseOptions(int argc, char** argv, long& maxNodes, int& maxCost, Goal& goal) {
    int plain = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--reach" && i + 1 < argc) {
            goal.reach = std::sscanf(argv[++i], "%d,%d", &goal.x, &goal.y) == 2;
            if (!goal.reach) return false;
        } else if (plain == 0) {
            maxNodes = std::stol(arg);
            ++plain;
        } else if (plain == 1) {
            maxCost = std::stoi(arg);
            ++plain;
        } else {
            return false;
        }
    }
    return true;
}

// Writes the actions from the root to node i as script lines, folding runs of one key and of
// ticks.
void PrintPath(const std::vector<Node>& nodes, int i, std::ostream& out) {
    std::vector<int> actions;
    for (; nodes[i].parent >= 0; i = nodes[i].parent) actions.push_back(nodes[i].action);
    ScriptWriter script(out);
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        if (*it == kTick) {
            script.Ticks(1);
        } else {
            script.Key(*it);
        }
    }
    script.Flush();
}

// The header line of an improved script; an older one is dropped when a script is improved again.
constexpr std::string_view kImprovedMark = "# Shortened by wendeloop-solve --improve";

// Shortens a solving script; prints it with its leading comments under a line saying how.
int ImproveScript(const char* path, ImproveOptions options) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << "wendeloop-solve: cannot read " << path << "\n";
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    Timeline start;
    try {
        std::istringstream in(text.str());
        start = ReadTimeline(in);
    } catch (const ScriptError& e) {
        std::cerr << "wendeloop-solve: " << e.what() << "\n";
        return 2;
    }
    const Outcome before = Play(start);
    options.progress = &std::cerr;
    const auto result = Improve(start, options);
    if (!result) {
        std::cerr << "wendeloop-solve: the script does not solve its level\n";
        return 1;
    }
    std::cout << kImprovedMark << " from a solution of score " << before.moveCount << ".\n";
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;) {
        if (line.rfind(kImprovedMark, 0) != 0) std::cout << line << "\n";
    }
    WriteTimeline(result->timeline, std::cout);
    std::cerr << "score " << before.moveCount << " -> " << result->outcome.moveCount << " ("
              << result->checks << " checks)\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && argc <= 6 && std::strcmp(argv[1], "--improve") == 0) {
        ImproveOptions options;
        int* const sizes[] = {&options.pairWindow, &options.shiftWindow, &options.maxShift};
        for (int i = 3; i < argc; ++i) *sizes[i - 3] = std::stoi(argv[i]);
        return ImproveScript(argv[2], options);
    }
    long maxNodes = 4'000'000;
    int maxCost = 1'000'000;
    Goal goal;
    if (argc < 2 || !ParseOptions(argc, argv, maxNodes, maxCost, goal)) {
        std::cerr
            << "usage: wendeloop-solve PREFIX_SCRIPT [MAX_NODES] [MAX_COST] [--reach X,Y]\n"
               "       wendeloop-solve --improve SCRIPT [PAIR_WINDOW [SHIFT_WINDOW [MAX_SHIFT]]]\n";
        return 2;
    }
    std::ifstream file(argv[1]);
    std::stringstream prefix;
    prefix << file.rdbuf();

    SimulatorOptions options;
    options.drawing = false;
    Simulator sim(options, std::cerr);
    std::stringstream ignored;
    std::istringstream in(prefix.str());
    if (sim.RunScript(in, ignored, std::cerr) != 0) return 2;
    Game& game = sim.game();

    std::vector<Node> nodes{{Take(game), -1, kTick, 0}};
    std::unordered_map<std::string, int> best{{Key(nodes[0].snap, !goal.reach), 0}};
    std::deque<int> queue{0};
    while (!queue.empty() && static_cast<long>(nodes.size()) < maxNodes) {
        const int i = queue.front();
        queue.pop_front();
        if (nodes[i].cost > maxCost) break;
        // Costs leave the queue in order, so the first solved node taken is a cheapest one.
        if (Solved(nodes[i].snap, goal)) {
            std::cout << prefix.str();
            if (!prefix.str().empty() && prefix.str().back() != '\n') std::cout << "\n";
            PrintPath(nodes, i, std::cout);
            std::cout << "dump\n";
            std::cerr << "solved with " << nodes[i].snap.state.MoveCount << " key presses, "
                      << nodes.size() << " nodes\n";
            return 0;
        }
        for (int action : kActions) {
            Restore(game, nodes[i].snap);
            if (!game.state.GameActive) break;
            if (action == kTick) {
                if (!TickMatters(game, goal)) continue;
                Timer1Timer(game);
            } else {
                FormKeyDown(game, action);
            }
            if (game.Failures > 0) continue;
            Snapshot snap = Take(game);
            const int cost = nodes[i].cost + (action == kTick ? 0 : 1);
            auto [it, fresh] =
                best.try_emplace(Key(snap, !goal.reach), static_cast<int>(nodes.size()));
            if (!fresh && nodes[it->second].cost <= cost) continue;
            it->second = static_cast<int>(nodes.size());
            nodes.push_back({std::move(snap), i, action, cost});
            const int n = static_cast<int>(nodes.size()) - 1;
            if (action == kTick)
                queue.push_front(n);
            else
                queue.push_back(n);
        }
    }
    std::cerr << "no solution found within " << nodes.size() << " nodes\n";
    return 1;
}
