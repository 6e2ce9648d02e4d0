// backdrop.cpp: the gradient, outlines, outer walls and start ring behind every level.
#include "game/backdrop.h"

#include "game/geometry.h"

namespace {

inline constexpr int kGradientLines = 100;
inline constexpr int kGradientStep = 8;
inline constexpr int kGradientWidth = 1000;
// The start ring's pen and its distance from the start cell's centre.
inline constexpr int kStartRingWidth = 10;
inline constexpr int kStartRingRadius = 25;
// The right block of walls starts at the ring's right column and runs under the level list and
// the move counter.
inline constexpr int kRightBlockX = CellLeft(kBoardWidth - 1);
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
    for (int c = 0; c < kBoardWidth; ++c) canvas.Draw(CellLeft(c), CellTop(0), Picture::Wall);
    for (int c = 0; c < kBoardWidth; ++c) {
        canvas.Draw(CellLeft(c), CellTop(kBoardHeight - 1), Picture::Wall);
    }
    for (int r = 1; r <= kFieldHeight; ++r) canvas.Draw(CellLeft(0), CellTop(r), Picture::Wall);
    for (int c = 0; c < kRightBlockColumns; ++c) {
        for (int r = 0; r < kBoardHeight; ++r) {
            canvas.Draw(kRightBlockX + kCellSize * c, CellTop(r), Picture::Wall);
        }
    }
}

}  // namespace

void DrawStartRing(Canvas& canvas) {
    canvas.SetPenWidth(kStartRingWidth);
    canvas.SetPenColor(clYellow);
    canvas.Ellipse(kStartCentreX - kStartRingRadius, kStartCentreY - kStartRingRadius,
                   kStartCentreX + kStartRingRadius, kStartCentreY + kStartRingRadius);
}

void PaintBackdrop(Canvas& canvas, Random& rng) {
    PaintGradient(canvas);
    PaintOutlines(canvas, rng);
    PaintWalls(canvas);
    // The brush is still clear, so the ring stays hollow and the gradient shows inside it.
    DrawStartRing(canvas);
}
