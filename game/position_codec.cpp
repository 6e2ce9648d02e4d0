// position_codec.cpp: the fields of a position packed in a fixed order, the board last.
#include "game/position_codec.h"

#include <cassert>
#include <cstring>

// Fixes the layout once: each part gets its offset, then the cells that can change are numbered in
// board order, two to a byte. cells_ and index_ are inverses of each other, and a wall that stays
// one keeps the -1 that index_ starts with.
PositionCodec::PositionCodec(const GameState& start, unsigned fields)
    : fields_(fields), index_(static_cast<std::size_t>(kBoardWidth * kBoardHeight), -1) {
    assert((fields & ~kPackAll) == 0);
    std::size_t size = 0;
    // A part that is not named takes no bytes, so its offset is also that of whatever follows; at_
    // may be used only for named parts.
    auto take = [&](Part part, std::size_t bytes, bool named) {
        at_[part] = size;
        if (named) size += bytes;
    };
    take(kFigure, 2, fields & kPackFigure);
    // The three flags share one byte, taken as soon as one of them is named.
    take(kFlags, 1, fields & (kPackDoor | kPackActive | kPackClock));
    take(kStars, sizeof(std::int16_t), fields & kPackStars);
    take(kReplay, sizeof(std::int32_t), fields & kPackReplay);
    take(kTick, sizeof(std::int32_t), fields & kPackTick);
    board_ = size;
    if (fields & kPackBoard) {
        for (int x = 0; x < kBoardWidth; ++x) {
            for (int y = 0; y < kBoardHeight; ++y) {
                const bool figure = x == start.OrangeX && y == start.OrangeY;
                // A doorway on the ring is none: no level with a door has been built yet.
                const bool doorway = x == start.DoorX && y == start.DoorY && x >= 1 &&
                                     x <= kFieldWidth && y >= 1 && y <= kFieldHeight;
                if (start.Cell(x, y) == CellWall && !figure && !doorway) continue;
                index_[static_cast<std::size_t>(x * kBoardHeight + y)] =
                    static_cast<int>(cells_.size());
                cells_.push_back(x * kBoardHeight + y);
            }
        }
    }
    // Rounds up: 5 cells take 3 bytes, and Pack leaves the spare upper half zero, so equal
    // positions give equal bytes.
    bytes_ = board_ + (cells_.size() + 1) / 2;
}

// Rewrites one half of a byte and keeps its neighbour: cell 5 lies in the upper half of board byte
// 2, beside cell 4. The assert on i catches a change to a cell that was never packed, whose index
// is -1.
void PositionCodec::PackCell(std::int32_t code, int i, std::uint8_t* out) const {
    assert(i >= 0 && code >= 0 && code < 16);
    std::uint8_t& byte = out[board_ + static_cast<std::size_t>(i / 2)];
    const int shift = 4 * (i % 2);
    byte = static_cast<std::uint8_t>((byte & ~(15 << shift)) | code << shift);
}

// packedBefore must hold `before` as packed by this same codec, since cells that did not change
// are taken from it unchecked. `out` may be the same buffer.
void PositionCodec::Repack(const GameState& before, const std::uint8_t* packedBefore,
                           const GameState& after, bool clockRuns, std::uint8_t* out) const {
    constexpr int kGridCells = kBoardWidth * kBoardHeight;
    // Without padding the board can be walked as one array, whose offsets are those index_ is
    // built on.
    static_assert(sizeof after.Board == kGridCells * sizeof(std::int32_t));
    if (out != packedBefore) std::memcpy(out, packedBefore, bytes_);
    PackFields(after, clockRuns, out);
    if (!(fields_ & kPackBoard)) return;
    const std::int32_t* now = &after.Board[0][0];
    const std::int32_t* was = &before.Board[0][0];
    // Sixteen cells at a time, without a branch, then the cells of a run that differs.
    constexpr int kRun = 16;
    int cell = 0;
    for (; cell + kRun <= kGridCells; cell += kRun) {
        std::uint64_t differs = 0;
        for (int c = cell; c < cell + kRun; c += 2) {
            std::uint64_t a;
            std::uint64_t b;
            // Copying two cells into one 64-bit word avoids alignment and aliasing trouble.
            std::memcpy(&a, now + c, sizeof a);
            std::memcpy(&b, was + c, sizeof b);
            differs |= a ^ b;
        }
        if (differs == 0) continue;
        for (int c = cell; c < cell + kRun; ++c) {
            if (now[c] != was[c]) PackCell(now[c], index_[c], out);
        }
    }
    // The cells left over when the grid is no multiple of sixteen.
    for (; cell < kGridCells; ++cell) {
        if (now[cell] != was[cell]) PackCell(now[cell], index_[cell], out);
    }
}

// Takes exactly one field, which the codec must pack: otherwise its offset would point into
// another part. A flag is cleared by its bit alone, as its byte holds the others too.
void PositionCodec::Clear(PositionField field, std::uint8_t* packed) const {
    assert(fields_ & field);
    switch (field) {
        case kPackFigure:
            packed[at_[kFigure]] = packed[at_[kFigure] + 1] = 0;
            break;
        case kPackDoor:
            packed[at_[kFlags]] &= static_cast<std::uint8_t>(~kDoorBit);
            break;
        case kPackActive:
            packed[at_[kFlags]] &= static_cast<std::uint8_t>(~kActiveBit);
            break;
        case kPackClock:
            packed[at_[kFlags]] &= static_cast<std::uint8_t>(~kClockBit);
            break;
        case kPackStars:
            std::memset(packed + at_[kStars], 0, sizeof(std::int16_t));
            break;
        case kPackReplay:
            Put32(0, packed + at_[kReplay]);
            break;
        case kPackTick:
            Put32(0, packed + at_[kTick]);
            break;
        case kPackBoard:
            ClearBoard(packed);
            break;
        default:
            assert(false && "one field at a time");
    }
}

void PositionCodec::ClearBoard(std::uint8_t* packed) const {
    // Clears nothing when the board is not packed, as bytes_ then equals board_.
    std::memset(packed + board_, 0, bytes_ - board_);
}
