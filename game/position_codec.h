// position_codec.h: a game state packed into a few bytes, the key by which every search keeps
// each position once.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

static_assert(CellAntiBlock < 16, "a cell's code takes four bits");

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
    static void Put32(std::int32_t value, std::uint8_t* out) {
        std::memcpy(out, &value, sizeof value);
    }
    static std::int32_t Get32(const std::uint8_t* in) {
        std::int32_t value;
        std::memcpy(&value, in, sizeof value);
        return value;
    }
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

// Packing and unpacking are inline: the searches call them for every position they meet.

inline void PositionCodec::PackFields(const GameState& s, bool clockRuns, std::uint8_t* out) const {
    if (fields_ & kPackFigure) {
        assert(GameState::OnGrid(s.OrangeX, s.OrangeY));
        out[at_[kFigure]] = static_cast<std::uint8_t>(s.OrangeX);
        out[at_[kFigure] + 1] = static_cast<std::uint8_t>(s.OrangeY);
    }
    if (fields_ & (kPackDoor | kPackActive | kPackClock)) {
        std::uint8_t flags = 0;
        if ((fields_ & kPackDoor) && s.DoorOpen) flags |= kDoorBit;
        if ((fields_ & kPackActive) && s.GameActive) flags |= kActiveBit;
        if ((fields_ & kPackClock) && clockRuns) flags |= kClockBit;
        out[at_[kFlags]] = flags;
    }
    if (fields_ & kPackStars) {
        const auto stars = static_cast<std::int16_t>(s.StarsLeft);
        assert(stars == s.StarsLeft);
        std::memcpy(out + at_[kStars], &stars, sizeof stars);
    }
    if (fields_ & kPackReplay) Put32(s.ReplayIndex, out + at_[kReplay]);
    if (fields_ & kPackTick) Put32(s.TickCount, out + at_[kTick]);
}

inline void PositionCodec::Pack(const GameState& s, bool clockRuns, std::uint8_t* out) const {
    PackFields(s, clockRuns, out);
    const std::int32_t* __restrict board = &s.Board[0][0];
    const std::size_t pairs = cells_.size() / 2;
    const int* __restrict at = cells_.data();
    std::uint8_t* __restrict cells = out + board_;
    for (std::size_t i = 0; i < pairs; ++i, at += 2) {
        assert(board[at[0]] >= 0 && board[at[0]] < 16 && board[at[1]] >= 0 && board[at[1]] < 16);
        cells[i] = static_cast<std::uint8_t>(board[at[0]] | board[at[1]] << 4);
    }
    if (cells_.size() % 2 != 0) cells[pairs] = static_cast<std::uint8_t>(board[at[0]]);
}

inline bool PositionCodec::Unpack(const std::uint8_t* in, GameState& s) const {
    if (fields_ & kPackFigure) {
        s.OrangeX = in[at_[kFigure]];
        s.OrangeY = in[at_[kFigure] + 1];
    }
    const std::uint8_t flags =
        fields_ & (kPackDoor | kPackActive | kPackClock) ? in[at_[kFlags]] : 0;
    if (fields_ & kPackDoor) s.DoorOpen = flags & kDoorBit;
    if (fields_ & kPackActive) s.GameActive = flags & kActiveBit;
    if (fields_ & kPackReplay) s.ReplayIndex = Get32(in + at_[kReplay]);
    if (fields_ & kPackTick) s.TickCount = Get32(in + at_[kTick]);
    // The cells' offsets never alias the board they are written to.
    std::int32_t* __restrict board = &s.Board[0][0];
    const std::size_t pairs = cells_.size() / 2;
    const int* __restrict at = cells_.data();
    const std::uint8_t* cells = in + board_;
    int stars = 0;
    for (std::size_t i = 0; i < pairs; ++i, at += 2) {
        const int first = at[0];
        const int second = at[1];
        const int low = cells[i] & 15;
        const int high = cells[i] >> 4;
        board[first] = low;
        board[second] = high;
        stars += (low == CellStar) + (high == CellStar);
    }
    if (cells_.size() % 2 != 0) {
        board[at[0]] = cells[pairs] & 15;
        stars += board[at[0]] == CellStar;
    }
    if (fields_ & kPackStars) {
        std::int16_t packed;
        std::memcpy(&packed, in + at_[kStars], sizeof packed);
        s.StarsLeft = packed;
    } else if (fields_ & kPackBoard) {
        s.StarsLeft = stars;
    }
    return flags & kClockBit;
}
