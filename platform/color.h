// color.h: 24-bit colours as the game names them.
#pragma once

#include <cstdint>

// A colour as red + 256 * green + 65536 * blue.
using Color = std::uint32_t;

// Makes a colour from its red, green and blue parts, 0..255 each.
constexpr Color RGB(int r, int g, int b) {
    return static_cast<Color>((r & 0xff) | (g & 0xff) << 8 | (b & 0xff) << 16);
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xff); }
constexpr int GreenOf(Color c) { return static_cast<int>(c >> 8 & 0xff); }
constexpr int BlueOf(Color c) { return static_cast<int>(c >> 16 & 0xff); }

constexpr Color clBlack = RGB(0, 0, 0);
constexpr Color clWhite = RGB(255, 255, 255);
constexpr Color clYellow = RGB(255, 255, 0);
constexpr Color clLime = RGB(0, 255, 0);
constexpr Color clRed = RGB(255, 0, 0);
constexpr Color clAqua = RGB(0, 255, 255);
constexpr Color clBlue = RGB(0, 0, 255);
constexpr Color clGreen = RGB(0, 128, 0);
// The window's own background; the start ring on the window surface is filled with it.
constexpr Color clBtnFace = RGB(240, 240, 240);
