// way_left_watch.h: the search for a way to win, run a slice at a time while the window is idle.
#pragma once

#include <QTimer>
#include <functional>
#include <memory>

#include "game/no_way_left.h"

// The search as the window drives it; tests put in one of their own.
class WayLeftSearch {
  public:
    using Verdict = NoWayLeftSearch::Verdict;
    virtual ~WayLeftSearch() = default;
    // Starts over from a second life whose replay has ended in a level still being played.
    virtual Verdict Start(const GameState& state) = 0;
    // Searches one slice on and returns the verdict so far.
    virtual Verdict Step() = 0;
};

// Runs the search from an idle timer, one short slice per turn of the event loop, so a key
// press never waits for it; says so when no way to win is left, and nothing otherwise.
class WayLeftWatch {
  public:
    // Makes a watch over the game's own search; onNoWayLeft runs on that verdict.
    explicit WayLeftWatch(std::function<void()> onNoWayLeft);
    ~WayLeftWatch();
    // Replaces the search, e.g. by a test's.
    void SetSearch(std::unique_ptr<WayLeftSearch> search);
    // Drops the search under way; starts a new one when the state has a replay that has ended
    // in a level still being played.
    void Restart(const GameState& state);
    // Tells whether a search is under way.
    bool Searching() const { return idle_.isActive(); }

  private:
    void Slice();
    void Settle(WayLeftSearch::Verdict verdict);

    std::unique_ptr<WayLeftSearch> search_;
    QTimer idle_;
    std::function<void()> onNoWayLeft_;
};
