// position_codec_test.cpp: every field the searches key on, through the codec and back, and
// the set that keeps packed positions once.
#include "game/position_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/state_set.h"

namespace {

// Level 2 as the clock builds it, with its door and button, the orange figure on the start.
GameState LevelTwo() {
    GameState s;
    for (int x = 0; x < kBoardWidth; ++x) {
        for (int y = 0; y < kBoardHeight; ++y) {
            const bool ring = x == 0 || y == 0 || x == kBoardWidth - 1 || y == kBoardHeight - 1;
            s.Board[x][y] = ring ? CellWall : LevelLayouts(2, x, y);
            if (s.Board[x][y] == CellDoor) {
                s.DoorX = x;
                s.DoorY = y;
            }
        }
    }
    s.Level = 2;
    s.OrangeX = kStartX;
    s.OrangeY = kStartY;
    s.Board[kStartX][kStartY] = CellOccupied;
    s.Phase = SecondLife;
    s.GameActive = true;
    s.TickCount = 7;
    s.TrackLength = 12;
    s.ReplayIndex = 3;
    s.StarsLeft = 4;
    return s;
}

// The first and the last cell that the codec packs, by walking the grid as it does.
std::pair<int, int> PackedCell(const PositionCodec& codec, bool last) {
    std::pair<int, int> found{-1, -1};
    for (int x = 0; x < kBoardWidth; ++x) {
        for (int y = 0; y < kBoardHeight; ++y) {
            if (codec.IndexOf(x, y) < 0) continue;
            if (!last) return {x, y};
            found = {x, y};
        }
    }
    return found;
}

// A position: a game state and whether its clock runs.
struct Position {
    GameState state;
    bool clock = false;
};

std::vector<std::uint8_t> Pack(const PositionCodec& codec, const Position& p) {
    std::vector<std::uint8_t> bytes(codec.Bytes());
    codec.Pack(p.state, p.clock, bytes.data());
    return bytes;
}

// The fields a search keys on, compared one by one so that a failure names the field.
void ExpectSameKeyedFields(const Position& want, const Position& got, bool clock) {
    EXPECT_EQ(got.state.OrangeX, want.state.OrangeX);
    EXPECT_EQ(got.state.OrangeY, want.state.OrangeY);
    EXPECT_EQ(got.state.DoorOpen, want.state.DoorOpen);
    EXPECT_EQ(got.state.GameActive, want.state.GameActive);
    EXPECT_EQ(clock, want.clock);
    EXPECT_EQ(got.state.StarsLeft, want.state.StarsLeft);
    EXPECT_EQ(got.state.ReplayIndex, want.state.ReplayIndex);
    EXPECT_EQ(got.state.TickCount, want.state.TickCount);
    EXPECT_EQ(got.state.Board, want.state.Board);
}

// One change of one field.
struct FieldChange {
    const char* name;
    PositionField field;
    std::function<void(Position&, const PositionCodec&)> change;
};

std::vector<FieldChange> Changes() {
    return {
        {"OrangeX", kPackFigure, [](Position& p, const PositionCodec&) { p.state.OrangeX = 2; }},
        {"OrangeY", kPackFigure, [](Position& p, const PositionCodec&) { p.state.OrangeY = 2; }},
        {"DoorOpen", kPackDoor, [](Position& p, const PositionCodec&) { p.state.DoorOpen = true; }},
        {"GameActive", kPackActive,
         [](Position& p, const PositionCodec&) { p.state.GameActive = false; }},
        {"clock", kPackClock, [](Position& p, const PositionCodec&) { p.clock = true; }},
        {"StarsLeft", kPackStars, [](Position& p, const PositionCodec&) { p.state.StarsLeft = 3; }},
        {"StarsLeft below 0", kPackStars,
         [](Position& p, const PositionCodec&) { p.state.StarsLeft = -1; }},
        {"ReplayIndex", kPackReplay,
         [](Position& p, const PositionCodec&) { p.state.ReplayIndex = 70000; }},
        {"TickCount", kPackTick,
         [](Position& p, const PositionCodec&) { p.state.TickCount = 123456; }},
        {"the first cell packed", kPackBoard,
         [](Position& p, const PositionCodec& c) {
             const auto [x, y] = PackedCell(c, false);
             p.state.Cell(x, y) = CellBlock;
         }},
        {"the last cell packed", kPackBoard,
         [](Position& p, const PositionCodec& c) {
             const auto [x, y] = PackedCell(c, true);
             p.state.Cell(x, y) = CellAntiBlock;
         }},
        {"the doorway", kPackBoard,
         [](Position& p, const PositionCodec&) { p.state.Cell(p.state.DoorX, p.state.DoorY) = 0; }},
        {"the figure's cell", kPackBoard,
         [](Position& p, const PositionCodec&) { p.state.Cell(kStartX, kStartY) = CellEmpty; }},
    };
}

TEST(PositionCodecTest, TheChangesCoverEveryField) {
    unsigned covered = 0;
    for (const FieldChange& c : Changes()) covered |= c.field;
    EXPECT_EQ(covered, static_cast<unsigned>(kPackAll));
}

// Each change of a field packed changes the bytes, and its position comes back whole; the
// incremental packing after a press gives the same bytes as packing afresh.
TEST(PositionCodecTest, EveryFieldChangesTheBytesAndComesBack) {
    const Position start{LevelTwo(), false};
    const PositionCodec codec(start.state, kPackAll);
    const std::vector<std::uint8_t> before = Pack(codec, start);
    for (const FieldChange& c : Changes()) {
        SCOPED_TRACE(c.name);
        Position changed = start;
        c.change(changed, codec);
        const std::vector<std::uint8_t> after = Pack(codec, changed);
        EXPECT_NE(after, before);

        Position back = start;
        const bool clock = codec.Unpack(after.data(), back.state);
        ExpectSameKeyedFields(changed, back, clock);

        std::vector<std::uint8_t> repacked(codec.Bytes());
        codec.Repack(start.state, before.data(), changed.state, changed.clock, repacked.data());
        EXPECT_EQ(repacked, after);
    }
}

// A field left out changes nothing, and unpacking leaves it as the state holds it; left-out
// stars are counted from the board.
TEST(PositionCodecTest, FieldsLeftOutChangeNothing) {
    const Position start{LevelTwo(), false};
    for (const FieldChange& c : Changes()) {
        SCOPED_TRACE(c.name);
        const PositionCodec codec(start.state, kPackAll & ~c.field);
        Position changed = start;
        c.change(changed, PositionCodec(start.state, kPackAll));
        EXPECT_EQ(Pack(codec, changed), Pack(codec, start));
    }
    const PositionCodec noStars(start.state, kPackAll & ~kPackStars);
    Position back = start;
    back.state.StarsLeft = 99;
    noStars.Unpack(Pack(noStars, start).data(), back.state);
    int stars = 0;
    for (const auto& column : start.state.Board)
        for (const std::int32_t cell : column) stars += cell == CellStar;
    EXPECT_EQ(back.state.StarsLeft, stars);
}

// What no search keys on: the cost it counts itself, the way an arrow last pointed, and what
// stays the start's during a search.
TEST(PositionCodecTest, TheSearchesOwnCostAndTheLastDirectionAreNotPacked) {
    const Position start{LevelTwo(), false};
    const PositionCodec codec(start.state, kPackAll);
    Position other = start;
    other.state.MoveCount = 40;
    other.state.Direction = 'r';
    other.state.TrackX = {1, 2};
    EXPECT_EQ(Pack(codec, other), Pack(codec, start));
}

// A search that ignores the tick in some positions clears it; one that ignores the board
// compares the fields before it alone.
TEST(PositionCodecTest, ClearedFieldsAndTheFieldsBeforeTheBoardMakePositionsMeet) {
    const Position a{LevelTwo(), true};
    const PositionCodec codec(a.state, kPackAll);
    Position laterTick = a;
    laterTick.state.TickCount = 99;
    std::vector<std::uint8_t> packedA = Pack(codec, a);
    std::vector<std::uint8_t> packedLater = Pack(codec, laterTick);
    codec.Clear(kPackTick, packedA.data());
    codec.Clear(kPackTick, packedLater.data());
    EXPECT_EQ(packedA, packedLater);

    Position otherBoard = a;
    const auto [x, y] = PackedCell(codec, true);
    otherBoard.state.Cell(x, y) = CellBlock;
    const std::vector<std::uint8_t> whole = Pack(codec, a);
    const std::vector<std::uint8_t> other = Pack(codec, otherBoard);
    EXPECT_NE(whole, other);
    EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + codec.FieldBytes(), other.begin()));
}

// Walls stay walls: only the cells that can change are packed.
TEST(PositionCodecTest, LastingWallsAreLeftOut) {
    const GameState s = LevelTwo();
    const PositionCodec codec(s, kPackBoard);
    int open = 0;
    for (int x = 0; x < kBoardWidth; ++x) {
        for (int y = 0; y < kBoardHeight; ++y) {
            const bool wall = s.Cell(x, y) == CellWall;
            EXPECT_EQ(codec.IndexOf(x, y) >= 0, !wall) << x << "," << y;
            open += !wall;
        }
    }
    EXPECT_EQ(codec.Cells(), open);
    EXPECT_EQ(codec.Bytes(), static_cast<std::size_t>((open + 1) / 2));
}

std::vector<std::uint8_t> Numbered(std::uint32_t n, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0xA5);
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(n >> (8 * i));
    return bytes;
}

// Positions get their numbers in the order added, are found again after the table has grown
// many times, and are never kept twice.
TEST(PackedStateSetTest, KeepsEachPositionOnceThroughGrowth) {
    constexpr std::size_t kSize = 13;
    constexpr std::uint32_t kCount = 70000;
    PackedStateSet set(kSize);
    for (std::uint32_t n = 0; n < kCount; ++n) {
        bool added = false;
        ASSERT_EQ(set.Insert(Numbered(n, kSize).data(), &added), n);
        ASSERT_TRUE(added);
    }
    EXPECT_EQ(set.Size(), kCount);
    for (std::uint32_t n = 0; n < kCount; n += 997) {
        bool added = true;
        EXPECT_EQ(set.Insert(Numbered(n, kSize).data(), &added), n);
        EXPECT_FALSE(added);
        EXPECT_EQ(set.Find(Numbered(n, kSize).data()).id, n);
        const std::vector<std::uint8_t> kept(set.At(n), set.At(n) + kSize);
        EXPECT_EQ(kept, Numbered(n, kSize));
    }
    EXPECT_FALSE(set.Find(Numbered(kCount, kSize).data()).Found());
    EXPECT_EQ(set.Size(), kCount);
}

// A position kept again gets a new number, which finds it from then on; the old number keeps
// its bytes.
TEST(PackedStateSetTest, APositionKeptAgainIsFoundUnderItsNewNumber) {
    constexpr std::size_t kSize = 8;
    PackedStateSet set(kSize);
    for (std::uint32_t n = 0; n < 3; ++n) set.Insert(Numbered(n, kSize).data());
    const PackedStateSet::Place place = set.Find(Numbered(1, kSize).data());
    ASSERT_TRUE(place.Found());
    EXPECT_EQ(set.AddAgain(Numbered(1, kSize).data(), place), 3u);
    EXPECT_EQ(set.Size(), 4u);
    EXPECT_EQ(set.Find(Numbered(1, kSize).data()).id, 3u);
    EXPECT_EQ(std::vector<std::uint8_t>(set.At(1), set.At(1) + kSize), Numbered(1, kSize));
    EXPECT_EQ(set.Insert(Numbered(3, kSize).data()), 4u);
}

// A budget stops the set's growth: it refuses what would not fit and keeps the rest.
TEST(PackedStateSetTest, RefusesToGrowPastItsBudget) {
    constexpr std::size_t kSize = 100;
    PackedStateSet unlimited(kSize);
    unlimited.Insert(Numbered(0, kSize).data());
    const std::uint64_t budget = unlimited.Bytes() * 3;
    PackedStateSet set(kSize, budget);
    std::uint32_t n = 0;
    for (; n < 1'000'000; ++n) {
        if (set.Insert(Numbered(n, kSize).data()) == PackedStateSet::kNone) break;
    }
    EXPECT_GT(n, 0u);
    EXPECT_LT(n, 1'000'000u);
    EXPECT_EQ(set.Size(), n);
    EXPECT_LE(set.Bytes(), budget);
    // What is kept is still found, and a larger budget lets it grow on.
    EXPECT_EQ(set.Find(Numbered(n - 1, kSize).data()).id, n - 1);
    set.SetBudget(PackedStateSet::kNoBudget);
    EXPECT_EQ(set.Insert(Numbered(n, kSize).data()), n);
}

// Reserved numbers are put in place by two threads at once, new positions and positions kept
// again mixed, through several growths of the table that the reservation makes at once: each is
// found under its new number, and a position kept again keeps its bytes under its old one.
TEST(PackedStateSetTest, PositionsPutByTwoThreadsAtOnceAreFoundUnderTheirNumbers) {
    constexpr std::size_t kSize = 11;
    constexpr std::uint32_t kOld = 1000;
    constexpr std::uint32_t kNew = 30000;
    PackedStateSet set(kSize);
    for (std::uint32_t n = 0; n < kOld; ++n) set.Insert(Numbered(n, kSize).data());
    // Every third old position is kept again; the new ones follow them in number.
    std::vector<std::uint32_t> again;
    for (std::uint32_t n = 0; n < kOld; n += 3) again.push_back(n);
    const std::size_t tableBefore = set.TableSize();
    const std::uint32_t first = set.Reserve(again.size() + kNew, kNew);
    ASSERT_EQ(first, kOld);
    EXPECT_GE(set.TableSize(), 8 * tableBefore);
    const auto putHalf = [&](std::uint32_t half) {
        for (std::uint32_t i = half; i < again.size(); i += 2) {
            const std::vector<std::uint8_t> bytes = Numbered(again[i], kSize);
            set.Put(first + i, again[i], bytes.data(), HashBytes(bytes.data(), kSize));
        }
        for (std::uint32_t n = kOld + half; n < kOld + kNew; n += 2) {
            const std::vector<std::uint8_t> bytes = Numbered(n, kSize);
            const auto id = static_cast<std::uint32_t>(again.size()) + n;
            set.Put(id, PackedStateSet::kNone, bytes.data(), HashBytes(bytes.data(), kSize));
        }
    };
    std::thread other(putHalf, 1);
    putHalf(0);
    other.join();
    EXPECT_EQ(set.Size(), kOld + again.size() + kNew);
    for (std::uint32_t n = 0; n < kOld; ++n) {
        const auto kept = std::find(again.begin(), again.end(), n);
        const std::uint32_t id =
            kept == again.end() ? n : first + static_cast<std::uint32_t>(kept - again.begin());
        ASSERT_EQ(set.Find(Numbered(n, kSize).data()).id, id) << n;
        EXPECT_EQ(std::vector<std::uint8_t>(set.At(n), set.At(n) + kSize), Numbered(n, kSize));
    }
    for (std::uint32_t n = kOld; n < kOld + kNew; ++n) {
        const auto id = static_cast<std::uint32_t>(again.size()) + n;
        ASSERT_EQ(set.Find(Numbered(n, kSize).data()).id, id) << n;
        ASSERT_EQ(std::vector<std::uint8_t>(set.At(id), set.At(id) + kSize), Numbered(n, kSize));
    }
    // The next position added plainly still finds a free slot and the next number.
    EXPECT_EQ(set.Insert(Numbered(kOld + kNew, kSize).data()), kOld + again.size() + kNew);
}

// A reservation past the budget is refused whole, and leaves the set as it was.
TEST(PackedStateSetTest, RefusesAReservationPastItsBudget) {
    constexpr std::size_t kSize = 100;
    PackedStateSet set(kSize);
    for (std::uint32_t n = 0; n < 10; ++n) set.Insert(Numbered(n, kSize).data());
    set.SetBudget(set.Bytes() + 1000);
    const std::size_t table = set.TableSize();
    EXPECT_EQ(set.Reserve(100'000, 100'000), PackedStateSet::kNone);
    EXPECT_EQ(set.Size(), 10u);
    EXPECT_EQ(set.TableSize(), table);
    EXPECT_EQ(set.Find(Numbered(9, kSize).data()).id, 9u);
    // Within the blocks and the table that it has, a reservation needs no more bytes.
    EXPECT_EQ(set.Reserve(1, 1), 10u);
}

TEST(PackedStateSetTest, OneHashForEqualBytesAndAnotherForEachByteChanged) {
    const std::vector<std::uint8_t> a = Numbered(5, 23);
    EXPECT_EQ(HashBytes(a.data(), a.size()), HashBytes(Numbered(5, 23).data(), 23));
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::vector<std::uint8_t> b = a;
        b[i] ^= 1;
        EXPECT_NE(HashBytes(b.data(), b.size()), HashBytes(a.data(), a.size())) << "byte " << i;
    }
}

}  // namespace
