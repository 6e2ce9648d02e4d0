// no_way_left.h: a search, made a slice at a time, for whether a level whose replay has ended
// can still be solved.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/state.h"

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

    // The distinct positions kept before the search gives up; each takes 160 bytes at most,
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
    int StatesFound() const { return count_; }
    // Returns the number of positions whose four key presses have been tried.
    int StatesExpanded() const { return next_; }

  private:
    // The controls and canvases, doing nothing, that the key handler runs with.
    struct Sandbox;
    // A cell of the grid.
    struct CellRef {
        std::uint8_t x;
        std::uint8_t y;
    };
    // What keeping a position came to.
    enum class Kept { New, Known, Full };

    // Tries the four arrow keys on a kept position.
    void Expand(int id);
    // Tries one key on the position being expanded and keeps what it leads to.
    void TryKey(int key);
    // Packs a whole position into a key.
    void Encode(const GameState& s, std::uint64_t* key) const;
    // Packs a child of the position being expanded into childKey_.
    void EncodeChange(const GameState& child);
    // Writes one cell of a child into childKey_ if it differs from the parent's.
    void RewriteCell(const GameState& child, int x, int y);
    // Unpacks a key over a state that holds the start position's fixed parts.
    void Decode(const std::uint64_t* key, GameState& s) const;
    // Keeps a position unless it is known already or the cap is reached.
    Kept Keep(const std::uint64_t* key);
    // Returns the key of a kept position.
    std::uint64_t* KeyOf(int id);
    // Doubles the hash table.
    void Grow();

    int stateCap_;
    Verdict verdict_ = Verdict::NotApplicable;
    // Runs the key handler with controls and canvases that do nothing.
    std::unique_ptr<Sandbox> sandbox_;
    // The start position with its track dropped; the position being expanded is decoded over it.
    GameState parent_;
    // The cells whose codes can change: everything but the walls, plus the orange figure's
    // cell and the doorway, which a figure's leaving or the door's opening can clear.
    std::vector<CellRef> cells_;
    // Each cell's place in cells_, or -1 for a lasting wall.
    std::array<std::array<std::int16_t, kBoardHeight>, kBoardWidth> slot_{};
    // Words per position: the figure, the door and the stars first, then the cells packed.
    int words_ = 0;
    int count_ = 0;
    // Positions are numbered in the order found; those from next_ on wait to be expanded.
    int next_ = 0;
    std::vector<std::unique_ptr<std::uint64_t[]>> blocks_;
    // Open addressing: the key's hash in the high half, its number + 1 in the low half; 0 is free.
    std::vector<std::uint64_t> table_;
    std::vector<std::uint64_t> parentKey_;
    std::vector<std::uint64_t> childKey_;
};
