// raster_canvas_test.cpp: the exact pixels of the raster canvas, and the shape of its ellipses
// and wide lines.
#include "platform/raster/raster_canvas.h"

#include "platform/null_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Shows a rectangle by its corners in failure messages.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

using Point = std::pair<int, int>;
using Pixels = std::set<Point>;

// Most canvases here start out in this colour. Drawing in white on them changes no pixel and is
// therefore not seen by Painted.
constexpr Pixel kWhite = PixelOf(clWhite);

// Collects the pixels that are no longer the background.
Pixels Painted(const Raster& image, Pixel background = kWhite) {
    Pixels painted;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y) != background) painted.insert({x, y});
        }
    }
    return painted;
}

// Collects the pixels of one colour.
Pixels PaintedIn(const Raster& image, Color color) {
    Pixels painted;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y) == PixelOf(color)) painted.insert({x, y});
        }
    }
    return painted;
}

// Draws a part of the image as text: '.' for white, a letter for each colour in `letters`,
// '?' for any other.
std::string Art(const Raster& image, const std::map<Color, char>& letters) {
    // The leading newline makes a failed comparison print the picture from the start of a line, so
    // that its columns stand under each other.
    std::string art = "\n";
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color color = ColorOf(image.At(x, y));
            const auto letter = letters.find(color);
            // White is tested before the letters are, so an entry for clWhite in the map would
            // have no effect.
            art += color == clWhite ? '.' : letter != letters.end() ? letter->second : '?';
        }
        art += '\n';
    }
    return art;
}

// Joins rows of text into the form Art gives.
std::string Rows(std::initializer_list<const char*> rows) {
    // Each row ends in a newline as in Art, so a comparison also fails when the canvas has another
    // width or height than the expected picture.
    std::string art = "\n";
    for (const char* row : rows) art += std::string(row) + "\n";
    return art;
}

// The points a thin pen steps through from (x1, y1) towards (x2, y2), its last point left out,
// that lie on a canvas of the given size; the stepping the desktop canvas has always used.
Pixels SteppedOn(int width, int height, int x1, int y1, int x2, int y2) {
    // Bresenham's stepping, with dy kept negative so that one error term serves both axes. From
    // (1, 2) to (4, 3) dx is 3, dy is -1 and err starts at 2, which gives (1, 2), (2, 2) and (3,
    // 3) and stops on reaching (4, 3).
    Pixels on;
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    while (x1 != x2 || y1 != y2) {
        // Points off the canvas are stepped through but not kept, so the error term on the canvas
        // is that of the whole line.
        if (x1 >= 0 && x1 < width && y1 >= 0 && y1 < height) on.insert({x1, y1});
        // Both tests below must use the error from before either update. When both hold, x and y
        // move in the same step and the line goes diagonally.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
    return on;
}

// Keeps the pixels with l <= x < r and t <= y < b, so the right and bottom edges are exclusive, as
// in a Rect.
Pixels Bounded(const Pixels& pixels, int l, int t, int r, int b) {
    Pixels inside;
    for (const Point& p : pixels) {
        if (p.first >= l && p.first < r && p.second >= t && p.second < b) inside.insert(p);
    }
    return inside;
}

// Counts the 8-connected groups of a set of pixels.
int Groups8(const Pixels& pixels) {
    // The copy holds the pixels not yet visited. Each group is flooded from any pixel left over
    // and erased as it is found, so the number of restarts is the number of groups, and an empty
    // set gives 0.
    Pixels left = pixels;
    int groups = 0;
    while (!left.empty()) {
        ++groups;
        std::vector<Point> todo{*left.begin()};
        left.erase(left.begin());
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto next = left.find({x + dx, y + dy});
                    if (next == left.end()) continue;
                    // The point is copied to the list before the erase, which makes the iterator
                    // invalid. Erasing it now rather than when it is taken from the list keeps a
                    // pixel from being listed twice.
                    todo.push_back(*next);
                    left.erase(next);
                }
            }
        }
    }
    return groups;
}

// The pixels of a w × h area that a 4-connected walk from its corner reaches without
// crossing `wall`.
Pixels ReachedFromCorner(const Pixels& wall, int w, int h) {
    // The walk starts at (0, 0) without asking whether that is wall, so callers must leave the
    // corner free. It is 4-connected on purpose: a walk with diagonal steps would slip between two
    // outline pixels that touch only at their corners.
    Pixels reached{{0, 0}};
    std::vector<Point> todo{{0, 0}};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (const Point& next :
             {Point{x + 1, y}, Point{x - 1, y}, Point{x, y + 1}, Point{x, y - 1}}) {
            if (next.first < 0 || next.second < 0 || next.first >= w || next.second >= h) continue;
            // The insert both marks the point as reached and tells whether it was reached before,
            // which is what ends the walk.
            if (wall.count(next) || !reached.insert(next).second) continue;
            todo.push_back(next);
        }
    }
    return reached;
}

// ---- Thin lines.

struct LineCase {
    int x1, y1, x2, y2;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter of a
// failing case instead of its raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

class ThinLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ThinLineTest, StepsAsTheDesktopDidAndLeavesOutTheLastPoint) {
    const LineCase c = GetParam();
    RasterCanvas canvas(40, 30, clWhite, nullptr);
    canvas.SetPenColor(clRed);
    canvas.MoveTo(c.x1, c.y1);
    canvas.LineTo(c.x2, c.y2);
    const Pixels painted = Painted(canvas.Image());
    EXPECT_EQ(painted, SteppedOn(40, 30, c.x1, c.y1, c.x2, c.y2));
    // Each step moves one pixel along the longer axis, so the count is the longer of the two
    // differences: (5, 5) to (30, 12) paints 25 pixels. This holds only for lines wholly on the 40
    // by 30 canvas, so new cases must stay on it.
    EXPECT_EQ(painted.size(),
              static_cast<size_t>(std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1))));
    EXPECT_EQ(painted.count({c.x2, c.y2}), 0u);
    // Painted accepts any colour but white. Comparing it with the red pixels shows that no pixel
    // came out in a mixed or wrong colour.
    EXPECT_EQ(PaintedIn(canvas.Image(), clRed), painted);
}

// Every octant, both axes both ways, the diagonals, and slopes with ties in the stepping.
INSTANTIATE_TEST_SUITE_P(
    Octants, ThinLineTest,
    ::testing::Values(LineCase{5, 5, 30, 12}, LineCase{5, 5, 12, 28}, LineCase{30, 5, 23, 28},
                      LineCase{35, 5, 4, 12}, LineCase{35, 25, 4, 18}, LineCase{30, 28, 23, 1},
                      LineCase{5, 28, 12, 1}, LineCase{5, 25, 36, 18}, LineCase{1, 1, 9, 1},
                      LineCase{9, 1, 1, 1}, LineCase{10, 25, 10, 3}, LineCase{10, 3, 10, 25},
                      LineCase{2, 2, 22, 22}, LineCase{22, 2, 2, 22}, LineCase{3, 3, 7, 5},
                      LineCase{7, 5, 3, 3}, LineCase{3, 3, 5, 7}, LineCase{1, 2, 4, 3}));

// The three lines join because each starts with the point the one before left out: the first
// paints columns 2 to 5 of row 2, the second starts at (6, 2), and the third at (6, 5). The last
// end, (2, 1), stays white, as no line follows to paint it.
TEST(RasterLineTest, LineLeavesThePenAtItsEndForTheNextLine) {
    RasterCanvas canvas(9, 7, clWhite, nullptr);
    canvas.MoveTo(2, 2);
    canvas.LineTo(6, 2);
    canvas.LineTo(6, 5);
    canvas.LineTo(2, 1);
    EXPECT_EQ(Art(canvas.Image(), {{clBlack, '#'}}), Rows({
                                                         ".........",
                                                         ".........",
                                                         "..#####..",
                                                         "....#.#..",
                                                         ".....##..",
                                                         "......#..",
                                                         ".........",
                                                     }));
}

// With the last point left out, a line that starts at its end has no pixel left. It must not
// report a changed part either.
TEST(RasterLineTest, ZeroLengthThinLinePaintsNothing) {
    RasterCanvas canvas(10, 10, clWhite, nullptr);
    canvas.MoveTo(4, 4);
    canvas.LineTo(4, 4);
    EXPECT_TRUE(Painted(canvas.Image()).empty());
    EXPECT_TRUE(canvas.TakeDirty().empty());
}

// A line that starts or ends off the canvas is stepped from where it starts: the pixels on the
// canvas are those of the whole line, not of a line that starts at the edge.
TEST(RasterLineTest, LinesRunningOffTheCanvasPaintTheirOwnPixelsOnIt) {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated from the
    // line number in its message.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> coordinate(-60, 100);
    for (int i = 0; i < 3000; ++i) {
        // The braces evaluate the four draws from left to right, so the coordinates are taken from
        // the generator in a fixed order. They reach 60 pixels or more beyond each side of the
        // canvas, which mixes lines that cross it, touch a corner or miss it.
        const LineCase c{coordinate(random), coordinate(random), coordinate(random),
                         coordinate(random)};
        RasterCanvas canvas(40, 30, clWhite, nullptr);
        canvas.MoveTo(c.x1, c.y1);
        canvas.LineTo(c.x2, c.y2);
        // ASSERT rather than EXPECT stops at the first bad line, so that one fault does not print
        // thousands of pictures.
        ASSERT_EQ(Painted(canvas.Image()), SteppedOn(40, 30, c.x1, c.y1, c.x2, c.y2))
            << ::testing::PrintToString(c) << " (seed 20261217, line " << i << ")";
    }
}

TEST(RasterLineTest, VeryLongLinesAreCutToTheCanvasWithTheSamePixels) {
    // These lines are millions of pixels long but still short enough for SteppedOn to walk in
    // full. The reference therefore does no cutting of its own, and a rounding slip where the
    // canvas cuts a line would show as a shifted pixel.
    for (const LineCase& c :
         {LineCase{-1000000, -3, 1000000, 3000000}, LineCase{1000000, 3000000, -1000000, -3},
          LineCase{-2999999, 31, 3000001, 1}, LineCase{17, -2500000, 3, 2500000}}) {
        RasterCanvas canvas(40, 30, clWhite, nullptr);
        canvas.MoveTo(c.x1, c.y1);
        canvas.LineTo(c.x2, c.y2);
        EXPECT_EQ(Painted(canvas.Image()), SteppedOn(40, 30, c.x1, c.y1, c.x2, c.y2))
            << ::testing::PrintToString(c);
    }
    // From one end of the int range to the other: too long to step, and the row is still whole.
    RasterCanvas canvas(40, 30, clWhite, nullptr);
    // The difference between the two ends does not fit in an int, so SteppedOn cannot be used
    // here, and the expected row and column are written out by hand.
    canvas.MoveTo(INT_MIN, 15);
    canvas.LineTo(INT_MAX, 15);
    canvas.MoveTo(7, INT_MAX);
    canvas.LineTo(7, INT_MIN);
    Pixels expected;
    for (int x = 0; x < 40; ++x) expected.insert({x, 15});
    for (int y = 0; y < 30; ++y) expected.insert({7, y});
    EXPECT_EQ(Painted(canvas.Image()), expected);
}

// ---- Rectangles.

TEST(RasterRectangleTest, ThinFrameCoversFirstCornerUpToTheSecondExclusiveInEitherOrder) {
    // Columns 2 to 7 and rows 1 to 4 must come out for all three, since the corners are sorted
    // before the right and bottom edges are left out. The last case has its corners reversed in x
    // order only relative to y, from bottom left to top right.
    for (const LineCase& corners :
         {LineCase{2, 1, 8, 5}, LineCase{8, 5, 2, 1}, LineCase{2, 5, 8, 1}}) {
        RasterCanvas canvas(10, 7, clWhite, nullptr);
        canvas.SetBrushClear();
        canvas.Rectangle(corners.x1, corners.y1, corners.x2, corners.y2);
        EXPECT_EQ(Art(canvas.Image(), {{clBlack, '#'}}), Rows({
                                                             "..........",
                                                             "..######..",
                                                             "..#....#..",
                                                             "..#....#..",
                                                             "..######..",
                                                             "..........",
                                                             "..........",
                                                         }))
            << ::testing::PrintToString(corners);
    }
}

// A wide frame is centred on the box's outermost pixels; an even width's extra pixel goes out
// on the left and top and in on the right and bottom.
TEST(RasterRectangleTest, WideFramesAndTheBrushInside) {
    struct Case {
        int width;
        std::string art;
    };
    // The box (3, 2, 9, 8) has its outermost pixels in columns 3 and 8 and rows 2 and 7. A pen of
    // width 3 covers one more on either side, so columns 2 to 4 and 7 to 9, which leaves columns 5
    // and 6 to the brush.
    const Case cases[] = {
        {2, Rows({
                "...........",
                "...........",
                "...#######.",
                "...#######.",
                "...##ooo##.",
                "...##ooo##.",
                "...##ooo##.",
                "...#######.",
                "...#######.",
            })},
        {3, Rows({
                "...........",
                "..########.",
                "..########.",
                "..########.",
                "..###oo###.",
                "..###oo###.",
                "..########.",
                "..########.",
                "..########.",
            })},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(11, 9, clWhite, nullptr);
        canvas.SetPenWidth(c.width);
        canvas.SetBrushSolid(clRed);
        canvas.Rectangle(3, 2, 9, 8);
        EXPECT_EQ(Art(canvas.Image(), {{clBlack, '#'}, {clRed, 'o'}}), c.art) << c.width;
    }
}

TEST(RasterRectangleTest, SolidRectangleFillsItsInsideWithTheBrushAndAFlatOneDrawsNothing) {
    RasterCanvas canvas(7, 6, clWhite, nullptr);
    canvas.SetBrushSolid(clRed);
    canvas.SetPenColor(clBlue);
    canvas.Rectangle(1, 1, 6, 5);
    // One rectangle has no width and the next has no height. Drawn by mistake, they would show as
    // blue in column 0 or in row 5, which the first rectangle leaves white.
    canvas.Rectangle(0, 0, 0, 6);
    canvas.Rectangle(0, 5, 7, 5);
    EXPECT_EQ(Art(canvas.Image(), {{clBlue, 'b'}, {clRed, 'o'}}), Rows({
                                                                      ".......",
                                                                      ".bbbbb.",
                                                                      ".booob.",
                                                                      ".booob.",
                                                                      ".bbbbb.",
                                                                      ".......",
                                                                  }));
}

// ---- Copies.

// A canvas whose every pixel has its own colour.
RasterCanvas Numbered(int width, int height) {
    // The colour holds the pixel's own coordinates, so a copied pixel tells where it came from.
    // Both sizes must stay at 256 or less, as each coordinate has to fit in one byte of the
    // colour.
    RasterCanvas canvas(width, height, clWhite, nullptr);
    Raster& image = canvas.Image();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.At(x, y) = PixelOf(RGB(x, y, 1));
    }
    return canvas;
}

// The corners of either rectangle may come in any order. Both must have the same size for
// CopiedPixelByPixel, which does no stretching.
struct CopyCase {
    Rect dest, src;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    PrintTo(c.dest, os);
    *os << " from ";
    PrintTo(c.src, os);
}

// What a same-size copy gives, worked out pixel by pixel from a snapshot of the source.
Raster CopiedPixelByPixel(const Raster& before, const Raster& source, CopyCase c) {
    // The corners are sorted in the function's own copy of the case. All four values are worked
    // out before the assignment, so none is taken from a rectangle that is already half changed.
    for (Rect* r : {&c.dest, &c.src}) {
        *r = {std::min(r->left, r->right), std::min(r->top, r->bottom), std::max(r->left, r->right),
              std::max(r->top, r->bottom)};
    }
    // Pixels are read from the source and written to a separate picture, so overlapping rectangles
    // cannot disturb the result.
    Raster after = before;
    for (int y = c.dest.top; y < c.dest.bottom; ++y) {
        for (int x = c.dest.left; x < c.dest.right; ++x) {
            // A pixel keeps its distance from the sorted top-left corner. With (20, 15, 10, 5)
            // from (10, 5, 0, -5), row 10 comes from source row 0, while rows 5 to 9 would come
            // from above the source and keep what they had.
            const int sx = x - c.dest.left + c.src.left, sy = y - c.dest.top + c.src.top;
            if (x < 0 || y < 0 || x >= after.width || y >= after.height) continue;
            if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) continue;
            after.At(x, y) = source.At(sx, sy);
        }
    }
    return after;
}

class CopyRectTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyRectTest, CopiesWhatBothCanvasesHoldPixelForPixel) {
    const CopyCase c = GetParam();
    RasterCanvas source = Numbered(30, 20);
    RasterCanvas canvas(40, 30, clWhite, nullptr);
    // The expected picture is worked out before the copy, which changes the canvas in place.
    const Raster expected = CopiedPixelByPixel(canvas.Image(), source.Image(), c);
    canvas.CopyRect(c.dest, source, c.src);
    EXPECT_EQ(canvas.Image(), expected);
}

// Rows copied downwards within one canvas must be read before they are overwritten, and
// pixels moved sideways within a row likewise.
TEST_P(CopyRectTest, CopiesWithinOneCanvasFromThePixelsAsTheyWere) {
    const CopyCase c = GetParam();
    RasterCanvas canvas = Numbered(40, 30);
    // This has to be a copy and not a reference: the canvas is both source and target, and the
    // expected picture needs the pixels from before the call.
    const Raster before = canvas.Image();
    canvas.CopyRect(c.dest, canvas, c.src);
    EXPECT_EQ(canvas.Image(), CopiedPixelByPixel(before, before, c));
}

// Each case runs in both tests. Overlaps shift down, up, right and left, since the order in which
// pixels can be read without loss depends on the direction. In the seventh case the columns and
// rows on the canvas all map to source coordinates -10 to -1, so nothing is copied, and the last
// case lies wholly right of the canvas.
INSTANTIATE_TEST_SUITE_P(Clipping, CopyRectTest,
                         ::testing::Values(CopyCase{{10, 5, 20, 15}, {10, 5, 20, 15}},
                                           CopyCase{{1, 5, 11, 25}, {0, 0, 10, 20}},
                                           CopyCase{{0, 0, 10, 10}, {0, 3, 10, 13}},
                                           CopyCase{{3, 2, 23, 12}, {0, 2, 20, 12}},
                                           CopyCase{{0, 2, 20, 12}, {3, 2, 23, 12}},
                                           CopyCase{{-5, -4, 15, 16}, {2, 2, 22, 22}},
                                           CopyCase{{30, 25, 50, 45}, {-10, -10, 10, 10}},
                                           CopyCase{{0, 0, 1000, 800}, {0, 0, 1000, 800}},
                                           CopyCase{{20, 15, 10, 5}, {10, 5, 0, -5}},
                                           CopyCase{{50, 0, 60, 10}, {0, 0, 10, 10}}));

// Four target pixels for two source pixels each way make every source pixel a 2 by 2 block: the
// red one at (1, 0) lands on columns 3 and 4 of rows 1 and 2. The two white source pixels are
// copied as well but do not show on white.
TEST(RasterCopyTest, CopyOfADifferentSizeStretchesPixelByPixel) {
    RasterCanvas source(2, 2, clWhite, nullptr);
    source.Image().At(1, 0) = PixelOf(clRed);
    source.Image().At(0, 1) = PixelOf(clBlue);
    RasterCanvas canvas(6, 5, clWhite, nullptr);
    canvas.CopyRect(Rect{1, 1, 5, 5}, source, Rect{0, 0, 2, 2});
    EXPECT_EQ(Art(canvas.Image(), {{clRed, 'o'}, {clBlue, 'b'}}), Rows({
                                                                      "......",
                                                                      "...oo.",
                                                                      "...oo.",
                                                                      ".bb...",
                                                                      ".bb...",
                                                                  }));
}

// Both checks are needed: a copy that painted white on white would leave no trace in the pixels
// but would still report a changed part.
TEST(RasterCopyTest, CopyFromAnotherKindOfCanvasDoesNothing) {
    NullCanvas blank;
    RasterCanvas canvas(6, 5, clWhite, nullptr);
    canvas.CopyRect(Rect{0, 0, 6, 5}, blank, Rect{0, 0, 6, 5});
    EXPECT_TRUE(canvas.TakeDirty().empty());
    EXPECT_TRUE(Painted(canvas.Image()).empty());
}

// ---- Pictures.

class RasterPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Blue with a green key pixel at the bottom left and one more green pixel inside.
        Raster image(4, 4, PixelOf(clBlue));
        image.At(0, 3) = PixelOf(clLime);
        image.At(2, 1) = PixelOf(clLime);
        // The unkeyed picture is stored first, because KeyBottomLeft changes the image in place.
        // Wall thus keeps its two green pixels and Star has them transparent.
        pictures_[static_cast<size_t>(Picture::Wall)] = image;
        KeyBottomLeft(image);
        pictures_[static_cast<size_t>(Picture::Star)] = image;
    }
    // Built afresh for each test. Door's entry is not filled by SetUp, so it serves as a picture
    // without pixels.
    PictureRasters pictures_;
};

TEST_F(RasterPictureTest, KeyingClearsEveryPixelOfTheBottomLeftColourAndNoOther) {
    const Raster& star = pictures_[static_cast<size_t>(Picture::Star)];
    EXPECT_TRUE(IsTransparent(star.At(0, 3)));
    EXPECT_TRUE(IsTransparent(star.At(2, 1)));
    EXPECT_EQ(star.At(1, 1), PixelOf(clBlue));
    EXPECT_TRUE(IsKeyed(star));
    EXPECT_FALSE(IsKeyed(pictures_[static_cast<size_t>(Picture::Wall)]));
    // An empty picture has no transparent pixel and so does not count as keyed.
    EXPECT_FALSE(IsKeyed(pictures_[static_cast<size_t>(Picture::Door)]));
}

TEST_F(RasterPictureTest, KeyedPictureLeavesItsKeyColourOut) {
    RasterCanvas canvas(8, 6, clWhite, &pictures_);
    canvas.Draw(3, 1, Picture::Star);
    // The second star overlaps the first and is cut at the top and right. Its key pixel falls on
    // (6, 2), where the blue of the first star must stay, so a key pixel leaves what is below it
    // rather than painting white.
    canvas.Draw(6, -1, Picture::Star);
    EXPECT_EQ(Art(canvas.Image(), {{clBlue, 'b'}, {clLime, 'g'}}), Rows({
                                                                       "......bb",
                                                                       "...bbbbb",
                                                                       "...bb.bb",
                                                                       "...bbbb.",
                                                                       "....bbb.",
                                                                       "........",
                                                                   }));
}

TEST_F(RasterPictureTest, OpaquePictureDrawsEveryPixelCutAtEachEdge) {
    RasterCanvas canvas(8, 6, clWhite, &pictures_);
    // Two columns and one row are cut off, so the picture's green pixel at (2, 1) lands on (0, 0).
    // The next draw loses its last row, and with it the green corner, below the canvas.
    canvas.Draw(-2, -1, Picture::Wall);
    canvas.Draw(6, 3, Picture::Wall);
    // Drawing the empty picture must leave the canvas as it is.
    canvas.Draw(3, 1, Picture::Door);
    EXPECT_EQ(Art(canvas.Image(), {{clBlue, 'b'}, {clLime, 'g'}}), Rows({
                                                                       "gb......",
                                                                       "bb......",
                                                                       "bb......",
                                                                       "......bb",
                                                                       "......bb",
                                                                       "......bb",
                                                                   }));
}

// Wide pictures go through the long-row copy and mask, whose four-pixel steps must reach the
// row's last pixels too.
TEST(RasterPictureRowsTest, WidePicturesCopyAndMaskEveryPixelOfTheirRows) {
    PictureRasters pictures;
    // Seventeen steps of four pixels cover 68 of the 71 columns, so the last three must be handled
    // separately.
    Raster wide(71, 3);
    for (int x = 0; x < 71; ++x) {
        for (int y = 0; y < 3; ++y) wide.At(x, y) = PixelOf(RGB(x, y, 9));
    }
    // The opaque copy is stored before the holes are made. A pixel of 0 is transparent, so the
    // second picture needs no keying.
    pictures[0] = wide;
    // The holes lie in the first column, in the last one, which is among the leftover three, and
    // within a row.
    wide.At(0, 2) = 0;
    wide.At(70, 0) = 0;
    wide.At(5, 1) = 0;
    pictures[1] = wide;
    RasterCanvas canvas(75, 8, clWhite, &pictures);
    // The two draws use rows 0 to 2 and 4 to 6, so neither covers the other. Their columns start
    // at 1 and 2, which a copy that ignored the target column would get wrong.
    canvas.Draw(1, 0, static_cast<Picture>(0));
    canvas.Draw(2, 4, static_cast<Picture>(1));
    for (int x = 0; x < 71; ++x) {
        for (int y = 0; y < 3; ++y) {
            EXPECT_EQ(canvas.Image().At(x + 1, y), PixelOf(RGB(x, y, 9)));
            const bool clear = (x == 0 && y == 2) || (x == 70 && y == 0) || (x == 5 && y == 1);
            EXPECT_EQ(canvas.Image().At(x + 2, y + 4), clear ? kWhite : PixelOf(RGB(x, y, 9)));
        }
    }
}

// ---- Changed parts and memory.

TEST(RasterDirtyTest, FarApartChangesStayApartAndEachIsCutToTheCanvas) {
    RasterCanvas canvas(400, 300, clWhite, nullptr);
    RasterCanvas source(400, 300, clRed, nullptr);
    canvas.CopyRect(Rect{0, 0, 40, 40}, source, Rect{0, 0, 40, 40});
    canvas.CopyRect(Rect{360, 260, 400, 300}, source, Rect{360, 260, 400, 300});
    // This part lies wholly inside the first one and so adds no entry of its own.
    canvas.CopyRect(Rect{5, 5, 20, 20}, source, Rect{5, 5, 20, 20});
    // The target sticks out at the top and right, and is reported only as far as the canvas goes:
    // (390, 0, 400, 10).
    canvas.CopyRect(Rect{390, -10, 500, 10}, source, Rect{0, 0, 110, 20});
    EXPECT_EQ(canvas.TakeDirty(),
              (std::vector<Rect>{{0, 0, 40, 40}, {360, 260, 400, 300}, {390, 0, 400, 10}}));
    // Taking the list also empties it, so a change is reported once.
    EXPECT_TRUE(canvas.TakeDirty().empty());
}

TEST(RasterDirtyTest, AChangeBeyondTheMostKeptMergesThemIntoTheirBoundingBox) {
    RasterCanvas canvas(400, 300, clWhite, nullptr);
    canvas.SetPenWidth(2);
    for (int i = 0; i < 9; ++i) {
        canvas.MoveTo(10 + 30 * i, 100);
        canvas.LineTo(10 + 30 * i, 120);
    }
    // Each line of width 2 covers columns x..x+1, and one row more at each end.
    const std::vector<Rect> dirty = canvas.TakeDirty();
    // The first eight lines are kept as eight parts. The ninth finds the list full, so those eight
    // become one box from column 10 to 222, and the ninth follows on its own at columns 250 and
    // 251.
    ASSERT_EQ(dirty.size(), 2u);
    EXPECT_EQ(dirty[0], (Rect{10, 100, 10 + 30 * 7 + 2, 122}));
    EXPECT_EQ(dirty[1], (Rect{10 + 30 * 8, 100, 10 + 30 * 8 + 2, 122}));
}

// A pixel outside the reported parts would not be refreshed by whoever relies on them. Parts
// larger than what was drawn are accepted here. The thin line, the wide line and the ellipse are
// each drawn once, the second line going on from where the first ended.
TEST(RasterDirtyTest, EverythingDrawnLiesInsideTheChangedParts) {
    RasterCanvas canvas(60, 50, clWhite, nullptr);
    canvas.MoveTo(3, 4);
    canvas.LineTo(59, 30);
    canvas.SetPenWidth(3);
    canvas.LineTo(20, 45);
    canvas.SetBrushClear();
    canvas.Ellipse(30, 2, 55, 20);
    const std::vector<Rect> dirty = canvas.TakeDirty();
    for (const auto& [x, y] : Painted(canvas.Image())) {
        // The lambda copies x and y into captures of its own, because C++17 does not let it
        // capture structured bindings by name alone.
        EXPECT_TRUE(std::any_of(dirty.begin(), dirty.end(),
                                [x = x, y = y](const Rect& r) {
                                    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                                }))
            << x << "," << y;
    }
}

TEST(RasterDirtyTest, TheImageIsOfTheCanvasSizeAndFilledWhenFirstUsed) {
    RasterCanvas canvas(5, 3, clRed, nullptr);
    const Raster& image = canvas.Image();
    EXPECT_EQ(image, Raster(5, 3, PixelOf(clRed)));
    // Drawing does not move the pixels: a window shows them where they are.
    const Pixel* pixels = image.pixels.data();
    // A frame round the whole canvas changes pixels in place. If drawing swapped or resized the
    // buffer, the pointer taken before would no longer match.
    canvas.Rectangle(0, 0, 5, 3);
    EXPECT_EQ(canvas.Image().pixels.data(), pixels);
    // A canvas without width must accept drawing and stay empty, even though its height is not
    // zero.
    RasterCanvas empty(0, 7, clRed, nullptr);
    empty.Rectangle(0, 0, 5, 5);
    empty.MoveTo(-3, -3);
    empty.LineTo(9, 9);
    EXPECT_TRUE(empty.Image().Empty());
}

// The first rectangle already turns the canvas red. The calls after it must finish in reasonable
// time with coordinates whose differences overflow an int, and must not paint anything but red.
TEST(RasterDirtyTest, ShapesAndLinesFarBeyondTheEdgesAreCutOff) {
    RasterCanvas canvas(40, 30, clWhite, nullptr);
    canvas.SetBrushSolid(clRed);
    canvas.SetPenColor(clRed);
    canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    canvas.Ellipse(-100, -100, 100000, 100000);
    canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    canvas.SetPenWidth(8);
    canvas.MoveTo(-1000000, 15);
    canvas.LineTo(1000000, 15);
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MAX, INT_MAX);
    EXPECT_EQ(canvas.Image().width, 40);
    // Red is given as the background here, so the set holds the pixels that are not red, and an
    // empty set means full cover.
    EXPECT_EQ(Painted(canvas.Image(), PixelOf(clRed)), Pixels{});
}

// ---- Ellipses.

// The pen widths the game draws ellipses and lines with, and a few more.
constexpr int kPenWidths[] = {1, 2, 3, 4, 8, 10};

// The size of the box, not its corners: the fixture places it inside a margin.
struct EllipseCase {
    int width, height, pen;
};

void PrintTo(const EllipseCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " pen " << c.pen;
}

std::vector<EllipseCase> EllipseCases() {
    std::vector<EllipseCase> cases;
    // The boxes mix odd and even sizes, flat and tall shapes, and one of 8 by 8 that the pen of 10
    // more than fills. With six pens each this makes 42 cases.
    const int boxes[][2] = {{50, 50}, {51, 51}, {21, 13}, {40, 30}, {33, 60}, {120, 25}, {8, 8}};
    for (const auto& box : boxes) {
        for (int pen : kPenWidths) cases.push_back({box[0], box[1], pen});
    }
    return cases;
}

// One ellipse drawn in the middle of a canvas with a margin round its box.
class EllipseTest : public ::testing::TestWithParam<EllipseCase> {
  protected:
    // The margin gives paint outside the box a place to show, and keeps (0, 0) free as the start
    // for ReachedFromCorner.
    static constexpr int kMargin = 3;
    static constexpr int kLeft = kMargin, kTop = kMargin;

    // Draws the same ellipse with or without the brush, so that a test can compare the two
    // pictures. The picture is returned as a copy, since the canvas ends with the function.
    Raster Drawn(bool solid) const {
        const EllipseCase c = GetParam();
        RasterCanvas canvas(c.width + 2 * kMargin, c.height + 2 * kMargin, clWhite, nullptr);
        canvas.SetPenWidth(c.pen);
        canvas.SetPenColor(clBlue);
        if (solid) {
            canvas.SetBrushSolid(clRed);
        } else {
            canvas.SetBrushClear();
        }
        // The corners the other way round draw the same.
        canvas.Ellipse(kLeft + c.width, kTop + c.height, kLeft, kTop);
        return canvas.Image();
    }
    // Exclusive, as in a Rect: the last column of the box is Right() - 1.
    int Right() const { return kLeft + GetParam().width; }
    int Bottom() const { return kTop + GetParam().height; }
};

TEST_P(EllipseTest, OutlineStaysInsideItsBoxAndTouchesEachSide) {
    const Pixels outline = Painted(Drawn(false));
    EXPECT_EQ(Bounded(outline, kLeft, kTop, Right(), Bottom()), outline);
    // The starting values lie beyond any pixel, so an ellipse that painted nothing fails the four
    // checks instead of passing them.
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const auto& [x, y] : outline) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_EQ(minX, kLeft);
    EXPECT_EQ(maxX, Right() - 1);
    EXPECT_EQ(minY, kTop);
    EXPECT_EQ(maxY, Bottom() - 1);
}

TEST_P(EllipseTest, OutlineIsSymmetricInXAndY) {
    const Pixels outline = Painted(Drawn(false));
    for (const auto& [x, y] : outline) {
        // The first and last column of the box add up to kLeft + Right() - 1, and so do any two
        // mirrored ones. With a width of 8 the sum is 13, which pairs column 3 with 10 and column
        // 6 with 7.
        EXPECT_TRUE(outline.count({kLeft + Right() - 1 - x, y})) << x << "," << y;
        EXPECT_TRUE(outline.count({x, kTop + Bottom() - 1 - y})) << x << "," << y;
    }
}

// The outline is one 8-connected ring: no 4-connected walk leads from outside the box to its
// centre without crossing it.
TEST_P(EllipseTest, OutlineIsOneClosedEightConnectedRing) {
    const Raster image = Drawn(false);
    const Pixels outline = Painted(image);
    EXPECT_EQ(Groups8(outline), 1);
    const Pixels outside = ReachedFromCorner(outline, image.width, image.height);
    const int cx = (kLeft + Right() - 1) / 2, cy = (kTop + Bottom() - 1) / 2;
    // The walk does not enter the outline itself, so the check also holds where a wide pen covers
    // the centre.
    EXPECT_FALSE(outside.count({cx, cy}));
}

// Across the middle the outline is as thick as the pen, or fills the box's middle row or
// column where the pen is wider than half the box either way.
TEST_P(EllipseTest, OutlineIsThePensWidthThickAlongTheAxes) {
    const EllipseCase c = GetParam();
    const Pixels outline = Painted(Drawn(false));
    const int midY = (kTop + Bottom() - 1) / 2, midX = (kLeft + Right() - 1) / 2;
    // The half is rounded up so that an odd box includes its middle line. A box 13 high with a pen
    // of 10 gives 7 rows, down to the middle one. Only the left and top sides are measured, as the
    // symmetry test covers the others.
    const int across = std::min(c.pen, (c.width + 1) / 2);
    const int down = std::min(c.pen, (c.height + 1) / 2);
    for (int i = 0; i < across; ++i) {
        EXPECT_TRUE(outline.count({kLeft + i, midY})) << "column " << kLeft + i;
    }
    // Only an outline that leaves a gap in both directions has an unpainted pixel right after its
    // thickness. With a box of 21 by 13, a pen of 4 does, while a pen of 8 does not.
    const bool hollow = 2 * c.pen < std::min(c.width, c.height);
    if (hollow) {
        EXPECT_FALSE(outline.count({kLeft + c.pen, midY}));
    }
    for (int i = 0; i < down; ++i) {
        EXPECT_TRUE(outline.count({midX, kTop + i})) << "row " << kTop + i;
    }
    if (hollow) {
        EXPECT_FALSE(outline.count({midX, kTop + c.pen}));
    }
}

// The brush fills everything inside the outline, which stays as it was.
TEST_P(EllipseTest, FilledEllipseHasItsOutlineAndNoHole) {
    const Raster outline = Drawn(false);
    const Raster filled = Drawn(true);
    // The brush must neither paint over the outline nor add to it, so the blue pixels are the same
    // with and without it.
    EXPECT_EQ(PaintedIn(filled, clBlue), PaintedIn(outline, clBlue));
    // Whatever the walk round the bare outline does not reach is outline or inside. Those pixels
    // must be coloured in the filled picture, and the reached ones must still be white.
    const Pixels outside = ReachedFromCorner(Painted(outline), outline.width, outline.height);
    for (int y = 0; y < filled.height; ++y) {
        for (int x = 0; x < filled.width; ++x) {
            if (outside.count({x, y})) {
                EXPECT_EQ(filled.At(x, y), kWhite) << x << "," << y;
            } else {
                EXPECT_NE(filled.At(x, y), kWhite) << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, EllipseTest, ::testing::ValuesIn(EllipseCases()));

// The three ellipses stand side by side and share one canvas. The red brush set for the second
// stays in force for the third, where only the pen width is changed back to 1.
TEST(RasterEllipseTest, SmallEllipsesAsDrawn) {
    RasterCanvas canvas(32, 12, clWhite, nullptr);
    canvas.SetBrushClear();
    canvas.Ellipse(0, 0, 9, 7);
    canvas.SetPenWidth(3);
    canvas.SetBrushSolid(clRed);
    canvas.Ellipse(10, 0, 22, 12);
    canvas.SetPenWidth(1);
    canvas.Ellipse(24, 0, 32, 4);
    EXPECT_EQ(Art(canvas.Image(), {{clBlack, '#'}, {clRed, 'o'}}),
              Rows({
                  "..#####.......####.......######.",
                  ".#.....#....########....#oooooo#",
                  "#.......#..##########...#oooooo#",
                  "#.......#..###oooo###....######.",
                  "#.......#.###oooooo###..........",
                  ".#.....#..###oooooo###..........",
                  "..#####...###oooooo###..........",
                  "..........###oooooo###..........",
                  "...........###oooo###...........",
                  "...........##########...........",
                  "............########............",
                  "..............####..............",
              }));
}

// ---- Wide lines.

struct WideCase {
    int pen;
    LineCase line;
};

void PrintTo(const WideCase& c, std::ostream* os) {
    *os << "pen " << c.pen << " ";
    PrintTo(c.line, os);
}

std::vector<WideCase> WideCases() {
    const LineCase lines[] = {{10, 20, 50, 20}, {50, 20, 10, 20}, {30, 5, 30, 35},
                              {12, 8, 48, 32},  {48, 8, 12, 32},  {8, 14, 52, 26},
                              {25, 4, 35, 36},  {30, 20, 30, 20}};
    std::vector<WideCase> cases;
    for (int pen : kPenWidths) {
        // A pen of width 1 is left out because it follows the stepping rule, which omits the last
        // point, and not the distance rule tested here.
        if (pen == 1) continue;
        // The last line has no length. Unlike a thin one it must paint: a round dot as wide as the
        // pen.
        for (const LineCase& line : lines) cases.push_back({pen, line});
    }
    return cases;
}

class WideLineTest : public ::testing::TestWithParam<WideCase> {
  protected:
    // The lines stay on the canvas, but the widest pen reaches past its edge at some ends, which
    // the tests below have to allow for.
    static constexpr int kWidth = 60, kHeight = 40;

    Pixels Drawn(const LineCase& line) const {
        RasterCanvas canvas(kWidth, kHeight, clWhite, nullptr);
        canvas.SetPenWidth(GetParam().pen);
        canvas.MoveTo(line.x1, line.y1);
        canvas.LineTo(line.x2, line.y2);
        return Painted(canvas.Image());
    }

    // The squared distance, in quarter pixels, of a pixel's centre from the pen's path: an
    // even pen runs along the bottom-right corners of the end pixels.
    double Distance2(int x, int y) const {
        // The shift centres an even pen between two pixels. A pen of 2 at column 10 runs at 10.5
        // and covers columns 10 and 11, while a pen of 3 runs at 10 and covers 9 to 11.
        const double shift = GetParam().pen % 2 == 0 ? 0.5 : 0;
        const LineCase l = GetParam().line;
        const double ax = l.x1 + shift, ay = l.y1 + shift, bx = l.x2 + shift, by = l.y2 + shift;
        const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
        // t is the place along the line nearest to the pixel, 0 at the start and 1 at the end. A
        // line without length would divide by zero, so its start is used.
        double t = length2 == 0 ? 0 : ((x - ax) * dx + (y - ay) * dy) / length2;
        // Beyond either end the distance is measured to the end point, which is what makes the
        // expected ends round.
        t = std::clamp(t, 0.0, 1.0);
        const double px = ax + t * dx - x, py = ay + t * dy - y;
        return px * px + py * py;
    }
};

TEST_P(WideLineTest, PaintsThePixelsWithinHalfThePenOfTheLineAndNoOthers) {
    // Squares are compared, so no root is needed. For a pen of 3 the limit is 2.25: on a level
    // line's round end, a pixel one across and one down has 2 and is painted, and one two pixels
    // away has 4 and is not.
    const double half = GetParam().pen / 2.0;
    const Pixels painted = Drawn(GetParam().line);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double d2 = Distance2(x, y);
            // A hair's breadth either way of the edge is left to the rounding.
            if (d2 <= half * half - 1e-9) {
                EXPECT_TRUE(painted.count({x, y})) << x << "," << y;
            } else if (d2 > half * half + 1e-9) {
                EXPECT_FALSE(painted.count({x, y})) << x << "," << y;
            }
        }
    }
}

TEST_P(WideLineTest, PaintsTheSameEitherWayAndIsSymmetricAboutItsMiddle) {
    const LineCase l = GetParam().line;
    const Pixels painted = Drawn(l);
    EXPECT_EQ(Drawn(LineCase{l.x2, l.y2, l.x1, l.y1}), painted);
    // An even pen's middle is half a pixel further right and down.
    const int shift = GetParam().pen % 2 == 0 ? 1 : 0;
    for (const auto& [x, y] : painted) {
        // Turns the pixel by half a circle about the line's middle. For a pen of 2 from (10, 20)
        // to (50, 20) the sums are 61 and 41, so row 20 pairs with row 21.
        const Point mirror{l.x1 + l.x2 + shift - x, l.y1 + l.y2 + shift - y};
        // A mirrored pixel off the canvas was cut away and cannot be checked. A pen of 10 from
        // (25, 4) to (35, 36) paints (25, 0), whose partner (36, 41) lies below the last row.
        if (mirror.first < 0 || mirror.second < 0 || mirror.first >= kWidth ||
            mirror.second >= kHeight) {
            continue;
        }
        EXPECT_TRUE(painted.count(mirror)) << x << "," << y;
    }
}

TEST_P(WideLineTest, IsThePensWidthThickAcrossALevelOrUprightLine) {
    const int pen = GetParam().pen;
    const LineCase l = GetParam().line;
    const Pixels painted = Drawn(l);
    // The count is taken through the middle, away from the round ends, where the line would be
    // thinner.
    const int midX = (l.x1 + l.x2) / 2, midY = (l.y1 + l.y2) / 2;
    int down = 0, across = 0;
    for (int y = 0; y < kHeight; ++y) down += static_cast<int>(painted.count({midX, y}));
    for (int x = 0; x < kWidth; ++x) across += static_cast<int>(painted.count({x, midY}));
    // Sloped lines are thicker than the pen when cut along a row or column, so they and the dot
    // are only checked for being in one piece. A level line with a pen of 8 at row 20 covers rows
    // 17 to 24.
    if (l.y1 == l.y2 && l.x1 != l.x2) {
        EXPECT_EQ(down, pen);
    }
    if (l.x1 == l.x2 && l.y1 != l.y2) {
        EXPECT_EQ(across, pen);
    }
    EXPECT_EQ(Groups8(painted), 1);
}

INSTANTIATE_TEST_SUITE_P(Pens, WideLineTest, ::testing::ValuesIn(WideCases()));

// The widths show both pen rules: 3 is centred on its pixels, so the black end at (1, 1) reaches
// (0, 0), and 4 lies one pixel further right and down, so the red line at row 3 covers rows 2 to
// 5. The last line goes on from (20, 3) and overlaps the one before at the bend.
TEST(RasterWideLineTest, SmallLinesAsDrawn) {
    RasterCanvas canvas(24, 9, clWhite, nullptr);
    canvas.SetPenWidth(3);
    canvas.MoveTo(1, 1);
    canvas.LineTo(7, 7);
    canvas.SetPenWidth(4);
    canvas.SetPenColor(clRed);
    canvas.MoveTo(11, 3);
    canvas.LineTo(20, 3);
    canvas.LineTo(20, 6);
    EXPECT_EQ(Art(canvas.Image(), {{clBlack, '#'}, {clRed, 'o'}}), Rows({
                                                                       "###.....................",
                                                                       "####....................",
                                                                       "#####......ooooooooooo..",
                                                                       ".#####....ooooooooooooo.",
                                                                       "..#####...ooooooooooooo.",
                                                                       "...#####...oooooooooooo.",
                                                                       "....#####..........oooo.",
                                                                       ".....####..........oooo.",
                                                                       "......###...........oo..",
                                                                   }));
}

// The backdrop's gradient relies on lines of width 8 at y = 8, 16, ... leaving no gap.
TEST(RasterWideLineTest, LinesEightWideAndEightApartFillEveryRowBetweenThem) {
    RasterCanvas canvas(100, 90, clWhite, nullptr);
    canvas.SetPenWidth(8);
    for (int i = 1; i <= 11; ++i) {
        // Each line has its own shade, so a row painted by the wrong neighbour is noticed as well
        // as a gap.
        canvas.SetPenColor(RGB(i, 0, 0));
        canvas.MoveTo(0, 8 * i);
        canvas.LineTo(100, 8 * i);
    }
    for (int i = 1; i <= 11; ++i) {
        for (int y = 8 * i - 3; y <= std::min(8 * i + 4, 89); ++y) {
            EXPECT_EQ(canvas.Image().At(50, y), PixelOf(RGB(i, 0, 0))) << "row " << y;
        }
    }
}

// A line too long to work out in place is cut first; what is left on the canvas is the same.
TEST(RasterWideLineTest, FarEndsPaintTheSameAsNearOnes) {
    // One odd and one even width, since the two are placed differently relative to the line.
    for (int pen : {3, 8}) {
        RasterCanvas near(60, 40, clWhite, nullptr), far(60, 40, clWhite, nullptr);
        for (RasterCanvas* canvas : {&near, &far}) canvas->SetPenWidth(pen);
        // Even the near ends lie well outside the canvas, so neither picture shows a round end,
        // and the two can be compared whole.
        near.MoveTo(-100, 12);
        near.LineTo(200, 12);
        far.MoveTo(-300000000, 12);
        far.LineTo(300000000, 12);
        EXPECT_EQ(near.Image(), far.Image()) << pen;
    }
}

}  // namespace
