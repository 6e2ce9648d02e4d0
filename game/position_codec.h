// position_codec.h: a game state packed into a few bytes, the key by which every search keeps
// each position once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/state.h"

// The fields of a game state that a search may tell positions apart by; a search names the
// ones it keeps, and the codec packs them in this order, the board last.
//
// The rest of the state is never packed: Level, CellSize, DoorX, DoorY, Phase, TrackLength, the
// track, BestScores and Rng stay as they are during a search, which takes them from the state
// it starts from; MoveCount is the cost that a search counts for itself; and Direction decides
// only what a key that is not an arrow does, while the searches press arrows alone.
enum PositionField : unsigned {
    kPackFigure = 1u << 0,  // OrangeX and OrangeY
    kPackDoor = 1u << 1,    // DoorOpen
    kPackActive = 1u << 2,  // GameActive
    kPackClock = 1u << 3,   // whether the game clock runs: the timer's, outside the game state
    kPackStars = 1u << 4,   // StarsLeft; left out, it is counted from the board when unpacked
    kPackReplay = 1u << 5,  // ReplayIndex
    kPackTick = 1u << 6,    // TickCount
    kPackBoard = 1u << 7,   // the cells that can change, four bits each
    kPackAll = (1u << 8) - 1,
};

// Packs the named fields of game states that share one start into bytes, and back. The cells
// packed are those that can change from that start: all but its walls, plus its orange
// figure's cell and its doorway, since only a figure's leaving or the door's opening ever
// clears a wall, and nothing makes one.
class PositionCodec {
  public:
    PositionCodec() = default;
    // Packs the fields named by `fields` (PositionField bits) of states that grow from `start`.
    PositionCodec(const GameState& start, unsigned fields);

    // Returns the size of a packed position in bytes.
    std::size_t Bytes() const { return bytes_; }
    // Returns the size of the fields before the board: a key of their own, which leaves the
    // board out.
    std::size_t FieldBytes() const { return board_; }
    // Returns the fields packed.
    unsigned Fields() const { return fields_; }
    // Returns the number of cells packed.
    int Cells() const { return static_cast<int>(cells_.size()); }
    // Returns the place of cell (x, y) among those packed, or -1 for a wall that stays one.
    int IndexOf(int x, int y) const {
        return index_[static_cast<std::size_t>(x * kBoardHeight + y)];
    }

    // Writes Bytes() bytes to `out`; `clockRuns` is packed when kPackClock is named.
    void Pack(const GameState& s, bool clockRuns, std::uint8_t* out) const;
    // Writes the packed fields over `s`, which holds the start's other fields, and returns
    // whether the clock runs (false when kPackClock is not named).
    bool Unpack(const std::uint8_t* in, GameState& s) const;
    // Packs `after` into `out` as it differs from `before`, packed in `packedBefore`: the
    // fields afresh, the board only where it changed. After a key press that costs far less.
    void Repack(const GameState& before, const std::uint8_t* packedBefore, const GameState& after,
                bool clockRuns, std::uint8_t* out) const;
    // Sets one field of a packed position to zero, for a search to which it makes no
    // difference in that position.
    void Clear(PositionField field, std::uint8_t* packed) const;

    // Reading a packed position in place.
    int FigureX(const std::uint8_t* packed) const { return packed[at_[kFigure]]; }
    int FigureY(const std::uint8_t* packed) const { return packed[at_[kFigure] + 1]; }
    bool DoorOpen(const std::uint8_t* packed) const { return packed[at_[kFlags]] & kDoorBit; }
    // Returns the code of packed cell i, 0 <= i < Cells().
    std::int32_t CellAt(const std::uint8_t* packed, int i) const {
        return (packed[board_ + static_cast<std::size_t>(i / 2)] >> (4 * (i % 2))) & 15;
    }
    // Sets every packed cell to zero: a board that is over then meets every other such one.
    void ClearBoard(std::uint8_t* packed) const;

  private:
    // The parts of a packed position, in their order.
    enum Part { kFigure, kFlags, kStars, kReplay, kTick, kPartCount };
    static constexpr std::uint8_t kDoorBit = 1;
    static constexpr std::uint8_t kActiveBit = 2;
    static constexpr std::uint8_t kClockBit = 4;

    void PackFields(const GameState& s, bool clockRuns, std::uint8_t* out) const;
    void PackCell(std::int32_t code, int i, std::uint8_t* out) const;

    unsigned fields_ = 0;
    // Each part's offset; only those of the fields named are used.
    std::size_t at_[kPartCount] = {};
    std::size_t board_ = 0;
    std::size_t bytes_ = 0;
    // The packed cells' offsets into GameState::Board, as one array of cells, and back.
    std::vector<int> cells_;
    std::vector<int> index_;
};
