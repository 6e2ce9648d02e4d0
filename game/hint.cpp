// hint.cpp: the search for the next press of a way to win, in slices.
#include "game/hint.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "game/keys.h"
#include "game/no_way_left.h"
#include "game/rules.h"
#include "game/search_sandbox.h"
#include "platform/controls.h"

namespace {

constexpr int kArrowKeys[] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown};
constexpr std::size_t kPhaseAt = 0;
constexpr std::size_t kReplayedAt = 1;
constexpr std::size_t kBoardsAt = 5;
// The first move of a way that starts by waiting for the green figure. A move is 1 + the arrow's
// index in the second life, kWait, or kFirstLifeMoves + the arrow's index in the first.
constexpr std::uint8_t kWait = 5;
constexpr std::uint8_t kFirstLifeMoves = 6;
constexpr std::uint16_t kFarthest = std::numeric_limits<std::uint16_t>::max();

// The clock of a board that the search plays: the replay's last step stops it.
class FlagTimer final : public Timer {
  public:
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }

  private:
    bool enabled_ = false;
};

// Builds a life's board as the clock's second event does, where it is not built yet, and lets
// keys count from then on.
void BuildIfDue(Game& game) {
    GameState& s = game.state;
    if (s.TickCount <= kBuildTick) {
        BuildLevel(game);
        DrawOrange(game);
    }
    s.TickCount = std::max(s.TickCount, kFirstKeyTick);
}

}  // namespace

struct HintSearch::Sandbox : SearchSandbox<FlagTimer> {};

HintSearch::HintSearch(int budgetSlices, int stateCap, bool keepsWay)
    : budgetSlices_(budgetSlices),
      stateCap_(stateCap),
      keepsWay_(keepsWay),
      first_(std::make_unique<Sandbox>()),
      second_(std::make_unique<Sandbox>()) {
    assert(budgetSlices >= 1 && stateCap >= 1);
    positions_.SetBudget(kMostBytes);
}

HintSearch::~HintSearch() = default;
HintSearch::HintSearch(HintSearch&&) noexcept = default;
HintSearch& HintSearch::operator=(HintSearch&&) noexcept = default;

bool HintSearch::Applies(const GameState& s) {
    return s.GameActive && s.Level >= 1 && s.Level <= LevelCount() &&
           (s.Phase == FirstLife || s.Phase == SecondLife);
}

HintSearch::Verdict HintSearch::Start(const GameState& state) {
    Finish(Verdict::NotApplicable);
    key_ = 0;
    presses_ = 0;
    slices_ = 0;
    mostSliceUnits_ = 0;
    units_ = 0;
    statesFound_ = 0;
    capped_ = false;
    way_.clear();
    if (!Applies(state)) return verdict_;
    secondLife_ = state.Phase == SecondLife;

    // The steps that the green figure replays, as the track holds them.
    trackX_ = state.TrackX;
    trackY_ = state.TrackY;
    trackTick_ = state.TrackTick;
    trackEnd_ = state.TrackLength;
    std::int32_t replayed = secondLife_ ? state.ReplayIndex : 0;

    // The second life's board: as it stands, or as the first life's end will build it.
    Game& two = second_->game;
    two.state = state;
    two.state.TrackX.assign(2, 0);
    two.state.TrackY.assign(2, 0);
    two.state.TrackTick.assign(2, 0);
    if (!secondLife_) {
        two.state.Phase = SecondLife;
        two.state.OrangeX = kStartX;
        two.state.OrangeY = kStartY;
        two.state.DoorOpen = false;
        two.state.TickCount = kBuildTick;
    }
    BuildIfDue(two);
    life2_ = two.state;

    unsigned fields1 = 0;
    if (!secondLife_) {
        // The first life's track is the search's own from here: it starts at the figure.
        Game& one = first_->game;
        one.state = state;
        BuildIfDue(one);
        one.state.TrackLength = 0;
        one.state.TrackX.assign(1, one.state.OrangeX);
        one.state.TrackY.assign(1, one.state.OrangeY);
        one.state.TrackTick.assign(1, one.state.TickCount);
        for (auto* track : {&one.state.TrackX, &one.state.TrackY, &one.state.TrackTick})
            track->reserve(4);
        life1_ = one.state;
        fields1 = kPackFigure | kPackDoor | kPackBoard;
        codec1_ = PositionCodec(life1_, fields1);
    }
    codec2_ = PositionCodec(life2_, kPackFigure | kPackDoor | kPackStars | kPackBoard);
    at1_ = kBoardsAt;
    at2_ = at1_ + (fields1 != 0 ? codec1_.Bytes() : 0);
    const std::size_t bytes = at2_ + codec2_.Bytes();
    positions_.Reset(bytes);
    parentKey_.assign(bytes, 0);
    childKey_.assign(bytes, 0);

    Phase phase = kReplaying;
    if (replayed == trackEnd_) phase = secondLife_ ? kReplayOver : kBothLives;
    childKey_[kPhaseAt] = phase;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(&replayed), sizeof replayed,
                childKey_.begin() + kReplayedAt);
    if (!secondLife_) codec1_.Pack(life1_, false, childKey_.data() + at1_);
    codec2_.Pack(life2_, false, childKey_.data() + at2_);
    verdict_ = Verdict::Searching;
    if (phase == kReplayOver) {
        life2_.ReplayIndex = life2_.TrackLength = 1;
        if (IsLostBeyondWalls(life2_)) {
            Finish(Verdict::NoWayLeft);
            return verdict_;
        }
    }
    home_ = WallDistances(kStartX, kStartY);
    stars_.clear();
    for (int x = 0; x < kBoardWidth; ++x) {
        for (int y = 0; y < kBoardHeight; ++y) {
            if (life2_.Cell(x, y) != CellStar) continue;
            Star star{x, y, -1, WallDistances(x, y)};
            for (std::int32_t i = 0; i < trackEnd_; ++i) {
                const auto at = static_cast<std::size_t>(i);
                if (trackX_[at] == x && trackY_[at] == y) star.greenLeaves = i;
            }
            stars_.push_back(std::move(star));
        }
    }
    second_->game.state = life2_;
    expanding_ = PackedStateSet::kNone;
    Keep(0, 0, 0, phase, replayed, life1_.OrangeX, life1_.OrangeY);
    return verdict_;
}

HintSearch::Verdict HintSearch::Step() {
    if (verdict_ != Verdict::Searching) return verdict_;
    sliceUnits_ = 0;
    while (sliceUnits_ < kSliceUnits && verdict_ == Verdict::Searching) {
        while (lowest_ < open_.size() && open_[lowest_].empty()) ++lowest_;
        if (lowest_ == open_.size()) {
            // Every position met was tried; one left out for room proves nothing.
            Finish(capped_ ? Verdict::NotFound : Verdict::NoWayLeft);
            break;
        }
        const std::uint32_t id = open_[lowest_].back();
        open_[lowest_].pop_back();
        Expand(id);
    }
    ++slices_;
    mostSliceUnits_ = std::max(mostSliceUnits_, sliceUnits_);
    if (verdict_ == Verdict::Searching && slices_ >= budgetSlices_) Finish(Verdict::NotFound);
    return verdict_;
}

std::int32_t HintSearch::ReplayedOf(const std::uint8_t* key) const {
    std::int32_t replayed;
    std::copy_n(key + kReplayedAt, sizeof replayed, reinterpret_cast<std::uint8_t*>(&replayed));
    return replayed;
}

void HintSearch::GreenStep(int fromX, int fromY, int toX, int toY, bool last) {
    // A track of this one step, read from its start: the last step ends the replay, and so
    // stops the clock and may solve the level.
    Game& game = second_->game;
    GameState& s = game.state;
    s.TrackX[0] = fromX;
    s.TrackY[0] = fromY;
    s.TrackX[1] = toX;
    s.TrackY[1] = toY;
    s.TrackTick[1] = s.TickCount;
    s.ReplayIndex = 0;
    s.TrackLength = last ? 1 : 2;
    game.ui.timer1.SetEnabled(true);
    ReplayStep(game);
}

void HintSearch::Expand(std::uint32_t id) {
    expanding_ = id;
    const std::uint8_t* packed = positions_.At(id);
    std::copy(packed, packed + parentKey_.size(), parentKey_.begin());
    const int dist = dist_[id];
    const std::uint8_t first = firstPress_[id];
    const auto phase = static_cast<Phase>(parentKey_[kPhaseAt]);
    const std::int32_t replayed = ReplayedOf(parentKey_.data());
    const std::uint8_t* parent2 = parentKey_.data() + at2_;
    codec2_.Unpack(parent2, life2_);
    // Until the replay is over the level cannot be solved: a step is still to come.
    life2_.ReplayIndex = phase == kReplayOver ? 1 : 0;
    life2_.TrackLength = phase == kReplayOver ? 1 : 2;
    if (phase == kBothLives) codec1_.Unpack(parentKey_.data() + at1_, life1_);

    Game& two = second_->game;
    // The orange figure's presses in the second life.
    for (int k = 0; k < 4; ++k) {
        two.state = life2_;
        const int successes = two.Successes;
        FormKeyDown(two, kArrowKeys[k]);
        ++units_;
        ++sliceUnits_;
        const auto move = static_cast<std::uint8_t>(k + 1);
        const std::uint8_t press = first != 0 || !secondLife_ ? first : move;
        if (two.Successes != successes) return Win(dist + 1, press, move);
        if (!two.state.GameActive) continue;
        if (phase == kReplayOver && PushedIntoCorner(life2_, two.state) &&
            IsLostBeyondWalls(two.state))
            continue;
        std::copy(parentKey_.begin(), parentKey_.begin() + static_cast<long>(at2_),
                  childKey_.begin());
        codec2_.Repack(life2_, parent2, two.state, false, childKey_.data() + at2_);
        Keep(dist + 1, press, move, phase, replayed, life1_.OrangeX, life1_.OrangeY);
        if (verdict_ != Verdict::Searching) return;
    }

    if (phase == kReplaying) {
        // Waiting for the green figure's next steps, those of one tick together, costs nothing.
        two.state = life2_;
        std::int32_t step = replayed + 1;
        const std::int32_t tick = trackTick_[static_cast<std::size_t>(step)];
        const int successes = two.Successes;
        for (; step <= trackEnd_ && trackTick_[static_cast<std::size_t>(step)] == tick; ++step) {
            const auto i = static_cast<std::size_t>(step);
            GreenStep(trackX_[i - 1], trackY_[i - 1], trackX_[i], trackY_[i],
                      secondLife_ && step == trackEnd_);
            if (!two.state.GameActive) break;
        }
        // The steps of one tick take one copy of the board: they count as one call.
        ++units_;
        ++sliceUnits_;
        // In the second life waiting is the player's first move, when it comes first.
        const std::uint8_t wait = first != 0 || !secondLife_ ? first : kWait;
        if (two.Successes != successes) return Win(dist, wait, kWait);
        if (!two.state.GameActive) return;
        const std::int32_t now = step - 1;
        Phase next = kReplaying;
        if (now == trackEnd_) next = secondLife_ ? kReplayOver : kBothLives;
        std::copy(parentKey_.begin(), parentKey_.end(), childKey_.begin());
        childKey_[kPhaseAt] = next;
        std::copy_n(reinterpret_cast<const std::uint8_t*>(&now), sizeof now,
                    childKey_.begin() + kReplayedAt);
        codec2_.Repack(life2_, parent2, two.state, false, childKey_.data() + at2_);
        Keep(dist, wait, kWait, next, now, life1_.OrangeX, life1_.OrangeY);
        return;
    }

    if (phase != kBothLives) return;
    // A press of the first life, and the green figure's step that replays it.
    Game& one = first_->game;
    for (int k = 0; k < 4; ++k) {
        one.state = life1_;
        FormKeyDown(one, kArrowKeys[k]);
        ++units_;
        ++sliceUnits_;
        if (!one.state.GameActive) continue;
        const bool ended = one.state.Phase == SecondLife;
        two.state = life2_;
        const int successes = two.Successes;
        GreenStep(life1_.OrangeX, life1_.OrangeY, one.state.OrangeX, one.state.OrangeY, ended);
        ++units_;
        ++sliceUnits_;
        const std::uint8_t press = first != 0 ? first : static_cast<std::uint8_t>(k + 1);
        const auto move = static_cast<std::uint8_t>(kFirstLifeMoves + k);
        if (two.Successes != successes) return Win(dist + 1, press, move);
        if (!two.state.GameActive) continue;
        std::fill(childKey_.begin(), childKey_.end(), 0);
        if (ended) {
            childKey_[kPhaseAt] = kReplayOver;
        } else {
            childKey_[kPhaseAt] = kBothLives;
            codec1_.Repack(life1_, parentKey_.data() + at1_, one.state, false,
                           childKey_.data() + at1_);
        }
        codec2_.Repack(life2_, parent2, two.state, false, childKey_.data() + at2_);
        Keep(dist + 1, press, move, ended ? kReplayOver : kBothLives, replayed, one.state.OrangeX,
             one.state.OrangeY);
        if (verdict_ != Verdict::Searching) return;
    }
}

std::vector<std::uint16_t> HintSearch::WallDistances(int x, int y) const {
    std::vector<std::uint16_t> distance(kBoardWidth * kBoardHeight, kFarthest);
    std::vector<int> queue{x * kBoardHeight + y};
    distance[static_cast<std::size_t>(queue[0])] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cx = queue[head] / kBoardHeight;
        const int cy = queue[head] % kBoardHeight;
        const int next[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (const auto& [nx, ny] : next) {
            // Walls stay walls; the codec packs every other cell.
            if (!GameState::OnGrid(nx, ny) || codec2_.IndexOf(nx, ny) < 0) continue;
            const auto cell = static_cast<std::size_t>(nx * kBoardHeight + ny);
            if (distance[cell] != kFarthest) continue;
            distance[cell] =
                static_cast<std::uint16_t>(distance[static_cast<std::size_t>(queue[head])] + 1);
            queue.push_back(static_cast<int>(cell));
        }
    }
    return distance;
}

int HintSearch::PressesLeftAtLeast(Phase phase, std::int32_t replayed, int firstX,
                                   int firstY) const {
    const auto at = [](const std::vector<std::uint16_t>& distance, int x, int y) {
        return static_cast<int>(distance[static_cast<std::size_t>(x * kBoardHeight + y)]);
    };
    const GameState& two = second_->game.state;
    const bool firstLeft = !secondLife_ && phase != kReplayOver;
    const int home2 = at(home_, two.OrangeX, two.OrangeY);
    const int home1 = firstLeft ? at(home_, firstX, firstY) : 0;
    if (home1 == kFarthest || home2 == kFarthest) return kFarthest;
    int extra = 0;
    for (const Star& star : stars_) {
        if (two.Cell(star.x, star.y) != CellStar) continue;
        if (phase == kReplaying && star.greenLeaves >= replayed) continue;
        const int home = at(home_, star.x, star.y);
        int detour = at(star.distance, two.OrangeX, two.OrangeY) + home - home2;
        if (firstLeft) detour = std::min(detour, at(star.distance, firstX, firstY) + home - home1);
        if (detour >= kFarthest) return kFarthest;
        extra = std::max(extra, detour);
    }
    return std::min(home1 + home2 + extra, static_cast<int>(kFarthest));
}

void HintSearch::Keep(int presses, std::uint8_t first, std::uint8_t move, Phase phase,
                      std::int32_t replayed, int firstX, int firstY) {
    const std::uint16_t dist = static_cast<std::uint16_t>(std::min<int>(presses, kFarthest));
    const PackedStateSet::Place place = positions_.Find(childKey_.data());
    std::uint32_t id = PackedStateSet::kNone;
    if (place.Found()) {
        // A shorter way to a known position: it is kept again, to be expanded from there.
        if (dist_[place.id] <= dist) return;
        id = positions_.AddAgain(childKey_.data(), place);
    } else if (statesFound_ < stateCap_) {
        id = positions_.Add(childKey_.data(), place);
        if (id != PackedStateSet::kNone) ++statesFound_;
    }
    if (id == PackedStateSet::kNone) {
        capped_ = true;
        return;
    }
    dist_.resize(std::max<std::size_t>(dist_.size(), id + 1u), kFarthest);
    firstPress_.resize(std::max<std::size_t>(firstPress_.size(), id + 1u), 0);
    dist_[id] = dist;
    firstPress_[id] = first;
    if (keepsWay_) {
        parent_.resize(std::max<std::size_t>(parent_.size(), id + 1u), PackedStateSet::kNone);
        move_.resize(std::max<std::size_t>(move_.size(), id + 1u), 0);
        parent_[id] = expanding_;
        move_[id] = move;
    }
    const int left = PressesLeftAtLeast(phase, replayed, firstX, firstY);
    // A star or home that walls shut off: no way on from here.
    if (left >= kFarthest) return;
    const auto f = static_cast<std::size_t>(dist + left);
    if (f >= open_.size()) open_.resize(f + 1);
    open_[f].push_back(id);
    lowest_ = std::min(lowest_, f);
}

void HintSearch::Win(int presses, std::uint8_t first, std::uint8_t move) {
    key_ = first == 0 || first == kWait ? 0 : kArrowKeys[first - 1];
    presses_ = presses;
    if (keepsWay_) {
        // Back from the winning move to the start; a shorter way found later to a position only
        // shortens the chain, and the positions bound its length should it ever loop.
        std::vector<std::uint8_t> moves{move};
        for (std::uint32_t id = expanding_;
             id != PackedStateSet::kNone && moves.size() <= parent_.size(); id = parent_[id]) {
            if (move_[id] != 0) moves.push_back(move_[id]);
        }
        for (auto m = moves.rbegin(); m != moves.rend(); ++m) {
            if (*m == kWait) {
                way_.push_back(WayStep{false, 0});
            } else if (*m >= kFirstLifeMoves) {
                way_.push_back(WayStep{true, kArrowKeys[*m - kFirstLifeMoves]});
            } else {
                way_.push_back(WayStep{false, kArrowKeys[*m - 1]});
            }
        }
    }
    Finish(Verdict::Found);
}

void HintSearch::Finish(Verdict verdict) {
    verdict_ = verdict;
    // What was kept is given back at once: the page has little memory to spare.
    positions_.Reset(1);
    std::vector<std::uint16_t>().swap(dist_);
    std::vector<std::uint8_t>().swap(firstPress_);
    std::vector<std::uint32_t>().swap(parent_);
    std::vector<std::uint8_t>().swap(move_);
    std::vector<std::vector<std::uint32_t>>().swap(open_);
    lowest_ = 0;
}
