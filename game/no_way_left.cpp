// no_way_left.cpp: the search for a way to solve a level after its replay, in slices.
#include "game/no_way_left.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <string>

#include "game/rules.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/null_canvas.h"

namespace {

constexpr int kArrowKeys[] = {37, 38, 39, 40};
constexpr int kStartX = 1;
constexpr int kStartY = 1;
constexpr int kGridCells = kBoardWidth * kBoardHeight;

// Cell codes run from 0 to 7, three bits each, 21 to a word.
constexpr int kBitsPerCell = 3;
constexpr int kCellsPerWord = 64 / kBitsPerCell;
constexpr std::uint64_t kCellMask = (1u << kBitsPerCell) - 1;
constexpr std::int32_t kLargestCode = CellAntiBlock;
static_assert(kLargestCode <= static_cast<std::int32_t>(kCellMask));

constexpr int kFirstTableSize = 1024;
constexpr int kStatesPerBlock = 4096;

class NullLabel final : public Label {
  public:
    void SetCaption(const std::string&) override {}
};

class NullMemo final : public Memo {
  public:
    void SetVisible(bool) override {}
};

// The replay's last step stopped the clock, and it stays stopped.
class NullTimer final : public Timer {
  public:
    void SetEnabled(bool) override {}
    bool Enabled() const override { return false; }
};


std::uint64_t MixWord(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * 0x9E3779B97F4A7C15u;
    return h ^ (h >> 29);
}

std::uint32_t HashKey(const std::uint64_t* key, int words) {
    std::uint64_t h = 0x243F6A8885A308D3u;
    for (int i = 0; i < words; ++i) h = MixWord(h, key[i]);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDu;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h);
}

// The figure's cell, the door and the stars left, in the first word of a position.
std::uint64_t Header(const GameState& s) {
    return static_cast<std::uint64_t>(s.OrangeX & 0xFF) |
           static_cast<std::uint64_t>(s.OrangeY & 0xFF) << 8 |
           static_cast<std::uint64_t>(s.DoorOpen ? 1 : 0) << 16 |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.StarsLeft)) << 32;
}

/* ---- Pruning: positions that walls and stuck blocks have already lost. */

// A wall that stays one whatever is pressed. Only a figure's leaving or the door's opening can
// clear a wall, so one under the orange figure, should it ever stand on one, and one in the
// doorway, on a level without a door, may go.
bool IsLastingWall(const GameState& s, int x, int y) {
    if (!GameState::OnGrid(x, y) || s.Cell(x, y) != CellWall) return false;
    return !(x == s.OrangeX && y == s.OrangeY) && !(x == s.DoorX && y == s.DoorY);
}

// A block with a lasting wall on one side and another above or below it can never move: a push
// away from either wall needs a figure standing in it, and a push toward it, of the block alone
// or of a row that holds it, ends at the wall. Opening the door clears the doorway whatever it
// holds, so a block there is never stuck.
bool IsStuckBlock(const GameState& s, int x, int y) {
    if (s.Cell(x, y) != CellBlock || (x == s.DoorX && y == s.DoorY)) return false;
    return (IsLastingWall(s, x - 1, y) || IsLastingWall(s, x + 1, y)) &&
           (IsLastingWall(s, x, y - 1) || IsLastingWall(s, x, y + 1));
}

// Tells whether the orange figure can no longer fetch enough stars and come home, even if
// every block but the stuck ones, every anti-block and the door could be got out of its way.
bool IsLostBeyondWalls(const GameState& s) {
    if (s.StarsLeft < 0) return true;  // stars are only ever taken away
    std::array<std::array<bool, kBoardHeight>, kBoardWidth> seen{};
    std::array<std::pair<int, int>, kBoardWidth * kBoardHeight> queue;
    int head = 0;
    int tail = 0;
    queue[tail++] = {s.OrangeX, s.OrangeY};
    seen[s.OrangeX][s.OrangeY] = true;
    int stars = 0;
    while (head < tail) {
        const auto [x, y] = queue[head++];
        if (s.Cell(x, y) == CellStar) ++stars;
        const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : next) {
            if (!GameState::OnGrid(nx, ny) || seen[nx][ny]) continue;
            if (IsLastingWall(s, nx, ny) || IsStuckBlock(s, nx, ny)) continue;
            seen[nx][ny] = true;
            queue[tail++] = {nx, ny};
        }
    }
    return !seen[kStartX][kStartY] || stars < s.StarsLeft;
}

// Tells whether a key press pushed a row whose new last block is stuck: only then can a
// position be newly lost beyond walls.
bool PushedIntoCorner(const GameState& before, const GameState& after) {
    const int dx = after.OrangeX - before.OrangeX;
    const int dy = after.OrangeY - before.OrangeY;
    if (dx == 0 && dy == 0) return false;
    if (before.Cell(after.OrangeX, after.OrangeY) != CellBlock) return false;
    int x = after.OrangeX + dx;
    int y = after.OrangeY + dy;
    if (after.Cell(x, y) != CellBlock) return false;  // the block vanished with an anti-block
    while (after.Cell(x + dx, y + dy) == CellBlock) {
        x += dx;
        y += dy;
    }
    return IsStuckBlock(after, x, y);
}

// A list that takes no clicks and never writes a file.
ListBox DisabledList() {
    ListBox list;
    list.SetEnabled(false);
    list.SetSavingEnabled(false);
    return list;
}

}  // namespace

struct NoWayLeftSearch::Sandbox {
    // A new best score found by the search must not reach the list or the score file.
    Sandbox() { game.Watching = true; }

    NullCanvas form;
    NullCanvas achter;
    NullLabel label;
    // The list takes no clicks and writes no file.
    ListBox list = DisabledList();
    NullMemo memo;
    NullTimer timer;
    Game game{Ui{form, achter, label, list, memo, timer}};
};

NoWayLeftSearch::NoWayLeftSearch(int stateCap)
    : stateCap_(stateCap), sandbox_(std::make_unique<Sandbox>()) {
    assert(stateCap >= 1);
}

NoWayLeftSearch::~NoWayLeftSearch() = default;
NoWayLeftSearch::NoWayLeftSearch(NoWayLeftSearch&&) noexcept = default;
NoWayLeftSearch& NoWayLeftSearch::operator=(NoWayLeftSearch&&) noexcept = default;

bool NoWayLeftSearch::Applies(const GameState& s) {
    return s.GameActive && s.Phase == 2 && s.ReplayIndex == s.TrackLength;
}

NoWayLeftSearch::Verdict NoWayLeftSearch::Start(const GameState& state) {
    count_ = 0;
    next_ = 0;
    blocks_.clear();
    table_.assign(kFirstTableSize, 0);
    cells_.clear();
    for (auto& column : slot_) column.fill(-1);
    if (!Applies(state)) return verdict_ = Verdict::NotApplicable;

    // The replay is over, so the track is never read again; only its length and the replay's
    // index are, by the success test.
    parent_ = state;
    parent_.TrackX = {};
    parent_.TrackY = {};
    parent_.TrackTick = {};
    for (int x = 0; x < kBoardWidth; ++x) {
        for (int y = 0; y < kBoardHeight; ++y) {
            const bool figure = x == state.OrangeX && y == state.OrangeY;
            const bool doorway = x == state.DoorX && y == state.DoorY;
            if (state.Cell(x, y) != CellWall || figure || doorway) {
                slot_[x][y] = static_cast<std::int16_t>(cells_.size());
                cells_.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
            }
        }
    }
    const int cellCount = static_cast<int>(cells_.size());
    words_ = 1 + (cellCount + kCellsPerWord - 1) / kCellsPerWord;
    childKey_.assign(words_, 0);
    parentKey_.assign(words_, 0);
    Encode(parent_, childKey_.data());
    Keep(childKey_.data());
    verdict_ = IsLostBeyondWalls(parent_) ? Verdict::NoWayLeft : Verdict::Searching;
    return verdict_;
}

NoWayLeftSearch::Verdict NoWayLeftSearch::Step(int nodeBudget) {
    for (int n = 0; n < nodeBudget && verdict_ == Verdict::Searching; ++n) {
        Expand(next_++);
        if (verdict_ == Verdict::Searching && next_ == count_) verdict_ = Verdict::NoWayLeft;
    }
    return verdict_;
}

void NoWayLeftSearch::Expand(int id) {
    std::copy(KeyOf(id), KeyOf(id) + words_, parentKey_.begin());
    Decode(parentKey_.data(), parent_);
    for (int key : kArrowKeys) {
        TryKey(key);
        if (verdict_ != Verdict::Searching) return;
    }
}

// Presses one key on a copy of the position being expanded.
void NoWayLeftSearch::TryKey(int key) {
    Game& game = sandbox_->game;
    game.state = parent_;
    const int successes = game.Successes;
    FormKeyDown(game, key);
    const GameState& child = game.state;
    // The success test runs at the end of the press, also after a failure in the same press.
    if (game.Successes != successes) {
        verdict_ = Verdict::WayLeft;
        return;
    }
    if (!child.GameActive) return;  // failed: a dead end
    if (PushedIntoCorner(parent_, child) && IsLostBeyondWalls(child)) return;
    EncodeChange(child);
    if (Keep(childKey_.data()) == Kept::Full) verdict_ = Verdict::GaveUp;
}

void NoWayLeftSearch::Encode(const GameState& s, std::uint64_t* key) const {
    key[0] = Header(s);
    std::size_t i = 0;
    for (int w = 1; w < words_; ++w) {
        std::uint64_t word = 0;
        for (int shift = 0; shift < kCellsPerWord * kBitsPerCell && i < cells_.size();
             shift += kBitsPerCell, ++i) {
            const std::int32_t code = s.Cell(cells_[i].x, cells_[i].y);
            assert(code >= 0 && code <= kLargestCode);
            word |= static_cast<std::uint64_t>(code) << shift;
        }
        key[w] = word;
    }
}

// A key press changes a few cells only: the child's key is the parent's with those rewritten.
// The boards are compared two cells at a time, which costs far less than packing every cell.
void NoWayLeftSearch::EncodeChange(const GameState& child) {
    static_assert(sizeof child.Board == kGridCells * sizeof(std::int32_t));
    std::copy(parentKey_.begin(), parentKey_.end(), childKey_.begin());
    childKey_[0] = Header(child);
    const auto* now = reinterpret_cast<const unsigned char*>(&child.Board);
    const auto* before = reinterpret_cast<const unsigned char*>(&parent_.Board);
    for (int cell = 0; cell < kGridCells; cell += 2) {
        const std::size_t bytes = (cell + 1 < kGridCells ? 2 : 1) * sizeof(std::int32_t);
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, now + cell * sizeof(std::int32_t), bytes);
        std::memcpy(&b, before + cell * sizeof(std::int32_t), bytes);
        if (a == b) continue;
        for (int c = cell; c < cell + 2 && c < kGridCells; ++c) {
            RewriteCell(child, c / kBoardHeight, c % kBoardHeight);
        }
    }
}

void NoWayLeftSearch::RewriteCell(const GameState& child, int x, int y) {
    const std::int32_t code = child.Board[x][y];
    if (code == parent_.Board[x][y]) return;
    const int i = slot_[x][y];
    assert(i >= 0 && code >= 0 && code <= kLargestCode);
    std::uint64_t& word = childKey_[1 + i / kCellsPerWord];
    const int shift = kBitsPerCell * (i % kCellsPerWord);
    word = (word & ~(kCellMask << shift)) | static_cast<std::uint64_t>(code) << shift;
}

void NoWayLeftSearch::Decode(const std::uint64_t* key, GameState& s) const {
    s.OrangeX = static_cast<std::int32_t>(key[0] & 0xFF);
    s.OrangeY = static_cast<std::int32_t>(key[0] >> 8 & 0xFF);
    s.DoorOpen = (key[0] >> 16 & 1) != 0;
    s.StarsLeft = static_cast<std::int32_t>(static_cast<std::uint32_t>(key[0] >> 32));
    std::size_t i = 0;
    for (int w = 1; w < words_; ++w) {
        const std::uint64_t word = key[w];
        for (int shift = 0; shift < kCellsPerWord * kBitsPerCell && i < cells_.size();
             shift += kBitsPerCell, ++i) {
            s.Cell(cells_[i].x, cells_[i].y) = static_cast<std::int32_t>(word >> shift & kCellMask);
        }
    }
}

std::uint64_t* NoWayLeftSearch::KeyOf(int id) {
    return blocks_[id / kStatesPerBlock].get() +
           static_cast<std::size_t>(id % kStatesPerBlock) * words_;
}

NoWayLeftSearch::Kept NoWayLeftSearch::Keep(const std::uint64_t* key) {
    const std::uint32_t hash = HashKey(key, words_);
    const std::size_t mask = table_.size() - 1;
    std::size_t slot = hash & mask;
    while (const std::uint64_t entry = table_[slot]) {
        if (static_cast<std::uint32_t>(entry >> 32) == hash) {
            const std::uint64_t* known = KeyOf(static_cast<int>(entry & 0xFFFFFFFF) - 1);
            if (std::equal(key, key + words_, known)) return Kept::Known;
        }
        slot = (slot + 1) & mask;
    }
    if (count_ >= stateCap_) return Kept::Full;
    // Blocks of a fixed size, so that the store grows without copying what it holds. Left
    // uninitialised, as every word is written before it is read; the web build's library has
    // no make_unique_for_overwrite.
    if (count_ % kStatesPerBlock == 0) {
        blocks_.emplace_back(new std::uint64_t[static_cast<std::size_t>(kStatesPerBlock) * words_]);
    }
    std::copy(key, key + words_, KeyOf(count_));
    table_[slot] = static_cast<std::uint64_t>(hash) << 32 | static_cast<std::uint32_t>(++count_);
    // Half full at most keeps the probes short.
    if (2 * static_cast<std::size_t>(count_) > table_.size()) Grow();
    return Kept::New;
}

void NoWayLeftSearch::Grow() {
    std::vector<std::uint64_t> old(table_.size() * 2, 0);
    old.swap(table_);
    const std::size_t mask = table_.size() - 1;
    for (const std::uint64_t entry : old) {
        if (entry == 0) continue;
        std::size_t slot = (entry >> 32) & mask;
        while (table_[slot] != 0) slot = (slot + 1) & mask;
        table_[slot] = entry;
    }
}
