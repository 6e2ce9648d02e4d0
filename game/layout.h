// layout.h: where the window's controls lie and how large their text is, in surface pixels, as
// designed; the window and the page both lay themselves out by these.
#pragma once

#include "game/geometry.h"

// A control's place on the window: its top-left corner and its size.
struct ControlBox {
    int left;
    int top;
    int width;
    int height;
};

// The level list, right of the board, and the height of each of its lines.
inline constexpr ControlBox kListBox{912, 40, 81, 513};
inline constexpr int kListLineHeight = 24;
inline constexpr int kListFontHeight = 19;
// The move counter's top-left corner under the list; it takes the size of its text.
inline constexpr ControlBox kCounterBox{912, 608, 0, 0};
inline constexpr int kCounterFontHeight = 24;
// The help text over the board, shown until the first level starts.
inline constexpr ControlBox kHelpBox{56, 64, 793, 561};
inline constexpr int kHelpFontHeight = 16;
// The help text's line spacing: that of the design's face at 16 pixels.
inline constexpr int kHelpLineHeight = 19;
// The band of words over the board's bottom wall row, so it hides no playing cell.
inline constexpr ControlBox kStripBox{0, (kBoardHeight - 1) * kCellSize, kBoardWidth* kCellSize,
                                      kCellSize};
inline constexpr int kStripFontHeight = 19;
