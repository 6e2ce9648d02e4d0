// state.h: the board, the cell codes and the one game state of a run.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

// The grid: the 21 x 15 playing field inside a ring of walls.
inline constexpr int kBoardWidth = 23;
inline constexpr int kBoardHeight = 17;
inline constexpr int kFieldWidth = 21;
inline constexpr int kFieldHeight = 15;
inline constexpr int kCellSize = 40;
// The backdrop and the window surface both cover the whole client area.
inline constexpr int kSurfaceWidth = 1009;
inline constexpr int kSurfaceHeight = 681;
inline constexpr int kLevelCount = 20;

// Cell codes.
enum : std::int32_t {
    CellEmpty = 0,
    CellWall = 1,
    CellStar = 2,
    CellDoor = 3,
    CellButton = 4,
    CellBlock = 5,
    CellOccupied = 6,
    CellAntiBlock = 7,
};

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
    std::int32_t CellSize = 0;
    std::int32_t OrangeX = 0;
    std::int32_t OrangeY = 0;
    // 'u', 'd', 'l' or 'r': the last arrow key of the run; 0 before the first.
    char Direction = 0;
    std::int32_t DoorX = 0;
    std::int32_t DoorY = 0;
    bool DoorOpen = false;
    // 1 = first life, 2 = second life.
    std::int32_t Phase = 0;
    std::int32_t TickCount = 0;
    std::int32_t TrackLength = 0;
    std::int32_t ReplayIndex = 0;
    std::int32_t StarsLeft = 0;
    std::int32_t MoveCount = 0;
    bool GameActive = false;
    // Best score of each level, indexed 1..20; entry 0 is unused.
    std::array<std::int32_t, kLevelCount + 1> BestScores{};

    // The first life's track: entry 0 is the start, entries 1..TrackLength the key presses.
    // The arrays grow as the life goes on; there is no fixed limit.
    std::vector<std::int32_t> TrackX;
    std::vector<std::int32_t> TrackY;
    std::vector<std::int32_t> TrackTick;

    Random Rng;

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
