// shortcut.cpp: a breadth-first search for cheaper ways between states of one life.
#include "tools/sim/shortcut.h"

#include <algorithm>
#include <cstdint>
#include <deque>

#include "game/position_codec.h"
#include "game/rules.h"
#include "game/state_set.h"
#include "platform/key_codes.h"

namespace {

constexpr int kTick = 0;
constexpr int kActions[] = {kTick, kKeyLeft, kKeyUp, kKeyRight, kKeyDown};

// A way to a position: the search may hold a hundred thousand of them, so the position itself
// is kept once, packed, in the set.
struct Node {
    std::uint32_t state;  // its packed position, or PackedStateSet::kNone for a solved level
    std::int32_t tick;    // the position's TickCount, which its key may leave out
    std::int32_t parent;
    std::int32_t cost;
    std::int8_t action;
};

class Search {
  public:
    Search(Game& game, const LifeState& start)
        : game_(game),
          start_(start),
          firstLife_(start.state.Phase == FirstLife),
          codec_(start.state, kPackAll),
          key_(codec_.Bytes()),
          states_(codec_.Bytes()),
          exactGoals_(codec_.Bytes()),
          looseGoals_(codec_.FieldBytes()) {}

    std::vector<Shortcut> Run(const std::vector<ShortcutGoal>& goals, const ShortcutLimits& limits);

  private:
    // Packs a position into key_. The first life's clock only stamps the track, which the
    // goals ignore, and a stopped clock counts nothing, so the tick is left out there. The
    // fields before the board are the loose key: a goal reached with only those alike leaves
    // other cells behind, which the rest of the script may not mind.
    void Key(const GameState& s, bool timer) {
        codec_.Pack(s, timer, key_.data());
        if (firstLife_ || !timer) codec_.Clear(kPackTick, key_.data());
    }

    void Restore(const Node& n) {
        GameState& s = game_.state;
        const bool timer = codec_.Unpack(states_.At(n.state), s);
        s.TickCount = n.tick;
        s.Phase = start_.state.Phase;
        s.TrackLength = start_.state.TrackLength;
        s.MoveCount = start_.state.MoveCount + n.cost;
        game_.ui.timer1.SetEnabled(timer);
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
    // Offers the way to node i to the goals filed under its key in `keys`.
    void OfferAll(const PackedStateSet& keys, const std::vector<std::vector<std::size_t>>& filed,
                  std::int32_t i, bool isExact);
    // Records the way to a node as a shortcut to goal g, unless it saves nothing.
    void Offer(std::size_t g, std::int32_t node, bool isExact);
    // Queues the nodes that one action leads to from node i.
    void Expand(std::int32_t i);

    Game& game_;
    const LifeState& start_;
    const bool firstLife_;
    // Every field the rules read: the search changes anything a press or a clock event can.
    const PositionCodec codec_;
    std::vector<std::uint8_t> key_;
    std::vector<Node> nodes_;
    // The positions met, and for each the node of the cheapest way to it.
    PackedStateSet states_;
    std::vector<std::int32_t> best_;
    std::deque<std::int32_t> queue_;
    const std::vector<ShortcutGoal>* goals_ = nullptr;
    // The goals' keys, whole and loose, and the goals filed under each.
    PackedStateSet exactGoals_;
    PackedStateSet looseGoals_;
    std::vector<std::vector<std::size_t>> exact_, loose_;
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
    const bool keeps = game_.KeepsBestScores;
    game_.KeepsBestScores = false;
    Key(start_.state, start_.timer);
    nodes_.push_back({states_.Insert(key_.data()), start_.state.TickCount, -1, 0, kTick});
    best_.push_back(0);
    queue_.push_back(0);
    while (!queue_.empty() && static_cast<long>(nodes_.size()) < limits.maxNodes) {
        const std::int32_t i = queue_.front();
        queue_.pop_front();
        if (nodes_[i].cost > maxCost_) break;
        // A cheaper way to the same position came later and was taken first.
        if (best_[nodes_[i].state] != i) continue;
        OfferAll(exactGoals_, exact_, i, true);
        OfferAll(looseGoals_, loose_, i, false);
        Expand(i);
    }
    // A solved level ends the search's ways; the cheapest one seen is offered last.
    if (solvedGoal_ >= 0 && solvedNode_ >= 0)
        Offer(static_cast<std::size_t>(solvedGoal_), solvedNode_, true);
    game_.KeepsBestScores = keeps;
    return std::move(found_);
}

void Search::Index(const std::vector<ShortcutGoal>& goals, bool loose) {
    goals_ = &goals;
    done_.assign(goals.size(), false);
    looseDone_.assign(goals.size(), false);
    auto file = [&](PackedStateSet& keys, std::vector<std::vector<std::size_t>>& filed,
                    std::size_t g) {
        const std::uint32_t id = keys.Insert(key_.data());
        if (id == filed.size()) filed.emplace_back();
        filed[id].push_back(g);
    };
    for (std::size_t g = 0; g < goals.size(); ++g) {
        maxCost_ = std::max(maxCost_, goals[g].presses - 1);
        if (!goals[g].state) {
            solvedGoal_ = static_cast<int>(g);
            continue;
        }
        Key(goals[g].state->state, goals[g].state->timer);
        file(exactGoals_, exact_, g);
        if (loose) file(looseGoals_, loose_, g);
    }
}

void Search::OfferAll(const PackedStateSet& keys,
                      const std::vector<std::vector<std::size_t>>& filed, std::int32_t i,
                      bool isExact) {
    if (filed.empty()) return;
    const PackedStateSet::Place place = keys.Find(states_.At(nodes_[i].state));
    if (!place.Found()) return;
    for (const std::size_t g : filed[place.id]) Offer(g, i, isExact);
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
        const std::int32_t tick = game_.state.TickCount;
        if (game_.Successes > 0) {
            if (solvedGoal_ >= 0 && (solvedNode_ < 0 || cost < nodes_[solvedNode_].cost)) {
                nodes_.push_back(
                    {PackedStateSet::kNone, tick, i, cost, static_cast<std::int8_t>(action)});
                solvedNode_ = index;
            }
            continue;
        }
        Key(game_.state, game_.ui.timer1.Enabled());
        const PackedStateSet::Place place = states_.Find(key_.data());
        if (place.Found() && nodes_[best_[place.id]].cost <= cost) continue;
        const std::uint32_t state = place.Found() ? place.id : states_.Add(key_.data(), place);
        if (state == best_.size()) best_.push_back(index);
        best_[state] = index;
        nodes_.push_back({state, tick, i, cost, static_cast<std::int8_t>(action)});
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
