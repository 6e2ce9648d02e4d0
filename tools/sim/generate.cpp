// generate.cpp: candidate layouts from a seed, solved over both lives and kept only when the
// second life's orange figure has work to do.
#include "tools/sim/generate.h"

#include <algorithm>
#include <array>
#include <deque>
#include <ostream>
#include <sstream>
#include <string_view>
#include <unordered_set>

#include "game/level_pack.h"
#include "tools/sim/life_pair.h"
#include "tools/sim/solver.h"

namespace {

// splitmix64: the same numbers from a seed on every compiler, which the standard library's
// distributions do not promise.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // A number in 0..n-1.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // A number in lo..hi.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

  private:
    std::uint64_t state_;
};

constexpr int kStepX[] = {-1, 0, 1, 0};
constexpr int kStepY[] = {0, -1, 0, 1};

// A layout being built: map characters by field cell, x = 1..21, y = 1..15.
struct Sketch {
    std::array<std::array<char, kFieldHeight + 2>, kFieldWidth + 2> cells{};

    Sketch() {
        for (auto& column : cells) column.fill('X');
    }
    static bool Inside(int x, int y) {
        return x >= 1 && x <= kFieldWidth && y >= 1 && y <= kFieldHeight;
    }
    char& At(int x, int y) {
        return cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }
    char At(int x, int y) const {
        return cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    }
    Layout ToLayout() const {
        Layout layout{};
        for (int x = 1; x <= kFieldWidth; ++x) {
            for (int y = 1; y <= kFieldHeight; ++y) layout[x - 1][y - 1] = CellFromChar(At(x, y));
        }
        return layout;
    }
};

struct Cell {
    int x, y;
};

// The room: a few overlapping rectangles, the first at the start cell, each later one through a
// cell already open, so the whole room hangs together. A few pillars inside give the blocks
// something to be stuck against.
std::vector<Cell> CarveRoom(Sketch& sketch, Rng& rng) {
    constexpr int kRoomWidth = kFieldWidth - 2;
    constexpr int kRoomHeight = kFieldHeight - 2;
    std::vector<Cell> open;
    const auto carve = [&](int x0, int y0, int x1, int y1) {
        for (int x = std::max(1, x0); x <= std::min(kRoomWidth, x1); ++x) {
            for (int y = std::max(1, y0); y <= std::min(kRoomHeight, y1); ++y) {
                if (sketch.At(x, y) == 'X') {
                    sketch.At(x, y) = '.';
                    open.push_back({x, y});
                }
            }
        }
    };
    carve(1, 1, rng.Between(2, 7), rng.Between(1, 3));
    const int rectangles = rng.Between(4, 8);
    for (int i = 0; i < rectangles; ++i) {
        const Cell through =
            open[static_cast<std::size_t>(rng.Below(static_cast<int>(open.size())))];
        // Mostly corridors, now and then a hall.
        const bool across = rng.Below(2) == 0;
        const int w = across ? rng.Between(2, 8) : rng.Between(1, 3);
        const int h = across ? rng.Between(1, 3) : rng.Between(2, 6);
        const int x0 = through.x - rng.Below(w);
        const int y0 = through.y - rng.Below(h);
        carve(x0, y0, x0 + w - 1, y0 + h - 1);
    }
    const int pillars = rng.Below(5);
    for (int i = 0; i < pillars && open.size() > 8; ++i) {
        const std::size_t at = static_cast<std::size_t>(rng.Below(static_cast<int>(open.size())));
        const Cell c = open[at];
        if (c.x == kStartX && c.y == kStartY) continue;
        sketch.At(c.x, c.y) = 'X';
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return open;
}

// Tells whether every open cell can be reached from the start over open cells.
bool Connected(const Sketch& sketch, const std::vector<Cell>& open) {
    std::array<std::array<bool, kFieldHeight + 2>, kFieldWidth + 2> seen{};
    std::vector<Cell> todo{{kStartX, kStartY}};
    seen[kStartX][kStartY] = true;
    std::size_t reached = 1;
    while (!todo.empty()) {
        const Cell c = todo.back();
        todo.pop_back();
        for (int d = 0; d < 4; ++d) {
            const int nx = c.x + kStepX[d], ny = c.y + kStepY[d];
            if (!Sketch::Inside(nx, ny) || sketch.At(nx, ny) == 'X' || seen[nx][ny]) continue;
            seen[nx][ny] = true;
            ++reached;
            todo.push_back({nx, ny});
        }
    }
    return reached == open.size();
}

// The vault: a few cells behind the door, touching the room only through it. Returns its cells,
// or none when no wall cell of the room's edge can take a door.
std::vector<Cell> CarveVault(Sketch& sketch, Rng& rng, const std::vector<Cell>& room) {
    for (int tries = 0; tries < 40; ++tries) {
        const Cell from = room[static_cast<std::size_t>(rng.Below(static_cast<int>(room.size())))];
        const int d = rng.Below(4);
        const int doorX = from.x + kStepX[d], doorY = from.y + kStepY[d];
        const int inX = doorX + kStepX[d], inY = doorY + kStepY[d];
        if (!Sketch::Inside(inX, inY) || sketch.At(doorX, doorY) != 'X') continue;
        // The vault reaches on away from the room: along the door's line, and a little across.
        const int length = rng.Between(1, 4);
        const int across = rng.Between(0, 2);
        const int shift = rng.Below(across + 1);
        std::vector<Cell> vault;
        bool fits = true;
        for (int i = 0; i < length && fits; ++i) {
            for (int j = -shift; j <= across - shift && fits; ++j) {
                const int x = inX + kStepX[d] * i + (d % 2 == 0 ? 0 : j);
                const int y = inY + kStepY[d] * i + (d % 2 == 0 ? j : 0);
                if (!Sketch::Inside(x, y) || sketch.At(x, y) != 'X') {
                    fits = false;
                    break;
                }
                vault.push_back({x, y});
            }
        }
        if (!fits) continue;
        // No vault cell may touch the room but through the door.
        const auto inVault = [&](int x, int y) {
            return std::any_of(vault.begin(), vault.end(),
                               [&](const Cell& c) { return c.x == x && c.y == y; });
        };
        for (const Cell& c : vault) {
            for (int k = 0; k < 4 && fits; ++k) {
                const int nx = c.x + kStepX[k], ny = c.y + kStepY[k];
                if (!Sketch::Inside(nx, ny) || inVault(nx, ny)) continue;
                if (nx == doorX && ny == doorY) continue;
                fits = sketch.At(nx, ny) == 'X';
            }
        }
        // Nor may the door cell touch the room on a second side, or the vault on one.
        int roomSides = 0;
        for (int k = 0; k < 4; ++k) {
            const int nx = doorX + kStepX[k], ny = doorY + kStepY[k];
            if (Sketch::Inside(nx, ny) && !inVault(nx, ny) && sketch.At(nx, ny) != 'X') ++roomSides;
        }
        if (!fits || roomSides != 1) continue;
        for (const Cell& c : vault) sketch.At(c.x, c.y) = '.';
        sketch.At(doorX, doorY) = 'D';
        return vault;
    }
    return {};
}

// Takes a random cell out of `cells`.
Cell Draw(std::vector<Cell>& cells, Rng& rng) {
    const std::size_t at = static_cast<std::size_t>(rng.Below(static_cast<int>(cells.size())));
    const Cell c = cells[at];
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
    return c;
}

std::uint64_t CandidateSeed(std::uint64_t seed, int attempt) {
    Rng mix(seed ^ (0x632be59bd9b4e019ULL * static_cast<std::uint64_t>(attempt + 1)));
    return mix.Next();
}

// A candidate's room, vault and things; nothing when the draw gave no room for them.
std::optional<Layout> TryCandidate(Rng& rng) {
    Sketch sketch;
    std::vector<Cell> room = CarveRoom(sketch, rng);
    if (room.size() < 10 || !Connected(sketch, room)) return std::nullopt;
    std::vector<Cell> vault = CarveVault(sketch, rng, room);
    if (vault.empty()) return std::nullopt;
    std::vector<Cell> free;
    for (const Cell& c : room) {
        if (!(c.x == kStartX && c.y == kStartY)) free.push_back(c);
    }
    const int vaultStars = rng.Between(1, std::min<int>(2, static_cast<int>(vault.size())));
    for (int i = 0; i < vaultStars; ++i) {
        const Cell c = Draw(vault, rng);
        sketch.At(c.x, c.y) = '*';
    }
    const int roomStars = rng.Between(1, 3);
    const int blocks = rng.Below(5);
    const int antiBlocks = blocks > 0 ? rng.Below(3) : 0;
    if (static_cast<int>(free.size()) < 1 + roomStars + blocks + antiBlocks + 4)
        return std::nullopt;
    const Cell button = Draw(free, rng);
    sketch.At(button.x, button.y) = 'b';
    for (int i = 0; i < roomStars; ++i) {
        const Cell c = Draw(free, rng);
        sketch.At(c.x, c.y) = '*';
    }
    for (int i = 0; i < blocks; ++i) {
        const Cell c = Draw(free, rng);
        sketch.At(c.x, c.y) = 'B';
    }
    for (int i = 0; i < antiBlocks; ++i) {
        const Cell c = Draw(free, rng);
        sketch.At(c.x, c.y) = 'A';
    }
    const Layout layout = sketch.ToLayout();
    if (CheckLayout(layout)) return std::nullopt;
    return layout;
}

// The states of a breadth-first search, each once.
struct StateHash {
    std::size_t operator()(const std::string& s) const { return std::hash<std::string>()(s); }
};

}  // namespace

Layout CandidateLayout(std::uint64_t seed, int attempt) {
    Rng rng(CandidateSeed(seed, attempt));
    // A draw that leaves no room for a vault is drawn again from the same stream.
    for (;;) {
        if (const std::optional<Layout> layout = TryCandidate(rng)) return *layout;
    }
}

AloneResult SolveWithoutSecondOrange(int level, long long maxNodes, long long* nodes) {
    LifePair pair(level);
    const std::size_t bytes = pair.StateBytes();
    std::unordered_set<std::string, StateHash> seen;
    std::deque<std::string> todo;
    todo.emplace_back(reinterpret_cast<const char*>(pair.Start()), bytes);
    seen.insert(todo.back());
    std::string next(bytes, '\0');
    AloneResult result = AloneResult::Unsolvable;
    while (!todo.empty()) {
        const std::string from = std::move(todo.front());
        todo.pop_front();
        const auto* state = reinterpret_cast<const std::uint8_t*>(from.data());
        for (int move = 0; move < kFirstOrangeMove; ++move) {
            auto* to = reinterpret_cast<std::uint8_t*>(next.data());
            if (!pair.Play(state, move, to)) continue;
            if (LifePair::Solved(to)) {
                result = AloneResult::Solved;
                break;
            }
            // With its first life over and no orange press to come, a state that is not solved
            // stays so.
            if (LifePair::FirstLifeOver(to)) continue;
            if (!seen.insert(next).second) continue;
            if (static_cast<long long>(seen.size()) > maxNodes) {
                result = AloneResult::Undecided;
                break;
            }
            todo.push_back(next);
        }
        if (result != AloneResult::Unsolvable) break;
    }
    if (nodes) *nodes = static_cast<long long>(seen.size());
    return result;
}

std::optional<GeneratedLevel> JudgeLevel(const Layout& layout, const GenerateOptions& options) {
    GeneratedLevel level;
    level.layout = layout;
    PlayLayouts({layout});
    const AloneResult alone = SolveWithoutSecondOrange(1, options.aloneNodes, &level.aloneNodes);
    std::optional<GeneratedLevel> kept;
    if (alone == AloneResult::Unsolvable) {
        SearchOptions search;
        search.weight = 1.0;
        search.maxNodes = options.solveNodes;
        // Only states decide: no clock, and a memory budget far above what they can take.
        search.maxSeconds = 1e12;
        search.maxBytes = std::uint64_t{1} << 40;
        search.threads = 1;
        // With weight 1 the search's solution is a cheapest one: no post-pass can shorten it.
        const Solution solution = SolveLevel(1, search, false);
        if (solution.found && solution.presses >= options.leastPar) {
            level.par = solution.presses;
            level.nodes = solution.search.nodes;
            // The solver's comment tells its time, which no seed decides: it is left out.
            std::istringstream in(solution.script);
            for (std::string line; std::getline(in, line);) {
                if (line.rfind('#', 0) != 0) level.script += line + "\n";
            }
            kept = std::move(level);
        }
    }
    PlayLayouts({});
    return kept;
}

std::vector<GeneratedLevel> GenerateLevels(const GenerateOptions& options) {
    std::vector<GeneratedLevel> kept;
    for (int attempt = 0;
         attempt < options.attempts && static_cast<int>(kept.size()) < options.count; ++attempt) {
        std::optional<GeneratedLevel> level =
            JudgeLevel(CandidateLayout(options.seed, attempt), options);
        if (!level) continue;
        level->attempt = attempt;
        if (options.progress) {
            *options.progress << "level " << kept.size() + 1 << ": par " << level->par << ", "
                              << level->nodes << " states to solve, " << level->aloneNodes
                              << " states to show the second life's orange figure is needed"
                              << " (candidate " << attempt << ")\n";
        }
        kept.push_back(std::move(*level));
    }
    return kept;
}

LevelPack GeneratedPack(const std::vector<GeneratedLevel>& levels, std::uint64_t seed) {
    LevelPack pack;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        PackLevel level;
        level.title =
            "Made by the solver: seed " + std::to_string(seed) + ", no. " + std::to_string(i + 1);
        level.par = levels[i].par;
        level.layout = levels[i].layout;
        pack.levels.push_back(std::move(level));
    }
    return pack;
}

std::string ScriptForLevel(const GeneratedLevel& level, int number) {
    std::ostringstream out;
    out << "# Level " << number << " made by wendeloop-generate and solved from its layout alone:"
        << " A* over both lives, " << level.nodes << " states, " << level.par << " presses.\n";
    std::istringstream in(level.script);
    for (std::string line; std::getline(in, line);) {
        if (line == "select 1") line = "select " + std::to_string(number);
        out << line << "\n";
    }
    return out.str();
}
