// map_notation.h: the board's cell codes and the map characters that stand for them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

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

// The map character of each cell code, in code order:
//   .  empty   X  wall   *  star   D  door   b  button   B  block   o  occupied   A  anti-block
// Level maps never hold 'o'; board pictures in dumps, tools and tests do.
inline constexpr std::string_view kMapChars = ".X*DbBoA";

// Returns the cell code that a map character stands for; throws std::invalid_argument for any
// other character, which makes a map read at compile time fail the build.
constexpr std::int32_t CellFromChar(char c) {
    const auto code = kMapChars.find(c);
    if (code == std::string_view::npos) {
        throw std::invalid_argument("unknown character in a level map");
    }
    return static_cast<std::int32_t>(code);
}

// Returns the map character of a cell code, or '?' for a number that is no cell code.
constexpr char CharFromCell(std::int32_t code) {
    return code >= 0 && code < static_cast<std::int32_t>(kMapChars.size()) ? kMapChars[code] : '?';
}
