// no_way_left.h: a search, made a slice at a time, for whether a level whose replay has ended
// can still be solved.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/position_codec.h"
#include "game/state.h"
#include "game/state_set.h"

// Tells whether the orange figure of a second life whose replay has ended can no longer fetch
// enough stars and come home, even if every block but the stuck ones, every anti-block and the
// door could be got out of its way.
bool IsLostBeyondWalls(const GameState& s);
// Tells whether a key press pushed a row whose new last block is stuck: only then can a
// position be newly lost beyond walls.
bool PushedIntoCorner(const GameState& before, const GameState& after);

// Tries every sequence of the orange figure's arrow keys from a second life whose replay has
// ended, through the game's own key handler, for one that solves the level. It works on its own
// copies: the state it starts from is read once and never touched, and no pointer to it is kept.
// The front end has no threads, so the caller runs it a slice at a time between events.
class NoWayLeftSearch {
  public:
    // What the search knows so far.
    enum class Verdict {
        Searching,      // not done: call Step again
        WayLeft,        // some key presses still solve the level
        NoWayLeft,      // no key presses can solve it any more
        GaveUp,         // more positions than the cap; nothing is known, so nothing is said
        NotApplicable,  // no replay has ended in a level still being played: nothing to decide
    };

    // The distinct positions kept before the search gives up; each takes 200 bytes at most,
    // on the most open board.
    static constexpr int kDefaultStateCap = 200000;
    // Positions expanded in one slice; well under a millisecond on a desktop machine.
    static constexpr int kDefaultSliceBudget = 256;

    // Makes a search that gives up once it would keep more than stateCap positions.
    explicit NoWayLeftSearch(int stateCap = kDefaultStateCap);
    ~NoWayLeftSearch();
    NoWayLeftSearch(NoWayLeftSearch&&) noexcept;
    NoWayLeftSearch& operator=(NoWayLeftSearch&&) noexcept;

    // Tells whether the search answers anything for a state: a second life whose replay has
    // ended (and so whose clock has stopped) while the level is still being played.
    static bool Applies(const GameState& state);

    // Drops any earlier search and starts one from a copy of the state. Returns NotApplicable
    // when Applies is false; may already return NoWayLeft when a star or the start cell lies
    // beyond walls and stuck blocks; otherwise Searching.
    Verdict Start(const GameState& state);
    // Expands up to nodeBudget positions and returns the verdict. Once the verdict is final,
    // further calls do nothing and return it again. Slicing does not change the verdict.
    Verdict Step(int nodeBudget = kDefaultSliceBudget);
    // Returns the verdict so far; NotApplicable before the first Start.
    Verdict Current() const { return verdict_; }
    // Returns the number of distinct positions kept so far, the start included.
    int StatesFound() const { return static_cast<int>(positions_.Size()); }
    // Returns the number of positions whose four key presses have been tried.
    int StatesExpanded() const { return next_; }

  private:
    // The controls and canvases, doing nothing, that the key handler runs with.
    struct Sandbox;
    // What keeping a position came to.
    enum class Kept { New, Known, Full };

    // Tries the four arrow keys on a kept position.
    void Expand(int id);
    // Tries one key on the position being expanded and keeps what it leads to.
    void TryKey(int key);
    // Keeps a packed position unless it is known already or the cap is reached.
    Kept Keep(const std::uint8_t* packed);

    int stateCap_;
    Verdict verdict_ = Verdict::NotApplicable;
    // Runs the key handler with controls and canvases that do nothing.
    std::unique_ptr<Sandbox> sandbox_;
    // The start position with its track dropped; the position being expanded is unpacked over
    // it.
    GameState parent_;
    // The figure, the door, the stars and the cells that can change: the rest stays the
    // start's, as the clock has stopped and the replay is over.
    PositionCodec codec_;
    // Positions are numbered in the order found; those from next_ on wait to be expanded.
    PackedStateSet positions_;
    int next_ = 0;
    std::vector<std::uint8_t> parentKey_;
    std::vector<std::uint8_t> childKey_;
};
