// way_left_watch.cpp: idle stepping of the search for a way left.
#include "app/way_left_watch.h"

namespace {

// The game's search, a slice of its default size per step.
class GameSearch : public WayLeftSearch {
  public:
    Verdict Start(const GameState& state) override { return search_.Start(state); }
    Verdict Step() override { return search_.Step(); }

  private:
    NoWayLeftSearch search_;
};

}  // namespace

WayLeftWatch::WayLeftWatch(std::function<void()> onNoWayLeft)
    : search_(std::make_unique<GameSearch>()), onNoWayLeft_(std::move(onNoWayLeft)) {
    // A zero interval fires whenever the event loop has nothing else waiting.
    idle_.setInterval(0);
    QObject::connect(&idle_, &QTimer::timeout, [this] { Slice(); });
}

WayLeftWatch::~WayLeftWatch() { idle_.stop(); }

void WayLeftWatch::SetSearch(std::unique_ptr<WayLeftSearch> search) {
    idle_.stop();
    search_ = std::move(search);
}

void WayLeftWatch::Restart(const GameState& state) {
    idle_.stop();
    // Most events leave nothing to search; those cost no copy of the state.
    if (!NoWayLeftSearch::Applies(state)) return;
    Settle(search_->Start(state));
}

void WayLeftWatch::Slice() { Settle(search_->Step()); }

void WayLeftWatch::Settle(WayLeftSearch::Verdict verdict) {
    if (verdict == WayLeftSearch::Verdict::Searching) {
        if (!idle_.isActive()) idle_.start();
        return;
    }
    idle_.stop();
    // A way left, a search given up and a state it does not apply to all say nothing.
    if (verdict == WayLeftSearch::Verdict::NoWayLeft && onNoWayLeft_) onNoWayLeft_();
}
