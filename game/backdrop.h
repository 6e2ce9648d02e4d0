// backdrop.h: the picture behind the board, painted afresh at each level start.
#pragma once

#include "game/state.h"
#include "platform/canvas.h"

// Paints the gradient, the random outlines, the outer walls and the hollow start ring.
// Takes 1 + 11 n numbers from the generator, n being the number of outline pairs.
void PaintBackdrop(Canvas& canvas, Random& rng);
// Rings the start cell in yellow. The canvas's brush fills the ring: the backdrop's clear brush
// leaves it hollow, the window surface's solid one makes it a disc.
void DrawStartRing(Canvas& canvas);
