// pair_search.cpp: wendeloop-pair, a search over both lives of a level at once.
//
// The green figure of the second life repeats the first life's key presses at their ticks, and
// the ticks are free, so any interleaving of first-life presses with second-life presses can be
// played. The search therefore moves two figures on two boards: the first life's board, where
// the green figure's presses are tried as the orange figure made them, and the second life's
// board, where both figures act. A press of either figure costs one; the cheapest plan is
// printed as a script with the ticks that make the replay fall between the right presses.
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/rules.h"
#include "tools/sim/simulator.h"

namespace {

constexpr int kKeys[] = {37, 38, 39, 40};
constexpr int kCells = kFieldWidth * kFieldHeight;
constexpr int kTick = 5;

// One node: both boards packed two cells to a byte, the figures and the doors.
struct Packed {
    std::array<std::uint8_t, kCells> board1;  // first life, the green figure's world
    std::array<std::uint8_t, kCells> board2;  // second life
    std::uint8_t greenX, greenY, orangeX, orangeY;
    std::uint8_t door1, door2, greenDone, stars2;
};

struct Node {
    std::int32_t parent;
    std::int16_t depth;
    std::int8_t action;  // 0..3 green key, 4..7 orange key
};

// A 128-bit fingerprint of a node; two FNV-1a passes with different seeds.
struct Print {
    std::uint64_t a, b;
    bool operator==(const Print& o) const { return a == o.a && b == o.b; }
};

struct PrintHash {
    std::size_t operator()(const Print& p) const { return p.a ^ (p.b * 0x9e3779b97f4a7c15ull); }
};

void SaveBoard(const GameState& s, std::array<std::uint8_t, kCells>& out) {
    for (int x = 1; x <= kFieldWidth; ++x)
        for (int y = 1; y <= kFieldHeight; ++y)
            out[(x - 1) * kFieldHeight + y - 1] = static_cast<std::uint8_t>(s.Board[x][y]);
}

void LoadBoard(GameState& s, const std::array<std::uint8_t, kCells>& in) {
    for (int x = 1; x <= kFieldWidth; ++x)
        for (int y = 1; y <= kFieldHeight; ++y) s.Board[x][y] = in[(x - 1) * kFieldHeight + y - 1];
}

// Runs the game's own rules on one board at a time.
class Worlds {
  public:
    Worlds(Game& game) : game_(game), base_(game.state) {}

    // Plays a first-life press and then its replay; returns false when either fails.
    bool Green(const Packed& from, int key, Packed& to) {
        to = from;
        Load(from.board1, from.greenX, from.greenY, from.door1, 1);
        game_.state.TrackLength = 0;
        FormKeyDown(game_, kKeys[key]);
        if (game_.Failures > 0) return false;
        const int gx = game_.state.OrangeX;
        const int gy = game_.state.OrangeY;
        to.greenDone = game_.state.Phase == 2;
        SaveBoard(game_.state, to.board1);
        to.door1 = game_.state.DoorOpen;
        to.greenX = static_cast<std::uint8_t>(gx);
        to.greenY = static_cast<std::uint8_t>(gy);

        Load(from.board2, from.orangeX, from.orangeY, from.door2, 2);
        GameState& s = game_.state;
        s.TrackX = {from.greenX, gx, 0};
        s.TrackY = {from.greenY, gy, 0};
        s.TrackTick = {0, kTick, kTick + 1};
        ReplayStep(game_);
        if (game_.Failures > 0) return false;
        Store2(to);
        if (to.greenDone) to.board1.fill(0);
        return true;
    }

    // Plays a second-life press of the orange figure; returns false when it fails the level.
    bool Orange(const Packed& from, int key, Packed& to) {
        to = from;
        Load(from.board2, from.orangeX, from.orangeY, from.door2, 2);
        FormKeyDown(game_, kKeys[key]);
        if (game_.Failures > 0) return false;
        Store2(to);
        to.orangeX = static_cast<std::uint8_t>(game_.state.OrangeX);
        to.orangeY = static_cast<std::uint8_t>(game_.state.OrangeY);
        return true;
    }

  private:
    void Load(const std::array<std::uint8_t, kCells>& board, int x, int y, int door, int phase) {
        GameState& s = game_.state;
        s.Board = base_.Board;
        LoadBoard(s, board);
        s.OrangeX = x;
        s.OrangeY = y;
        s.DoorOpen = door != 0;
        s.Phase = phase;
        s.TickCount = kTick;
        s.GameActive = true;
        s.ReplayIndex = 0;
        // Two entries keep the success test of the real game out of the search's way.
        s.TrackLength = 2;
        s.StarsLeft = 100;
        game_.ui.timer1.SetEnabled(true);
        game_.Failures = 0;
        game_.Successes = 0;
    }

    void Store2(Packed& to) {
        SaveBoard(game_.state, to.board2);
        to.door2 = game_.state.DoorOpen;
        int stars = 0;
        for (auto c : to.board2) stars += c == CellStar;
        to.stars2 = static_cast<std::uint8_t>(stars);
    }

    Game& game_;
    GameState base_;
};

Print Key(const Packed& p) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&p);
    std::uint64_t a = 0xcbf29ce484222325ull;
    std::uint64_t b = 0x84222325cbf29ce4ull;
    for (std::size_t i = 0; i < sizeof p; ++i) {
        a = (a ^ bytes[i]) * 0x100000001b3ull;
        b = (b ^ bytes[i]) * 0x100000001b3ull + i;
    }
    return {a, b};
}

bool Goal(const Packed& p) {
    return p.greenDone && p.orangeX == 1 && p.orangeY == 1 && p.stars2 == 0;
}

// Writes the plan as a script: the first life's presses with a tick wherever second-life
// presses come between them, then the second life with one clock event per group of replays.
void PrintScript(int level, const std::vector<int>& plan, std::ostream& out) {
    out << "select " << level << "\ntick 2\n";
    bool orangeSince = false;
    bool anyGreen = false;
    for (int a : plan) {
        if (a >= 4) {
            orangeSince = anyGreen;
            continue;
        }
        if (orangeSince) out << "tick 1\n";
        orangeSince = false;
        anyGreen = true;
        out << "key " << kKeys[a] << "\n";
    }
    out << "tick 2\n";
    bool pendingEvent = false;
    for (int a : plan) {
        if (a < 4) {
            pendingEvent = true;
            continue;
        }
        if (pendingEvent) out << "tick 1\n";
        pendingEvent = false;
        out << "key " << kKeys[a - 4] << "\n";
    }
    if (pendingEvent) out << "tick 1\n";
    out << "dump\n";
}

// Reads a plan: words such as "Grrdd" (first-life presses) and "Oul" (second-life presses) in
// the order in which they are to happen; '#' starts a comment.
std::vector<int> ReadPlan(const std::string& path) {
    std::ifstream in(path);
    std::vector<int> plan;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const int base = word[0] == 'G' ? 0 : 4;
            for (char c : word.substr(1)) {
                const int dir = std::string("lurd").find(c);
                if (dir >= 0 && dir < 4) plan.push_back(base + dir);
            }
        }
    }
    return plan;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: wendeloop-pair LEVEL [MAX_NODES] [solo]\n";
        return 2;
    }
    const int level = std::stoi(argv[1]);
    const long maxNodes = argc > 2 ? std::stol(argv[2]) : 20'000'000;
    // Solo: the first life is one blocked press up, and the orange figure plays alone.
    const bool solo = argc > 3 && std::string(argv[3]) == "solo";
    // A plan file: its presses are played first and the search finishes from where they end.
    const std::string planPath = argc > 3 && !solo ? argv[3] : "";
    SimulatorOptions options;
    options.drawing = false;
    Simulator sim(options, std::cerr);
    std::stringstream ignored;
    std::istringstream start("select " + std::to_string(level) + "\ntick 2\n");
    if (sim.RunScript(start, ignored, std::cerr) != 0) return 2;
    Game& game = sim.game();
    Worlds worlds(game);

    Packed root{};
    SaveBoard(game.state, root.board1);
    root.board2 = root.board1;
    root.greenX = root.greenY = root.orangeX = root.orangeY = 1;
    root.door1 = root.door2 = game.state.DoorOpen;
    for (auto c : root.board2) root.stars2 += c == CellStar;

    std::vector<Packed> states{root};
    std::vector<Node> nodes{{-1, 0, -1}};
    std::unordered_set<Print, PrintHash> seen{Key(root)};
    if (!planPath.empty()) {
        int step = 0;
        for (int a : ReadPlan(planPath)) {
            Packed next;
            const Packed from = states.back();
            const bool ok = a < 4 ? !from.greenDone && worlds.Green(from, a, next)
                                  : worlds.Orange(from, a - 4, next);
            if (!ok) {
                std::cerr << "plan fails at press " << step << "\n";
                return 1;
            }
            ++step;
            nodes.push_back(
                {static_cast<std::int32_t>(states.size()) - 1, 0, static_cast<std::int8_t>(a)});
            states.push_back(next);
        }
        const Packed& end = states.back();
        std::cerr << "plan: " << step << " presses; green " << int(end.greenX) << ","
                  << int(end.greenY) << (end.greenDone ? " home" : "") << ", orange "
                  << int(end.orangeX) << "," << int(end.orangeY) << ", stars " << int(end.stars2)
                  << "\n";
        seen.insert(Key(end));
    }
    std::size_t head = states.size() - 1;
    int depth = 0;
    while (head < states.size() && static_cast<long>(states.size()) < maxNodes) {
        const int i = static_cast<int>(head++);
        const int d = nodes[i].depth;
        if (d > depth) {
            depth = d;
            std::cerr << "depth " << depth << ", " << states.size() << " nodes\n";
        }
        if (Goal(states[i])) {
            std::vector<int> plan;
            for (int j = i; nodes[j].parent >= 0; j = nodes[j].parent)
                plan.push_back(nodes[j].action);
            std::vector<int> forward(plan.rbegin(), plan.rend());
            PrintScript(level, forward, std::cout);
            std::cerr << "solved with " << forward.size() << " key presses\n";
            return 0;
        }
        for (int a = 0; a < 8; ++a) {
            Packed next;
            const Packed from = states[i];
            if (a < 4 && from.greenDone) continue;
            if (solo && !from.greenDone && a != 1) continue;
            const bool ok = a < 4 ? worlds.Green(from, a, next) : worlds.Orange(from, a - 4, next);
            if (!ok || !seen.insert(Key(next)).second) continue;
            states.push_back(next);
            nodes.push_back({i, static_cast<std::int16_t>(d + 1), static_cast<std::int8_t>(a)});
        }
    }
    std::cerr << "no solution within " << states.size() << " nodes\n";
    return 1;
}
