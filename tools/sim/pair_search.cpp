// pair_search.cpp: wendeloop-pair, a search over both lives of a level at once.
//
// The green figure of the second life repeats the first life's key presses at their ticks, and
// the ticks are free, so any interleaving of first-life presses with second-life presses can be
// played. The search therefore moves two figures on two boards: the first life's board, where
// the green figure's presses are tried as the orange figure made them, and the second life's
// board, where both figures act. A press of either figure costs one; the cheapest plan is
// printed as a script with the ticks that make the replay fall between the right presses.
//
// Long levels are planned in pieces: a plan file plays the known part, and --goal names a
// position to reach instead of the solved level; the piece found is printed as plan words that
// can be added to the plan file.
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/rules.h"
#include "platform/key_codes.h"
#include "tools/sim/simulator.h"

namespace {

constexpr int kKeys[] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown};
constexpr char kDirs[] = "lurd";
constexpr int kCells = kFieldWidth * kFieldHeight;
constexpr int kPackedCells = (kCells + 1) / 2;
constexpr int kTick = 5;

using Cells = std::array<std::uint8_t, kPackedCells>;

// One node: both boards packed two cells to a byte, the figures and the doors.
struct Packed {
    Cells board1;  // first life, the green figure's world
    Cells board2;  // second life
    std::uint8_t greenX, greenY, orangeX, orangeY;
    std::uint8_t door1, door2, greenDone, stars2;
};

struct Node {
    std::int32_t parent;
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

int CellIndex(int x, int y) { return (x - 1) * kFieldHeight + y - 1; }

int Get(const Cells& cells, int x, int y) {
    const int i = CellIndex(x, y);
    return (cells[i / 2] >> (4 * (i % 2))) & 15;
}

void SaveBoard(const GameState& s, Cells& out) {
    out.fill(0);
    for (int x = 1; x <= kFieldWidth; ++x)
        for (int y = 1; y <= kFieldHeight; ++y) {
            const int i = CellIndex(x, y);
            out[i / 2] |= static_cast<std::uint8_t>(s.Board[x][y] << (4 * (i % 2)));
        }
}

void LoadBoard(GameState& s, const Cells& in) {
    for (int x = 1; x <= kFieldWidth; ++x)
        for (int y = 1; y <= kFieldHeight; ++y) s.Board[x][y] = Get(in, x, y);
}

// Runs the game's own rules on one board at a time.
class Worlds {
  public:
    explicit Worlds(Game& game) : game_(game), base_(game.state) {}

    // Plays a first-life press and then its replay; returns false when either fails.
    bool Green(const Packed& from, int key, Packed& to) {
        to = from;
        Load(from.board1, from.greenX, from.greenY, from.door1, FirstLife);
        game_.state.TrackLength = 0;
        FormKeyDown(game_, kKeys[key]);
        if (game_.Failures > 0) return false;
        const int gx = game_.state.OrangeX;
        const int gy = game_.state.OrangeY;
        to.greenDone = game_.state.Phase == SecondLife;
        SaveBoard(game_.state, to.board1);
        to.door1 = game_.state.DoorOpen;
        to.greenX = static_cast<std::uint8_t>(gx);
        to.greenY = static_cast<std::uint8_t>(gy);

        Load(from.board2, from.orangeX, from.orangeY, from.door2, SecondLife);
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
        Load(from.board2, from.orangeX, from.orangeY, from.door2, SecondLife);
        FormKeyDown(game_, kKeys[key]);
        if (game_.Failures > 0) return false;
        Store2(to);
        to.orangeX = static_cast<std::uint8_t>(game_.state.OrangeX);
        to.orangeY = static_cast<std::uint8_t>(game_.state.OrangeY);
        return true;
    }

    bool Play(const Packed& from, int action, Packed& to) {
        if (action < 4) return !from.greenDone && Green(from, action, to);
        return Orange(from, action - 4, to);
    }

  private:
    void Load(const Cells& board, int x, int y, int door, Life phase) {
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
        for (int x = 1; x <= kFieldWidth; ++x)
            for (int y = 1; y <= kFieldHeight; ++y) stars += Get(to.board2, x, y) == CellStar;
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

// One condition of a goal: a figure on a cell, a cell's code on either board, the stars left,
// the green figure home.
struct Condition {
    char what;  // 'G', 'O', 'c' (second board), '1' (first board), 's', 'h'
    int x = 0, y = 0, value = 0;
    bool negate = false;
};

// Reads words such as "G@3,4", "O@1,1", "6,1=.", "1:6,1=A", "4,1!B", "stars=0", "home" and
// "win" (the solved level).
std::vector<Condition> ParseGoal(const std::string& text) {
    std::vector<Condition> goal;
    std::istringstream words(text);
    std::string w;
    while (words >> w) {
        Condition c;
        if (w == "home" || w == "win") {
            c.what = 'h';
            goal.push_back(c);
            if (w == "home") continue;
            goal.push_back({'O', kStartX, kStartY});
            goal.push_back({'s', 0, 0, 0});
            continue;
        }
        if (w.rfind("stars=", 0) == 0) {
            goal.push_back({'s', 0, 0, std::stoi(w.substr(6))});
            continue;
        }
        if (w[0] == 'G' || w[0] == 'O') {
            c.what = w[0];
            std::sscanf(w.c_str() + 2, "%d,%d", &c.x, &c.y);
            goal.push_back(c);
            continue;
        }
        c.what = 'c';
        if (w.rfind("1:", 0) == 0) {
            c.what = '1';
            w = w.substr(2);
        }
        const auto sign = w.find_first_of("=!");
        std::sscanf(w.c_str(), "%d,%d", &c.x, &c.y);
        c.negate = w[sign] == '!';
        c.value = CellFromChar(w[sign + 1]);
        goal.push_back(c);
    }
    return goal;
}

bool Holds(const Condition& c, const Packed& p) {
    bool ok = false;
    switch (c.what) {
        case 'G':
            ok = p.greenX == c.x && p.greenY == c.y;
            break;
        case 'O':
            ok = p.orangeX == c.x && p.orangeY == c.y;
            break;
        case 'c':
            ok = Get(p.board2, c.x, c.y) == c.value;
            break;
        case '1':
            ok = Get(p.board1, c.x, c.y) == c.value;
            break;
        case 's':
            ok = p.stars2 <= c.value;
            break;
        default:
            ok = p.greenDone != 0;
            break;
    }
    return ok != c.negate;
}

bool Reached(const std::vector<Condition>& goal, const Packed& p) {
    for (const auto& c : goal)
        if (!Holds(c, p)) return false;
    return true;
}

// Prints both boards with the figures: g green, o orange, 8 both.
void Show(const Packed& p, std::ostream& out) {
    out << "green " << int(p.greenX) << "," << int(p.greenY) << (p.greenDone ? " home" : "")
        << ", orange " << int(p.orangeX) << "," << int(p.orangeY) << ", stars " << int(p.stars2)
        << ", doors " << int(p.door1) << int(p.door2) << "\n";
    for (int y = 1; y <= kFieldHeight; ++y) {
        std::string a, b;
        for (int x = 1; x <= kFieldWidth; ++x) {
            const bool g = x == p.greenX && y == p.greenY && !p.greenDone;
            const bool o = x == p.orangeX && y == p.orangeY;
            a += g ? 'g' : CharFromCell(Get(p.board1, x, y));
            b += g && o ? '8' : g ? 'g' : o ? 'o' : CharFromCell(Get(p.board2, x, y));
        }
        out << (p.greenDone ? std::string(kFieldWidth, ' ') : a) << "   " << b << "\n";
    }
}

// Writes the plan as a script: the first life's presses with a tick wherever second-life
// presses come between them, then the second life with one clock event per group of replays.
void PrintScript(int level, const std::vector<int>& plan, std::ostream& out) {
    ScriptWriter script(out);
    script.Line("select " + std::to_string(level));
    script.Ticks(kFirstKeyTick);
    bool orangeSince = false;
    bool anyGreen = false;
    for (int a : plan) {
        if (a >= 4) {
            orangeSince = anyGreen;
            continue;
        }
        if (orangeSince) script.Ticks(1);
        orangeSince = false;
        anyGreen = true;
        script.Key(kKeys[a]);
    }
    script.Ticks(kFirstKeyTick);
    bool pendingEvent = false;
    for (int a : plan) {
        if (a < 4) {
            pendingEvent = true;
            continue;
        }
        if (pendingEvent) script.Ticks(1);
        pendingEvent = false;
        script.Key(kKeys[a - 4]);
    }
    if (pendingEvent) script.Ticks(1);
    script.Line("dump");
}

// Writes presses as plan words: "Grrd Oul" and so on.
void PrintWords(const std::vector<int>& plan, std::ostream& out) {
    int last = -1;
    for (int a : plan) {
        const int who = a < 4 ? 0 : 1;
        if (who != last) out << (last < 0 ? "" : " ") << (who == 0 ? 'G' : 'O');
        last = who;
        out << kDirs[a % 4];
    }
    out << "\n";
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
                const int dir = static_cast<int>(std::string(kDirs).find(c));
                if (dir >= 0 && dir < 4) plan.push_back(base + dir);
            }
        }
    }
    return plan;
}

struct Options {
    int level = 0;
    long maxNodes = 20'000'000;
    bool solo = false;  // the first life is one blocked press up
    bool show = false;
    int only = -1;  // 0: green presses only, 1: orange presses only
    std::string plan;
    std::string goal = "win";
};

Options ReadOptions(int argc, char** argv) {
    Options o;
    o.level = std::stoi(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "solo" || a == "--solo")
            o.solo = true;
        else if (a == "--show")
            o.show = true;
        else if (a == "--only" && more)
            o.only = argv[++i][0] == 'G' ? 0 : 1;
        else if (a == "--goal" && more)
            o.goal = argv[++i];
        else if (a == "--plan" && more)
            o.plan = argv[++i];
        else if (a == "--nodes" && more)
            o.maxNodes = std::stol(argv[++i]);
        else if (!a.empty() && std::isdigit(static_cast<unsigned char>(a[0])))
            o.maxNodes = std::stol(a);
        else
            o.plan = a;
    }
    return o;
}

std::vector<int> PathTo(const std::vector<Node>& nodes, int i) {
    std::vector<int> plan;
    for (int j = i; nodes[j].parent >= 0; j = nodes[j].parent) plan.push_back(nodes[j].action);
    return {plan.rbegin(), plan.rend()};
}

// A block on the start cell can never leave it, since both pushes out of it run into the ring,
// and both figures have to end there.
bool Hopeless(const Packed& p) {
    return Get(p.board2, kStartX, kStartY) == CellBlock ||
           (!p.greenDone && Get(p.board1, kStartX, kStartY) == CellBlock);
}

// Breadth-first search by layers; only the open layer's boards are kept.
int Search(const Options& o, Worlds& worlds, const Packed& start, std::vector<int> prefix) {
    const auto goal = ParseGoal(o.goal);
    const bool win = o.goal.find("win") != std::string::npos;
    std::vector<Node> nodes{{-1, -1}};
    std::unordered_set<Print, PrintHash> seen{Key(start)};
    std::vector<std::pair<int, Packed>> layer{{0, start}};
    for (int depth = 0; !layer.empty(); ++depth) {
        std::cerr << "depth " << depth << ", " << nodes.size() << " nodes\n";
        std::vector<std::pair<int, Packed>> next;
        for (const auto& [i, state] : layer) {
            if (Reached(goal, state)) {
                const auto piece = PathTo(nodes, i);
                std::cerr << "reached with " << piece.size() << " more presses ("
                          << prefix.size() + piece.size() << " in all)\n";
                if (o.show) Show(state, std::cerr);
                PrintWords(piece, std::cout);
                prefix.insert(prefix.end(), piece.begin(), piece.end());
                if (win) PrintScript(o.level, prefix, std::cout);
                return 0;
            }
            for (int a = 0; a < 8; ++a) {
                if (o.only >= 0 && (a >= 4) != (o.only == 1)) continue;
                if (o.solo && !state.greenDone && a != 1) continue;
                Packed to;
                if (!worlds.Play(state, a, to) || Hopeless(to) || !seen.insert(Key(to)).second)
                    continue;
                nodes.push_back({i, static_cast<std::int8_t>(a)});
                next.push_back({static_cast<int>(nodes.size()) - 1, to});
            }
            if (static_cast<long>(nodes.size()) > o.maxNodes) {
                std::cerr << "no goal within " << nodes.size() << " nodes\n";
                return 1;
            }
        }
        layer.swap(next);
    }
    std::cerr << "no goal: every position searched (" << nodes.size() << " nodes)\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: wendeloop-pair LEVEL [MAX_NODES] [solo|PLAN] [--plan FILE]"
                     " [--goal WORDS] [--only G|O] [--nodes N] [--show]\n";
        return 2;
    }
    const Options o = ReadOptions(argc, argv);
    SimulatorOptions options;
    options.drawing = false;
    Simulator sim(options, std::cerr);
    std::stringstream ignored;
    std::istringstream start("select " + std::to_string(o.level) + "\ntick " +
                             std::to_string(kFirstKeyTick) + "\n");
    if (sim.RunScript(start, ignored, std::cerr) != 0) return 2;
    Game& game = sim.game();
    Worlds worlds(game);

    Packed state{};
    SaveBoard(game.state, state.board1);
    state.board2 = state.board1;
    state.greenX = state.orangeX = kStartX;
    state.greenY = state.orangeY = kStartY;
    state.door1 = state.door2 = game.state.DoorOpen;
    for (int x = 1; x <= kFieldWidth; ++x)
        for (int y = 1; y <= kFieldHeight; ++y) state.stars2 += Get(state.board2, x, y) == CellStar;

    std::vector<int> plan = o.plan.empty() ? std::vector<int>{} : ReadPlan(o.plan);
    for (std::size_t step = 0; step < plan.size(); ++step) {
        Packed next;
        if (!worlds.Play(state, plan[step], next)) {
            std::cerr << "plan fails at press " << step << " (" << (plan[step] < 4 ? 'G' : 'O')
                      << kDirs[plan[step] % 4] << ")\n";
            Show(state, std::cerr);
            return 1;
        }
        state = next;
    }
    if (!plan.empty() || o.show) {
        std::cerr << "plan: " << plan.size() << " presses\n";
        if (o.show) Show(state, std::cerr);
    }
    return Search(o, worlds, state, plan);
}
