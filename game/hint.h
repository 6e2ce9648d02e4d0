// hint.h: the next key press of a way to win from any position of a level in play, searched a
// slice at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/position_codec.h"
#include "game/state.h"
#include "game/state_set.h"

// Looks for the fewest key presses that still solve the level from a position in play, through
// the game's own key handler and replay step, and tells the first of them. It is an A* search:
// the positions are taken in order of presses made plus a bound on the presses left (every
// figure that must still come home walks there at least along the walls, and the stars that
// only the orange figure can still fetch lie on its way).
//
// In the second life the green figure's steps are fixed: the search tries the orange figure's
// presses between them, and waits for them, which costs nothing. In the first life it plays the
// rest of that life and the second life side by side: each new press of the first life is
// replayed at once by the green figure on a second board, on a clock tick of its own, while the
// orange figure of the second life presses in between; the steps the first life has made so far
// are replayed first, grouped by their ticks, as the game will replay them.
//
// It works on its own copies, a slice at a time: the front end has no threads.
class HintSearch {
  public:
    enum class Verdict {
        Searching,      // not done: call Step again
        Found,          // Key() starts a way to win
        NoWayLeft,      // every position was tried: no key presses solve the level any more
        NotFound,       // the budget or the positions ran out before a way was found
        NotApplicable,  // no level is in play
    };

    // Calls of the game's rules (a key press, a replay step) in one slice; a slice ends after
    // the position whose calls reach it, so it makes at most kSliceUnits + kMostUnitsPerPosition.
    // Well under a millisecond on a desktop machine.
    static constexpr int kSliceUnits = 1000;
    static constexpr int kMostUnitsPerPosition = 12;
    // Slices before the search gives up: about a second of work.
    static constexpr int kDefaultSlices = 3000;
    // Distinct positions kept before it gives up, and the most bytes they may take with their
    // table: a position takes some 350 bytes at most, on the most open board.
    static constexpr int kDefaultStateCap = 1000000;
    static constexpr std::uint64_t kMostBytes = 48u << 20;

    // One step of a way to win: an arrow key pressed in the first life or in the second, or, in
    // the second, a wait for the green figure's next steps (key 0).
    struct WayStep {
        bool firstLife = false;
        int key = 0;
        friend bool operator==(const WayStep&, const WayStep&) = default;
    };

    // With `keepsWay` the search remembers how it reached each position, five bytes more a
    // position, so that Way() can tell the whole way once one is found.
    explicit HintSearch(int budgetSlices = kDefaultSlices, int stateCap = kDefaultStateCap,
                        bool keepsWay = false);
    ~HintSearch();
    HintSearch(HintSearch&&) noexcept;
    HintSearch& operator=(HintSearch&&) noexcept;

    // Tells whether a hint can be searched for: a level is being played, in either life.
    static bool Applies(const GameState& state);

    // Drops any earlier search and starts one from a copy of the state; returns NotApplicable
    // when Applies is false, NoWayLeft when a star or the start lies beyond walls and stuck
    // blocks after the replay, and otherwise Searching.
    Verdict Start(const GameState& state);
    // Searches one slice on and returns the verdict. Once it is final, further calls do
    // nothing and return it again.
    Verdict Step();
    // Drops the search and what it kept; the verdict is NotApplicable again.
    void Stop() { Finish(Verdict::NotApplicable); }
    // Returns the verdict so far; NotApplicable before the first Start.
    Verdict Current() const { return verdict_; }
    // The arrow key (kKeyLeft...) to press next, once Found; 0 when the way starts by waiting
    // for the green figure's next step.
    int Key() const { return key_; }
    // The presses of the way found, from the position searched.
    int Presses() const { return presses_; }
    // The whole way found, in the order the second life plays it: each first-life press comes
    // where the green figure replays it. Empty unless the search keeps its way and Found.
    const std::vector<WayStep>& Way() const { return way_; }
    // Slices made since Start.
    int Slices() const { return slices_; }
    // The most calls of the rules that one slice made.
    int MostSliceUnits() const { return mostSliceUnits_; }
    // Calls of the rules made since Start.
    std::int64_t Units() const { return units_; }
    // Distinct positions kept so far.
    int StatesFound() const { return statesFound_; }

  private:
    struct Sandbox;
    enum Phase : std::uint8_t {
        kReplaying = 0,   // the green figure replays the steps made before the search
        kBothLives = 1,   // first-life presses, each replayed at once on the second board
        kReplayOver = 2,  // the orange figure alone, the clock stopped
    };

    void Expand(std::uint32_t id);
    // Makes the green figure's step on the second board, the last of the replay or not.
    void GreenStep(int fromX, int fromY, int toX, int toY, bool last);
    // Keeps the child in childKey_, whose second board stands in its sandbox, at `presses`
    // presses from the start, or a shorter way to a known one. (firstX, firstY) is the first
    // life's figure, and `replayed` the green figure's steps made.
    void Keep(int presses, std::uint8_t first, std::uint8_t move, Phase phase,
              std::int32_t replayed, int firstX, int firstY);
    // A bound on the presses left from the child: both figures must come home, and every star
    // left must be fetched, by the green figure's steps still to come, by the first life's
    // figure on its way home (which the green figure will walk) or by the second life's; or
    // kFarthest where walls shut one off for good.
    int PressesLeftAtLeast(Phase phase, std::int32_t replayed, int firstX, int firstY) const;
    // Walks from every cell to (x, y) through all but walls: distances no figure can beat.
    std::vector<std::uint16_t> WallDistances(int x, int y) const;
    // Ends the search with a way to win.
    void Win(int presses, std::uint8_t first, std::uint8_t move);
    // Drops the positions once the verdict is final.
    void Finish(Verdict verdict);
    std::int32_t ReplayedOf(const std::uint8_t* key) const;

    int budgetSlices_;
    int stateCap_;
    bool keepsWay_;
    Verdict verdict_ = Verdict::NotApplicable;
    bool secondLife_ = false;
    bool capped_ = false;
    int key_ = 0;
    int presses_ = 0;
    int slices_ = 0;
    int mostSliceUnits_ = 0;
    int sliceUnits_ = 0;
    std::int64_t units_ = 0;
    int statesFound_ = 0;

    std::unique_ptr<Sandbox> first_;
    std::unique_ptr<Sandbox> second_;
    // The positions being expanded, unpacked over the lives' starts.
    GameState life1_;
    GameState life2_;
    // The first life's board with its orange figure, and the second life's board.
    PositionCodec codec1_;
    PositionCodec codec2_;
    // The track replayed while replaying: entries 0..trackEnd_.
    std::vector<std::int32_t> trackX_;
    std::vector<std::int32_t> trackY_;
    std::vector<std::int32_t> trackTick_;
    std::int32_t trackEnd_ = 0;
    // A key: the phase, the steps replayed, the first board (in kBothLives), the second board.
    std::size_t at1_ = 0;
    std::size_t at2_ = 0;
    PackedStateSet positions_;
    std::vector<std::uint16_t> dist_;
    // The first move of the way to each position: 0 for none yet, 1 + its arrow's index, or
    // a wait.
    std::vector<std::uint8_t> firstPress_;
    // The positions waiting, by presses made plus the bound on those left; the last one kept of
    // the lowest comes first, so that a way is followed to its end.
    std::vector<std::vector<std::uint32_t>> open_;
    std::size_t lowest_ = 0;
    // Distances along all but walls to the start, and from each star that only the orange
    // figure of the second life can fetch.
    std::vector<std::uint16_t> home_;
    struct Star {
        int x = 0;
        int y = 0;
        // The last step of the track before its end that starts on the star, or -1: until that
        // step is made, the green figure will step off the star.
        std::int32_t greenLeaves = -1;
        std::vector<std::uint16_t> distance;
    };
    std::vector<Star> stars_;
    std::vector<std::uint8_t> parentKey_;
    std::vector<std::uint8_t> childKey_;
    // With keepsWay_: the position each was reached from, the move that reached it, and the
    // position being expanded.
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint8_t> move_;
    std::uint32_t expanding_ = 0;
    std::vector<WayStep> way_;
};
