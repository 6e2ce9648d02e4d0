// tour_bound.cpp: the relaxed two-walker tour bound, from tables made once per level.
#include "tools/sim/tour_bound.h"

#include <algorithm>
#include <bit>
#include <deque>

namespace {

constexpr std::uint16_t kFar = 0xffff;
constexpr std::size_t kMemoSize = std::size_t{1} << 20;
// Up to this many stars that either life may take, a split is made afresh each time.
constexpr int kSplitsWithoutMemo = 3;

// Adds two distances; anything that cannot be walked stays kFar.
std::uint16_t Add(int a, int b) { return static_cast<std::uint16_t>(std::min(a + b, int{kFar})); }

}  // namespace

TourBound::TourBound(const LifePair& pair) : pair_(pair), memo_(kMemoSize) {
    std::vector<std::pair<int, int>> buttons;
    for (int x = 1; x <= kFieldWidth; ++x) {
        for (int y = 1; y <= kFieldHeight; ++y) {
            const std::int32_t code = LevelLayouts(pair.Level(), x, y);
            if (code == CellStar) stars_.emplace_back(x, y);
            if (code == CellButton) buttons.emplace_back(x, y);
        }
    }
    buttons_ = static_cast<int>(buttons.size());
    const auto home = Distances(kStartX, kStartY, false);
    nearStart_.resize(home.size());
    for (std::size_t i = 0; i < home.size(); ++i) nearStart_[i] = home[i] != kFar;
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        if (!nearStart_[pair.IndexOf(stars_[i].first, stars_[i].second)]) behindDoor_ |= 1u << i;
    }
    auto firstTargets = stars_;
    firstTargets.insert(firstTargets.end(), buttons.begin(), buttons.end());
    firstLife_ = MakeTours(firstTargets, false);
    secondLife_ = MakeTours(stars_, true);
}

// Walks from one cell over the open cells, blocks and anti-blocks included since they may move
// or vanish; the door passes only when asked.
std::vector<std::uint16_t> TourBound::Distances(int fromX, int fromY, bool doorPasses) const {
    std::vector<std::uint16_t> dist(static_cast<std::size_t>(pair_.OpenCells()), kFar);
    std::deque<std::pair<int, int>> queue{{fromX, fromY}};
    dist[pair_.IndexOf(fromX, fromY)] = 0;
    constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        const int d = dist[pair_.IndexOf(x, y)];
        for (const auto& step : kSteps) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            const int i = pair_.IndexOf(nx, ny);
            if (i < 0 || dist[i] != kFar) continue;
            if (!doorPasses && LevelLayouts(pair_.Level(), nx, ny) == CellDoor) continue;
            dist[i] = static_cast<std::uint16_t>(d + 1);
            queue.emplace_back(nx, ny);
        }
    }
    return dist;
}

// Held and Karp's table of shortest paths over target sets, ending at the start cell, then the
// cheapest way into it from every cell.
TourBound::Tours TourBound::MakeTours(const std::vector<std::pair<int, int>>& targets,
                                      bool doorPasses) const {
    const int n = static_cast<int>(targets.size());
    const unsigned masks = 1u << n;
    std::vector<std::vector<std::uint16_t>> from;
    for (const auto& [x, y] : targets) from.push_back(Distances(x, y, doorPasses));
    const auto home = Distances(kStartX, kStartY, doorPasses);
    // rest[mask * n + i]: from target i over every target of mask (i among them) to the start.
    std::vector<std::uint16_t> rest(static_cast<std::size_t>(masks) * n, kFar);
    for (unsigned mask = 1; mask < masks; ++mask) {
        for (int i = 0; i < n; ++i) {
            if (!(mask & (1u << i))) continue;
            const unsigned others = mask & ~(1u << i);
            const int at = pair_.IndexOf(targets[i].first, targets[i].second);
            std::uint16_t best = others == 0 ? home[at] : kFar;
            for (int j = 0; j < n; ++j) {
                if (others & (1u << j))
                    best = std::min(best, Add(from[j][at], rest[others * n + j]));
            }
            rest[mask * n + i] = best;
        }
    }
    Tours tours;
    tours.targets = n;
    tours.cost.assign(static_cast<std::size_t>(pair_.OpenCells()) << n, kFar);
    for (int cell = 0; cell < pair_.OpenCells(); ++cell) {
        for (unsigned mask = 0; mask < masks; ++mask) {
            std::uint16_t best = mask == 0 ? home[cell] : kFar;
            for (int i = 0; i < n; ++i) {
                if (mask & (1u << i)) best = std::min(best, Add(from[i][cell], rest[mask * n + i]));
            }
            tours.cost[(static_cast<std::size_t>(cell) << n) + mask] = best;
        }
    }
    return tours;
}

// The cheapest split of the stars between the two walkers; stars behind the door go to the
// second life's figure, and the first life's tour takes in a button when it has to.
int TourBound::Split(int first, int second, unsigned stars, bool needButton) const {
    const unsigned shared = stars & ~behindDoor_;
    const unsigned buttonBits = ((1u << buttons_) - 1) << stars_.size();
    int best = kHopeless;
    for (unsigned mine = shared;; mine = (mine - 1) & shared) {
        int own = firstLife_.At(first, mine);
        if (needButton) {
            own = kFar;
            for (unsigned b = buttonBits; b != 0; b &= b - 1) {
                own = std::min<int>(own, firstLife_.At(first, mine | (b & -b)));
            }
        }
        // The first life has not ended, so at least one press of it is still to come.
        own = std::max(own, 1);
        const int other = secondLife_.At(second, stars & ~mine);
        if (own < kFar && other < kFar) best = std::min(best, own + other);
        if (mine == 0) break;
    }
    return best;
}

int TourBound::Estimate(const std::uint8_t* state) const {
    const PairHeader h = pair_.Header(state);
    if (h.flags & kLevelSolved) return 0;
    unsigned stars = 0;
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        if (pair_.CellOf(state, 2, stars_[i].first, stars_[i].second) == CellStar) stars |= 1u << i;
    }
    const int second = pair_.IndexOf(h.secondX, h.secondY);
    const bool over = h.flags & kFirstLifeOver;
    // Once the first life is over no figure can hold the door open for the other.
    if (over) {
        const int cost = firstLife_.At(second, stars);
        return cost >= kFar ? kHopeless : cost;
    }
    const int first = pair_.IndexOf(h.firstX, h.firstY);
    const bool needButton = (stars & behindDoor_) != 0 || !nearStart_[second];
    // A split over a few stars costs less than a look into the large table of remembered ones.
    if (std::popcount(stars & ~behindDoor_) <= kSplitsWithoutMemo) {
        return Split(first, second, stars, needButton);
    }
    const std::uint64_t key = static_cast<std::uint64_t>(first) |
                              static_cast<std::uint64_t>(second) << 16 |
                              static_cast<std::uint64_t>(stars) << 32;
    Remembered& slot = memo_[(key * 0x9e3779b97f4a7c15ull) >> 44];
    if (slot.key == key) return slot.value;
    slot = {key, Split(first, second, stars, needButton)};
    return slot.value;
}
