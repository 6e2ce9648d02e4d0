// life_pair.h: both lives of a level as one search state, played with the game's own rules.
//
// The green figure of the second life repeats the first life's presses at their ticks, and
// ticks are free, so any interleaving of first-life presses with second-life presses can be
// played. A state therefore holds two boards: the first life's, where the orange figure of the
// first life walks (and so the green figure's track is made), and the second life's, where the
// green figure replays each first-life press as soon as it is made and the orange figure acts
// as well. The green figure always stands where the first life's orange figure stands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "game/game.h"
#include "game/position_codec.h"

class Simulator;

// A move of the search: 0..3 a first-life press (left, up, right, down) that the green figure
// replays at once, 4..7 a press of the orange figure in the second life.
inline constexpr int kMoveCount = 8;
inline constexpr int kFirstOrangeMove = 4;

// Tells whether a move is a first-life press.
constexpr bool IsFirstLifeMove(int move) { return move < kFirstOrangeMove; }
// Returns the arrow key code of a move.
int MoveKey(int move);
// Returns the letter of a move's direction: l, u, r or d.
char MoveLetter(int move);

// What the search reads of a packed state besides its boards.
struct PairHeader {
    std::uint8_t firstX, firstY;    // the first life's orange figure, the second life's green one
    std::uint8_t secondX, secondY;  // the second life's orange figure
    std::uint8_t flags;
};

// Bits of PairHeader::flags; the last two are the packed state's first byte.
inline constexpr std::uint8_t kFirstDoorOpen = 1;
inline constexpr std::uint8_t kSecondDoorOpen = 2;
inline constexpr std::uint8_t kFirstLifeOver = 4;
inline constexpr std::uint8_t kLevelSolved = 8;

// A board's cells by x * kBoardHeight + y, the ring of walls round the field included.
inline constexpr int kBoardCells = kBoardWidth * kBoardHeight;
using BoardCells = std::array<std::int8_t, kBoardCells>;

// Marks the blocks of a board that no push can ever move again. A row of blocks moves only as
// a whole, pushed by a figure standing behind it, and a block never enters a wall or a button;
// so a row with a wall at one end, or a button at both, stays on its line, and a block held so
// on both lines by such rows stays for good. Returns the largest such set: every block that one
// of its lines could still carry is dropped until none is left.
std::array<bool, kBoardCells> FrozenBlocks(const BoardCells& cells);

// One level's two lives, stepped with the game's rules on a headless simulator.
class LifePair {
  public:
    // Starts the level in a simulator that does not draw; the board as the clock builds it.
    explicit LifePair(int level);
    ~LifePair();

    // Returns the level played.
    int Level() const { return level_; }
    // Returns the size of a packed state in bytes.
    std::size_t StateBytes() const { return stateBytes_; }
    // Returns the packed state of the level's start: both lives at their first press.
    const std::uint8_t* Start() const { return start_.data(); }
    // Plays one move from `from` into `to`; returns false when it fails the level, when its life
    // is over, when it leaves the level hopeless or when it plainly changes nothing.
    bool Play(const std::uint8_t* from, int move, std::uint8_t* to);

    // Returns the figures and flags of a packed state.
    PairHeader Header(const std::uint8_t* state) const;
    // Tells whether a packed state has solved the level.
    static bool Solved(const std::uint8_t* state) { return state[0] & kLevelSolved; }
    // Tells whether the first life of a packed state is over.
    static bool FirstLifeOver(const std::uint8_t* state) { return state[0] & kFirstLifeOver; }
    // Returns the code of cell (x, y) on the board of a life (1 or 2); walls read as walls.
    std::int32_t CellOf(const std::uint8_t* state, int life, int x, int y) const;
    // Tells whether (x, y) is a field cell that is not a wall in the layout.
    bool IsOpen(int x, int y) const { return IndexOf(x, y) >= 0; }
    // Returns the number of open cells, which IndexOf numbers from 0.
    int OpenCells() const { return static_cast<int>(offsets_.size()); }
    // Returns the index of an open cell, or -1 for a wall.
    int IndexOf(int x, int y) const {
        return index_[static_cast<std::size_t>(x * kBoardHeight + y)];
    }

  private:
    // Returns the packed position of a life (1 or 2) within a packed state.
    const std::uint8_t* LifeOf(const std::uint8_t* state, int life) const {
        return state + 1 + (life == 2 ? lifeBytes_ : 0);
    }
    std::uint8_t* LifeOf(std::uint8_t* state, int life) const {
        return state + 1 + (life == 2 ? lifeBytes_ : 0);
    }
    void Load(const std::uint8_t* life, Life phase);
    bool PlayFirstLife(const std::uint8_t* from, int dir, std::uint8_t* to);
    bool PlaySecondLife(const std::uint8_t* from, int dir, std::uint8_t* to);
    bool Pushes(int x, int y, int dir) const;
    bool Hopeless(int life, bool over, int firstX, int firstY) const;
    bool CutOff(int life, bool over, int firstX, int firstY) const;
    bool ChangesNothing(const std::uint8_t* state, int move) const;

    int level_;
    std::unique_ptr<Simulator> sim_;
    Game* game_;
    // Offsets into the board's cells of the open cells, and back.
    std::vector<int> offsets_;
    std::vector<int> index_;
    // A life's figure, door and board. A packed state is a byte of the flags of both lives,
    // then the first life's position, then the second life's.
    PositionCodec codec_;
    std::size_t lifeBytes_ = 0;
    std::size_t stateBytes_ = 0;
    std::vector<std::uint8_t> start_;
    // Whether the level has blocks at all; without them no cell is ever cut off.
    bool hasBlocks_ = false;
};

// Writes the moves of a solution as a script: the first life's presses, with a clock event
// wherever second-life presses come between them, then the second life's presses, with one
// clock event for each group of first-life presses that the green figure replays at once.
void WritePairScript(int level, const std::vector<int>& moves, std::ostream& out);
