// image_canvas_test.cpp: the exact pixels that the image canvas paints.
#include "platform/qt/image_canvas.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <set>
#include <utility>

#include "platform/picture_set.h"
#include "tests/support/qt_test_app.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Fully opaque white in Qt's alpha, red, green, blue order, as QImage::pixel returns it.
constexpr QRgb kWhite = 0xffffffff;

// Collects the pixels that are no longer the background.
Pixels Painted(const QImage& image, QRgb background = kWhite) {
    Pixels painted;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only the final colour is compared, so a pixel painted in the background's own colour
            // is not found. Tests that use this must draw in another colour.
            if (image.pixel(x, y) != background) painted.insert({x, y});
        }
    }
    return painted;
}

// The one-pixel outline of the box that covers columns l..r and rows t..b.
Pixels Outline(int l, int t, int r, int b) {
    Pixels outline;
    // The corners are inserted twice but the set keeps them once: Outline(2, 3, 7, 6) holds 6 + 6
    // + 4 + 4 - 4 = 16 pixels.
    for (int x = l; x <= r; ++x) outline.insert({x, t}), outline.insert({x, b});
    for (int y = t; y <= b; ++y) outline.insert({l, y}), outline.insert({r, y});
    return outline;
}

// The shared canvas has no picture set, so tests that draw pictures build their own canvas.
class ImageCanvasTest : public ::testing::Test {
  protected:
    void SetUp() override { TestApp(); }
    ImageCanvas canvas_{40, 30, clWhite, nullptr};
};

struct LineCase {
    int x1, y1, x2, y2;
};

class ThinLineTest : public ::testing::TestWithParam<LineCase> {};

// Leaving out the last point lets joined lines meet without painting the joint twice. For (30, 20)
// to (2, 2) the longer axis spans 28, so 28 pixels are expected; for (5, 5) to (6, 6) just the
// first point.
TEST_P(ThinLineTest, PaintsFromTheFirstPointUpToButNotIncludingTheLast) {
    const LineCase c = GetParam();
    ImageCanvas canvas(40, 30, clWhite, nullptr);
    canvas.MoveTo(c.x1, c.y1);
    canvas.LineTo(c.x2, c.y2);
    const Pixels painted = Painted(canvas.Image());
    // One pixel per step along the longer axis, all inside the segment's box.
    const size_t steps =
        static_cast<size_t>(std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)));
    EXPECT_EQ(painted.size(), steps);
    EXPECT_TRUE(painted.count({c.x1, c.y1}));
    EXPECT_FALSE(painted.count({c.x2, c.y2}));
    for (const auto& [x, y] : painted) {
        EXPECT_GE(x, std::min(c.x1, c.x2));
        EXPECT_LE(x, std::max(c.x1, c.x2));
        EXPECT_GE(y, std::min(c.y1, c.y2));
        EXPECT_LE(y, std::max(c.y1, c.y2));
    }
}

// Horizontal and vertical lines run both ways, because the end left out must follow the drawing
// direction and not the smaller coordinate.
INSTANTIATE_TEST_SUITE_P(Directions, ThinLineTest,
                         ::testing::Values(LineCase{1, 1, 9, 1}, LineCase{9, 1, 1, 1},
                                           LineCase{10, 25, 10, 3}, LineCase{10, 3, 10, 25},
                                           LineCase{1, 3, 9, 6}, LineCase{30, 20, 2, 2},
                                           LineCase{5, 5, 6, 6}));

// The first line paints columns 2 to 5 and stops short of the corner (6, 2). The second starts
// there and paints it, then leaves out its own end at (6, 5).
TEST_F(ImageCanvasTest, LineLeavesThePenAtItsEndForTheNextLine) {
    canvas_.MoveTo(2, 2);
    canvas_.LineTo(6, 2);
    canvas_.LineTo(6, 5);
    EXPECT_EQ(Painted(canvas_.Image()),
              (Pixels{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {6, 3}, {6, 4}}));
}

// The only point is also the end that is left out, so zero steps give zero pixels.
TEST_F(ImageCanvasTest, ZeroLengthThinLinePaintsNothing) {
    canvas_.MoveTo(4, 4);
    canvas_.LineTo(4, 4);
    EXPECT_TRUE(Painted(canvas_.Image()).empty());
}

TEST_F(ImageCanvasTest, ThinRectangleCoversFirstCornerUpToTheSecondExclusiveInEitherOrder) {
    // Without a clear brush the filled inside could count as painted, and the comparison with a
    // bare outline would fail.
    canvas_.SetBrushClear();
    canvas_.Rectangle(2, 3, 8, 7);
    EXPECT_EQ(Painted(canvas_.Image()), Outline(2, 3, 7, 6));

    ImageCanvas swapped(40, 30, clWhite, nullptr);
    swapped.SetBrushClear();
    swapped.Rectangle(8, 7, 2, 3);
    EXPECT_EQ(Painted(swapped.Image()), Outline(2, 3, 7, 6));
}

// The right and bottom edges are exclusive, so the pen's outline runs through columns 2 to 7 and
// rows 3 to 6, and (8, 7) stays white. Red and blue are used because swapped colour channels would
// turn one into the other.
TEST_F(ImageCanvasTest, SolidRectangleFillsItsInsideWithTheBrush) {
    canvas_.SetBrushSolid(clRed);
    canvas_.SetPenColor(clBlue);
    canvas_.Rectangle(2, 3, 8, 7);
    EXPECT_EQ(canvas_.Image().pixel(2, 3), qRgb(0, 0, 255));
    EXPECT_EQ(canvas_.Image().pixel(4, 5), qRgb(255, 0, 0));
    EXPECT_EQ(canvas_.Image().pixel(8, 7), kWhite);
}

// The corners are given in reverse. Once sorted, the box runs from 10 up to 30 and from 10 up to
// 24, both ends exclusive, so the outermost pixels are columns 10 and 29 and rows 10 and 23.
TEST_F(ImageCanvasTest, ThinEllipseStaysInsideItsBoxAndTouchesEachSide) {
    canvas_.SetBrushClear();
    canvas_.Ellipse(30, 24, 10, 10);
    const Pixels painted = Painted(canvas_.Image());
    // The starting values lie outside the 40 by 30 image on the wrong side, so an ellipse that
    // paints nothing fails the checks.
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (const auto& [x, y] : painted) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(maxX, 29);
    EXPECT_EQ(minY, 10);
    EXPECT_EQ(maxY, 23);
    // A clear brush leaves the inside as it was.
    EXPECT_EQ(canvas_.Image().pixel(20, 17), kWhite);
}

TEST_F(ImageCanvasTest, SolidEllipseFillsItsCentre) {
    canvas_.SetPenWidth(10);
    canvas_.SetPenColor(clYellow);
    canvas_.SetBrushSolid(clBtnFace);
    // The centre is 11 rows or more from the top and bottom of the box, beyond the reach of the
    // 10-wide pen, so the pixel read must come from the brush.
    canvas_.Ellipse(5, 5, 35, 28);
    EXPECT_EQ(canvas_.Image().pixel(20, 16), qRgb(240, 240, 240));
}

// Only the rectangle reaches (0, 0), so it must still be red at the end. The corner lies outside
// the huge ellipse's curve, the wide line stays around row 15, and the last line is some 1,500,000
// rows below the image by the time it gets to column 0.
TEST_F(ImageCanvasTest, ShapesAndLinesBeyondTheEdgesAreCutOff) {
    canvas_.SetBrushSolid(clRed);
    canvas_.Rectangle(-50, -50, 5000, 5000);
    canvas_.Ellipse(-100, -100, 100000, 100000);
    canvas_.SetPenWidth(8);
    canvas_.MoveTo(-1000000, 15);
    canvas_.LineTo(1000000, 15);
    canvas_.SetPenWidth(1);
    canvas_.MoveTo(-1000000, -3);
    canvas_.LineTo(1000000, 3000000);
    EXPECT_EQ(canvas_.Image().size(), QSize(40, 30));
    EXPECT_EQ(canvas_.Image().pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(ImageCanvasTest, WideLinesEightApartFillEveryRowBetweenThem) {
    // The backdrop's gradient relies on lines of width 8 at y = 8, 16, ... leaving no gap.
    ImageCanvas canvas(100, 90, clWhite, nullptr);
    canvas.SetPenWidth(8);
    for (int i = 1; i <= 11; ++i) {
        canvas.SetPenColor(RGB(i, 0, 0));
        canvas.MoveTo(0, 8 * i);
        canvas.LineTo(100, 8 * i);
    }
    // A line's own row must keep its colour after the next line is drawn, so a wide line may not
    // spread as far as its neighbour's centre 8 rows away.
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(canvas.Image().pixel(50, 8 * i), qRgb(i, 0, 0));
    for (int y = 12; y < 85; ++y) EXPECT_NE(canvas.Image().pixel(50, y), kWhite) << "row " << y;
}

TEST_F(ImageCanvasTest, CopyRectCopiesPixelForPixel) {
    ImageCanvas source(40, 30, clWhite, nullptr);
    for (int i = 0; i < 30; ++i) {
        // Each row gets its own colour, so a row copied to the wrong height shows. With i up to 29
        // the channels stay within 0 to 255.
        source.SetPenColor(RGB(i * 8, 255 - i * 8, i));
        source.MoveTo(0, i);
        source.LineTo(40, i);
    }
    canvas_.CopyRect(Rect{10, 5, 20, 15}, source, Rect{10, 5, 20, 15});
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Right and bottom are exclusive here too: columns 10 to 19 and rows 5 to 14 are
            // copied, and everything around them must stay white.
            const bool inside = x >= 10 && x < 20 && y >= 5 && y < 15;
            EXPECT_EQ(canvas_.Image().pixel(x, y), inside ? source.Image().pixel(x, y) : kWhite);
        }
    }
}

// The source has 20 rows and the target 30, so row 19 is the last one copied and row 20 keeps the
// background. The oversized rectangle must not stretch the source to fit.
TEST_F(ImageCanvasTest, CopyRectFromBeyondTheSourceCopiesOnlyWhatExists) {
    ImageCanvas source(40, 20, clRed, nullptr);
    canvas_.CopyRect(Rect{0, 0, 1000, 800}, source, Rect{0, 0, 1000, 800});
    EXPECT_EQ(canvas_.Image().pixel(39, 19), qRgb(255, 0, 0));
    EXPECT_EQ(canvas_.Image().pixel(39, 20), kWhite);
}

TEST_F(ImageCanvasTest, TakeDirtyCoversEverythingDrawnSinceTheLastTake) {
    canvas_.MoveTo(3, 4);
    canvas_.LineTo(9, 4);
    canvas_.SetBrushClear();
    canvas_.Rectangle(20, 20, 25, 28);
    const QRect dirty = canvas_.TakeDirty();
    // The rectangle may be larger than what was drawn but must not miss a painted pixel, or the
    // window would keep showing old content there. Taking it also resets it, so a second take is
    // empty.
    for (const auto& pixel : Painted(canvas_.Image())) {
        EXPECT_TRUE(dirty.contains(pixel.first, pixel.second));
    }
    EXPECT_TRUE(canvas_.TakeDirty().isEmpty());
}

// A handler that draws on two far-apart cells must not make the window repaint everything
// between them.
TEST_F(ImageCanvasTest, TakeDirtyRegionKeepsFarApartChangesApart) {
    ImageCanvas canvas(400, 300, clWhite, nullptr);
    ImageCanvas source(400, 300, clRed, nullptr);
    canvas.CopyRect(Rect{0, 0, 40, 40}, source, Rect{0, 0, 40, 40});
    canvas.CopyRect(Rect{360, 260, 400, 300}, source, Rect{360, 260, 400, 300});
    const QRegion dirty = canvas.TakeDirtyRegion();
    // Two squares of 1,600 pixels each are expected, where one bounding rectangle would take in
    // all 120,000. Rect holds edges, while QRegion takes a width and height.
    EXPECT_EQ(dirty, QRegion(0, 0, 40, 40) + QRegion(360, 260, 40, 40));
    EXPECT_TRUE(canvas.TakeDirtyRegion().isEmpty());
}

// Rows copied downwards within one image must be read before they are overwritten.
TEST_F(ImageCanvasTest, CopyRectWithinOneCanvasCopiesTheOriginalPixels) {
    for (int y = 0; y < 30; ++y) {
        canvas_.SetPenColor(RGB(y, 0, 0));
        canvas_.MoveTo(0, y);
        canvas_.LineTo(40, y);
    }
    // Row y receives the old row y - 5. Copying in place from the top down would overwrite row 5
    // with row 0 before row 10 reads it, giving row 10 red 0 instead of 5.
    canvas_.CopyRect(Rect{1, 5, 11, 25}, canvas_, Rect{0, 0, 10, 20});
    for (int y = 5; y < 25; ++y) {
        EXPECT_EQ(canvas_.Image().pixel(6, y), qRgb(y - 5, 0, 0)) << "row " << y;
    }
    // Now the copy goes upwards. Column 0 was outside the first copy's target, so it still holds
    // its original rows, and rows 3 to 12 land on 0 to 9.
    canvas_.CopyRect(Rect{0, 0, 10, 10}, canvas_, Rect{0, 3, 10, 13});
    EXPECT_EQ(canvas_.Image().pixel(0, 0), qRgb(3, 0, 0));
    EXPECT_EQ(canvas_.Image().pixel(0, 9), qRgb(12, 0, 0));
}

// The window paints straight from the canvas's pixels: the image taken once shows what is
// drawn later, without being asked for again.
TEST_F(ImageCanvasTest, ImageSharesThePixelsThatLaterDrawingChanges) {
    const QImage& image = canvas_.Image();
    const uchar* bits = image.constBits();
    EXPECT_EQ(image.format(), QImage::Format_RGBX8888);
    EXPECT_EQ(image.size(), QSize(40, 30));
    canvas_.SetBrushSolid(clRed);
    canvas_.Rectangle(0, 0, 40, 30);
    EXPECT_EQ(image.pixel(20, 15), qRgb(255, 0, 0));
    // An unchanged address shows that drawing neither reallocated the pixels nor detached a copy
    // from them.
    EXPECT_EQ(canvas_.Image().constBits(), bits);
}

class CanvasPictureTest : public ImageCanvasTest {
  protected:
    void SetUp() override {
        ImageCanvasTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        // Blue with a green key pixel at the bottom left and one more green pixel inside.
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 255));
        image.setPixel(0, 3, qRgb(0, 255, 0));
        image.setPixel(2, 1, qRgb(0, 255, 0));
        image.save(dir_.filePath("p.bmp"), "BMP");
    }
    QTemporaryDir dir_;
    PictureSet pictures_;
};

// The bottom left pixel sets the key colour, and each pixel of that colour is skipped. Drawn at
// (3, 3), the green pixels (0, 3) and (2, 1) fall on (3, 6) and (5, 4), where the red background
// remains. The dirty area is still the full 4 by 4 square.
TEST_F(CanvasPictureTest, TransparentPictureLeavesItsKeyColourOut) {
    pictures_.Load(Picture::Star, dir_.filePath("p.bmp").toStdString(), true);
    ImageCanvas canvas(10, 10, clRed, &pictures_);
    canvas.Draw(3, 3, Picture::Star);
    EXPECT_EQ(canvas.Image().pixel(3, 6), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.Image().pixel(5, 4), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.Image().pixel(4, 4), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.Image().pixel(7, 7), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.TakeDirty(), QRect(3, 3, 4, 4));
}

TEST_F(CanvasPictureTest, OpaquePictureDrawsEveryPixelAndAMissingOneNothing) {
    pictures_.Load(Picture::Wall, dir_.filePath("p.bmp").toStdString(), false);
    ImageCanvas canvas(10, 10, clRed, &pictures_);
    // One row up, picture row r lands on canvas row r - 1: the key pixel (0, 3) goes to (0, 2) and
    // (2, 1) goes to (2, 0). No picture was loaded for Door, so drawing it must leave the corner
    // red.
    canvas.Draw(0, -1, Picture::Wall);
    canvas.Draw(8, 8, Picture::Door);
    // The key pixel is drawn like any other, and the row above the edge is cut off.
    EXPECT_EQ(canvas.Image().pixel(0, 2), qRgb(0, 255, 0));
    EXPECT_EQ(canvas.Image().pixel(2, 0), qRgb(0, 255, 0));
    EXPECT_EQ(canvas.Image().pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.Image().pixel(9, 9), qRgb(255, 0, 0));
}

}  // namespace
