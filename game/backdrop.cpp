// backdrop.cpp: the gradient, outlines, outer walls and start ring behind every level.
#include "game/backdrop.h"

namespace {

inline constexpr int kGradientLines = 100;
inline constexpr int kGradientStep = 8;
inline constexpr int kGradientWidth = 1000;
// The right block of walls runs under the level list and the move counter.
inline constexpr int kRightBlockX = 880;
inline constexpr int kRightBlockColumns = 4;

// A box by two corners, as the random outlines draw them.
struct Box {
    int x1, y1, x2, y2;
};

// The colour of gradient line i: blue-white at the top, white in the middle, green below.
Color GradientColour(int i) {
    if (i <= 50) return RGB(155 + 2 * i, 155 + 2 * i, 255);
    return RGB(459 - 4 * i, 255, 459 - 4 * i);
}

void PaintGradient(Canvas& canvas) {
    canvas.SetPenWidth(kGradientStep);
    for (int i = 1; i <= kGradientLines; ++i) {
        canvas.SetPenColor(GradientColour(i));
        canvas.MoveTo(0, kGradientStep * i);
        canvas.LineTo(kGradientWidth, kGradientStep * i);
    }
}

// Draws one box; the far corner comes first, the near one last, so a box may be turned about.
Box RandomBox(Random& rng) {
    Box box{};
    box.x2 = 200 + rng(800);
    box.y2 = 200 + rng(600);
    box.y1 = rng(600);
    box.x1 = rng(800);
    return box;
}

// Each pass takes eleven numbers: blue, green, red, then an ellipse's box and a rectangle's.
void PaintOutlines(Canvas& canvas, Random& rng) {
    canvas.SetPenWidth(1);
    canvas.SetBrushClear();
    const int passes = rng(200) + 50;
    for (int pass = 0; pass < passes; ++pass) {
        const int b = 150 + rng(106);
        const int g = 150 + rng(106);
        const int r = 150 + rng(106);
        canvas.SetPenColor(RGB(r, g, b));
        const Box ellipse = RandomBox(rng);
        canvas.Ellipse(ellipse.x1, ellipse.y1, ellipse.x2, ellipse.y2);
        const Box rectangle = RandomBox(rng);
        canvas.Rectangle(rectangle.x1, rectangle.y1, rectangle.x2, rectangle.y2);
    }
}

// The ring of walls without its right column, then that column and three more beside it.
void PaintWalls(Canvas& canvas) {
    for (int c = 0; c < kBoardWidth; ++c) canvas.Draw(kCellSize * c, 0, Picture::Wall);
    for (int c = 0; c < kBoardWidth; ++c) {
        canvas.Draw(kCellSize * c, kCellSize * (kBoardHeight - 1), Picture::Wall);
    }
    for (int r = 1; r <= kFieldHeight; ++r) canvas.Draw(0, kCellSize * r, Picture::Wall);
    for (int c = 0; c < kRightBlockColumns; ++c) {
        for (int r = 0; r < kBoardHeight; ++r) {
            canvas.Draw(kRightBlockX + kCellSize * c, kCellSize * r, Picture::Wall);
        }
    }
}

// The brush is still clear, so the ring stays hollow and the gradient shows inside it.
void PaintStartRing(Canvas& canvas) {
    canvas.SetPenWidth(10);
    canvas.SetPenColor(clYellow);
    canvas.Ellipse(35, 35, 85, 85);
}

}  // namespace

void PaintBackdrop(Canvas& canvas, Random& rng) {
    PaintGradient(canvas);
    PaintOutlines(canvas, rng);
    PaintWalls(canvas);
    PaintStartRing(canvas);
}
