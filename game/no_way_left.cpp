// no_way_left.cpp: the search for a way to solve a level after its replay, in slices.
#include "game/no_way_left.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "game/keys.h"
#include "game/rules.h"
#include "game/search_sandbox.h"
#include "platform/canvas.h"
#include "platform/controls.h"

namespace {

constexpr int kArrowKeys[] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown};
// What tells positions apart once the replay is over: the clock has stopped, every position
// kept is still being played, and the replay's index stays at the track's end.
constexpr unsigned kKeyFields = kPackFigure | kPackDoor | kPackStars | kPackBoard;

// The replay's last step stopped the clock, and it stays stopped.
class NullTimer final : public Timer {
  public:
    void SetEnabled(bool) override {}
    bool Enabled() const override { return false; }
};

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

}  // namespace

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

struct NoWayLeftSearch::Sandbox : SearchSandbox<NullTimer> {};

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
    next_ = 0;
    positions_.Reset(1);
    if (!Applies(state)) return verdict_ = Verdict::NotApplicable;

    // The replay is over, so the track is never read again; only its length and the replay's
    // index are, by the success test.
    parent_ = state;
    parent_.TrackX = {};
    parent_.TrackY = {};
    parent_.TrackTick = {};
    codec_ = PositionCodec(parent_, kKeyFields);
    positions_.Reset(codec_.Bytes());
    childKey_.assign(codec_.Bytes(), 0);
    parentKey_.assign(codec_.Bytes(), 0);
    codec_.Pack(parent_, false, childKey_.data());
    Keep(childKey_.data());
    verdict_ = IsLostBeyondWalls(parent_) ? Verdict::NoWayLeft : Verdict::Searching;
    return verdict_;
}

NoWayLeftSearch::Verdict NoWayLeftSearch::Step(int nodeBudget) {
    for (int n = 0; n < nodeBudget && verdict_ == Verdict::Searching; ++n) {
        Expand(next_++);
        if (verdict_ == Verdict::Searching && next_ == StatesFound()) verdict_ = Verdict::NoWayLeft;
    }
    return verdict_;
}

void NoWayLeftSearch::Expand(int id) {
    const std::uint8_t* packed = positions_.At(static_cast<std::uint32_t>(id));
    std::copy(packed, packed + codec_.Bytes(), parentKey_.begin());
    codec_.Unpack(parentKey_.data(), parent_);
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
    // A key press changes a few cells only: the child's key is the parent's with those
    // rewritten.
    codec_.Repack(parent_, parentKey_.data(), child, false, childKey_.data());
    if (Keep(childKey_.data()) == Kept::Full) verdict_ = Verdict::GaveUp;
}

NoWayLeftSearch::Kept NoWayLeftSearch::Keep(const std::uint8_t* packed) {
    const PackedStateSet::Place place = positions_.Find(packed);
    if (place.Found()) return Kept::Known;
    if (StatesFound() >= stateCap_) return Kept::Full;
    return positions_.Add(packed, place) == PackedStateSet::kNone ? Kept::Full : Kept::New;
}
