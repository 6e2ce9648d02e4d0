// pixel_art.h: small helpers for drawing the cell pictures as chunky pixel art.
#pragma once

#include <QColor>
#include <QImage>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

// Pictures are drawn on a 20 x 20 grid and enlarged to the 40 x 40 cell.
inline constexpr int kGrid = 20;
inline constexpr int kScale = 2;

// The colour that transparent pictures leave out; their bottom-left pixel always has it.
inline constexpr QRgb kKey = 0xffff00ff;

// A picture written as 20 rows of 20 characters, one colour per character.
using PixelRows = std::array<std::string_view, kGrid>;
// The colour of each character of a PixelRows picture.
using Palette = std::initializer_list<std::pair<char, QRgb>>;

// Returns a grid filled with one colour.
QImage Blank(QRgb fill);

// Returns the grid spelled by rows; '.' is the key colour, other characters come from palette.
QImage FromRows(const PixelRows& rows, Palette palette);

// Turns every key pixel beside (not diagonally) a drawn pixel into the outline colour.
void Outline(QImage& grid, QRgb colour);

// Returns the grid enlarged to the cell's size, each grid pixel a square block.
QImage Enlarge(const QImage& grid);

// Sets a pixel when it lies on the grid.
void Plot(QImage& grid, int x, int y, QRgb colour);

// Fills the rectangle of grid pixels from (x, y) with the given size.
void FillRect(QImage& grid, int x, int y, int w, int h, QRgb colour);
