// map_notation.h: the characters of a level map and the cell codes they stand for.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "game/state.h"

// Returns the cell code that a map character stands for; throws std::invalid_argument for any
// other character, which makes a map read at compile time fail the build.
constexpr std::int32_t MapCellCode(char c) {
    switch (c) {
        case '.':
            return CellEmpty;
        case 'X':
            return CellWall;
        case '*':
            return CellStar;
        case 'D':
            return CellDoor;
        case 'b':
            return CellButton;
        case 'B':
            return CellBlock;
        case 'A':
            return CellAntiBlock;
        default:
            throw std::invalid_argument("unknown character in a level map");
    }
}
