// shortcut.cpp: a breadth-first search for cheaper ways between states of one life.
#include "tools/sim/shortcut.h"

#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "game/rules.h"
#include "platform/key_codes.h"

namespace {

constexpr int kTick = 0;
constexpr int kActions[] = {kTick, kKeyLeft, kKeyUp, kKeyRight, kKeyDown};
constexpr int kCells = kFieldWidth * kFieldHeight;

// What a press can change, without the track: the rest of the state is the start's. Nodes are
// kept this small because a search may hold a hundred thousand of them.
struct Node {
    std::array<std::uint8_t, kCells> cells;
    std::int32_t tick, replayIndex, stars;
    std::uint8_t x, y;
    bool door, active, timer;
    std::int32_t parent;
    std::int32_t cost;
    std::int8_t action;
};

Node Take(const GameState& s, bool timer, std::int32_t parent, int action, int cost) {
    Node n{};
    for (int x = 1; x <= kFieldWidth; ++x)
        for (int y = 1; y <= kFieldHeight; ++y)
            n.cells[(x - 1) * kFieldHeight + y - 1] = static_cast<std::uint8_t>(s.Board[x][y]);
    n.tick = s.TickCount;
    n.replayIndex = s.ReplayIndex;
    n.stars = s.StarsLeft;
    n.x = static_cast<std::uint8_t>(s.OrangeX);
    n.y = static_cast<std::uint8_t>(s.OrangeY);
    n.door = s.DoorOpen;
    n.active = s.GameActive;
    n.timer = timer;
    n.parent = parent;
    n.cost = cost;
    n.action = static_cast<std::int8_t>(action);
    return n;
}

Node Take(const Game& g, std::int32_t parent, int action, int cost) {
    return Take(g.state, g.ui.timer1.Enabled(), parent, action, cost);
}

Node Take(const LifeState& l) { return Take(l.state, l.timer, -1, kTick, 0); }

// A 128-bit fingerprint: two FNV-1a passes with different seeds. A collision could only hide a
// way or offer a wrong one, and every way offered is played again with the real rules.
struct Print {
    std::uint64_t a = 0, b = 0;
    bool operator==(const Print&) const = default;
};

struct PrintHash {
    std::size_t operator()(const Print& p) const { return p.a ^ (p.b * 0x9e3779b97f4a7c15ull); }
};

Print Fingerprint(const std::uint8_t* bytes, std::size_t size, Print p) {
    for (std::size_t i = 0; i < size; ++i) {
        p.a = (p.a ^ bytes[i]) * 0x100000001b3ull;
        p.b = (p.b ^ bytes[i]) * 0x100000001b3ull + 0x9e37ull;
    }
    return p;
}

// The part of a node that decides its future, without the board: a goal reached with only this
// alike leaves other cells behind, which the rest of the script may not mind. The first life's
// clock only stamps the track, which the goals ignore, so its tick is left out there.
Print LooseKey(const Node& n, bool firstLife) {
    const std::int32_t fields[] = {
        n.x,     n.y,     n.door,        n.active,
        n.timer, n.stars, n.replayIndex, firstLife || !n.timer ? -1 : n.tick};
    return Fingerprint(reinterpret_cast<const std::uint8_t*>(fields), sizeof fields,
                       {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull});
}

// The same with the board.
Print ExactKey(const Node& n, bool firstLife) {
    return Fingerprint(n.cells.data(), n.cells.size(), LooseKey(n, firstLife));
}

class Search {
  public:
    Search(Game& game, const LifeState& start) : game_(game), start_(start) {
        firstLife_ = start.state.Phase == FirstLife;
    }

    std::vector<Shortcut> Run(const std::vector<ShortcutGoal>& goals, const ShortcutLimits& limits);

  private:
    void Restore(const Node& n) {
        GameState& s = game_.state;
        for (int x = 1; x <= kFieldWidth; ++x)
            for (int y = 1; y <= kFieldHeight; ++y)
                s.Board[x][y] = n.cells[(x - 1) * kFieldHeight + y - 1];
        s.TickCount = n.tick;
        s.ReplayIndex = n.replayIndex;
        s.StarsLeft = n.stars;
        s.OrangeX = n.x;
        s.OrangeY = n.y;
        s.DoorOpen = n.door;
        s.GameActive = n.active;
        s.Phase = start_.state.Phase;
        s.TrackLength = start_.state.TrackLength;
        s.MoveCount = start_.state.MoveCount + n.cost;
        game_.ui.timer1.SetEnabled(n.timer);
        game_.Failures = 0;
        game_.Successes = 0;
        game_.Ending = {};
    }

    // Plays one action on the restored node; returns false when it leads nowhere useful.
    bool Act(int action) {
        if (action == kTick) {
            // A clock event matters only in the second life, while the clock runs.
            if (firstLife_ || !game_.ui.timer1.Enabled()) return false;
            Timer1Timer(game_);
        } else {
            if (!game_.state.GameActive) return false;
            FormKeyDown(game_, action);
        }
        return game_.Failures == 0 && game_.state.Phase == start_.state.Phase;
    }

    std::vector<int> PathTo(std::int32_t i) const {
        std::vector<int> actions;
        for (; nodes_[i].parent >= 0; i = nodes_[i].parent) actions.push_back(nodes_[i].action);
        return {actions.rbegin(), actions.rend()};
    }

    // Files the goals by their keys; several goals may share one.
    void Index(const std::vector<ShortcutGoal>& goals, bool loose);
    // Records the way to a node as a shortcut to goal g, unless it saves nothing.
    void Offer(std::size_t g, std::int32_t node, bool isExact);
    // Queues the nodes that one action leads to from node i.
    void Expand(std::int32_t i);

    Game& game_;
    const LifeState& start_;
    bool firstLife_ = false;
    std::vector<Node> nodes_;
    std::unordered_map<Print, std::int32_t, PrintHash> best_;
    std::deque<std::int32_t> queue_;
    const std::vector<ShortcutGoal>* goals_ = nullptr;
    std::unordered_multimap<Print, std::size_t, PrintHash> exact_, loose_;
    std::vector<bool> done_, looseDone_;
    std::vector<Shortcut> found_;
    int maxCost_ = 0;
    int solvedGoal_ = -1;
    std::int32_t solvedNode_ = -1;
};

std::vector<Shortcut> Search::Run(const std::vector<ShortcutGoal>& goals,
                                  const ShortcutLimits& limits) {
    Index(goals, limits.loose);
    game_.state = start_.state;
    const bool watching = game_.Watching;
    game_.Watching = true;
    nodes_.push_back(Take(start_));
    best_.emplace(ExactKey(nodes_[0], firstLife_), 0);
    queue_.push_back(0);
    while (!queue_.empty() && static_cast<long>(nodes_.size()) < limits.maxNodes) {
        const std::int32_t i = queue_.front();
        queue_.pop_front();
        if (nodes_[i].cost > maxCost_) break;
        const Print key = ExactKey(nodes_[i], firstLife_);
        if (best_.at(key) != i) continue;  // a cheaper copy came later and was taken first
        for (auto [it, end] = exact_.equal_range(key); it != end; ++it) Offer(it->second, i, true);
        for (auto [it, end] = loose_.equal_range(LooseKey(nodes_[i], firstLife_)); it != end; ++it)
            Offer(it->second, i, false);
        Expand(i);
    }
    // A solved level ends the search's ways; the cheapest one seen is offered last.
    if (solvedGoal_ >= 0 && solvedNode_ >= 0)
        Offer(static_cast<std::size_t>(solvedGoal_), solvedNode_, true);
    game_.Watching = watching;
    return std::move(found_);
}

void Search::Index(const std::vector<ShortcutGoal>& goals, bool loose) {
    goals_ = &goals;
    done_.assign(goals.size(), false);
    looseDone_.assign(goals.size(), false);
    for (std::size_t g = 0; g < goals.size(); ++g) {
        maxCost_ = std::max(maxCost_, goals[g].presses - 1);
        if (!goals[g].state) {
            solvedGoal_ = static_cast<int>(g);
            continue;
        }
        const Node n = Take(*goals[g].state);
        exact_.emplace(ExactKey(n, firstLife_), g);
        if (loose) loose_.emplace(LooseKey(n, firstLife_), g);
    }
}

void Search::Offer(std::size_t g, std::int32_t node, bool isExact) {
    if (done_[g] || (!isExact && looseDone_[g]) || nodes_[node].cost >= (*goals_)[g].presses)
        return;
    (isExact ? done_ : looseDone_)[g] = true;
    found_.push_back({g, PathTo(node), isExact});
}

void Search::Expand(std::int32_t i) {
    for (int action : kActions) {
        Restore(nodes_[i]);
        if (!Act(action)) continue;
        const int cost = nodes_[i].cost + (action == kTick ? 0 : 1);
        const auto index = static_cast<std::int32_t>(nodes_.size());
        if (game_.Successes > 0) {
            if (solvedGoal_ >= 0 && (solvedNode_ < 0 || cost < nodes_[solvedNode_].cost)) {
                nodes_.push_back(Take(game_, i, action, cost));
                solvedNode_ = index;
            }
            continue;
        }
        Node next = Take(game_, i, action, cost);
        auto [it, fresh] = best_.try_emplace(ExactKey(next, firstLife_), index);
        if (!fresh && nodes_[it->second].cost <= cost) continue;
        it->second = index;
        nodes_.push_back(next);
        // Clock events are free, so their nodes go first: the queue stays in order of cost.
        if (action == kTick)
            queue_.push_front(index);
        else
            queue_.push_back(index);
    }
}

}  // namespace

std::vector<Shortcut> FindShortcuts(Game& game, const LifeState& start,
                                    const std::vector<ShortcutGoal>& goals,
                                    const ShortcutLimits& limits) {
    return Search(game, start).Run(goals, limits);
}
