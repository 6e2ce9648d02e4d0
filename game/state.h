// state.h: the board, the lives and the one game state of a run.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "levels/levels.h"

// The grid: the playing field inside a ring of walls.
inline constexpr int kBoardWidth = kFieldWidth + 2;
inline constexpr int kBoardHeight = kFieldHeight + 2;

// The life of a level that is being played: the first, then its replay in the second.
enum Life : std::int32_t {
    NoLife = 0,  // before the first level start
    FirstLife = 1,
    SecondLife = 2,
};

// The clock event of each life that builds its board, counted in TickCount from 0.
inline constexpr std::int32_t kBuildTick = 1;
// Key presses count from this TickCount on, once the board stands.
inline constexpr std::int32_t kFirstKeyTick = kBuildTick + 1;
// The game clock's period in milliseconds: one tick.
inline constexpr int kClockIntervalMs = 40;

// The program's one pseudo-random generator: a linear congruential one, never seeded.
struct Random {
    std::uint32_t seed = 0;

    // Returns a uniform integer in 0..n-1.
    std::int32_t operator()(std::int32_t n) {
        seed = seed * 134775813u + 1u;
        return static_cast<std::int32_t>(
            (static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(n)) >> 32);
    }
};

// Everything that a level's play reads and writes; all zero or false at program start.
struct GameState {
    // Board[x][y], x = 0..22 from the left, y = 0..16 from the top.
    std::array<std::array<std::int32_t, kBoardHeight>, kBoardWidth> Board{};

    std::int32_t Level = 0;
    // Set to kCellSize at every level start; the drawing reads kCellSize itself.
    std::int32_t CellSize = 0;
    std::int32_t OrangeX = 0;
    std::int32_t OrangeY = 0;
    // 'u', 'd', 'l' or 'r': the last arrow key of the run; 0 before the first.
    char Direction = 0;
    std::int32_t DoorX = 0;
    std::int32_t DoorY = 0;
    bool DoorOpen = false;
    // The dump shows it as its number, 1 or 2.
    Life Phase = NoLife;
    std::int32_t TickCount = 0;
    std::int32_t TrackLength = 0;
    std::int32_t ReplayIndex = 0;
    std::int32_t StarsLeft = 0;
    std::int32_t MoveCount = 0;
    bool GameActive = false;
    // Best score of each level, indexed 1..LevelCount(); entry 0 is unused.
    std::array<std::int32_t, kMostLevels + 1> BestScores{};

    // The first life's track: entry 0 is the start, entries 1..TrackLength the key presses.
    // The arrays grow as the life goes on; there is no fixed limit.
    std::vector<std::int32_t> TrackX;
    std::vector<std::int32_t> TrackY;
    std::vector<std::int32_t> TrackTick;

    Random Rng;

    // Tells whether the orange figure stands on the start cell.
    bool OrangeOnStart() const { return OrangeX == kStartX && OrangeY == kStartY; }
    // Tells whether (x, y) lies on the 23 x 17 grid.
    static constexpr bool OnGrid(int x, int y) {
        return x >= 0 && x < kBoardWidth && y >= 0 && y < kBoardHeight;
    }
    // Returns the code of a cell of the grid.
    std::int32_t& Cell(int x, int y) {
        assert(OnGrid(x, y));
        return Board[x][y];
    }
    std::int32_t Cell(int x, int y) const {
        assert(OnGrid(x, y));
        return Board[x][y];
    }
};
