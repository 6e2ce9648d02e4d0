// raster_canvas.h: the canvas drawn on a raster pixel by pixel, without any toolkit.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/canvas.h"
#include "platform/raster/picture_rasters.h"
#include "platform/raster/raster.h"

// A canvas over its own opaque raster; it remembers what it has drawn since the last TakeDirty.
// The raster is made at the canvas's first use, so a canvas never drawn on costs no memory.
class RasterCanvas final : public Canvas {
  public:
    // The most changed rectangles kept apart; one more merges them all into their bounding box.
    static constexpr std::size_t kMostDirtyRects = 8;

    // Makes a canvas of the given size filled with one colour; pictures come from `pictures`,
    // which the caller keeps alive and may fill later, or from nowhere when it is null.
    RasterCanvas(int width, int height, Color fill, const PictureRasters* pictures);

    // The canvas operations; a thin pen leaves out a line's last point, as on the desktop.
    void SetPenWidth(int width) override;
    void SetPenColor(Color color) override;
    void SetBrushClear() override;
    void SetBrushSolid(Color color) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Draw(int x, int y, Picture picture) override;
    void CopyRect(const Rect& dest, Canvas& source, const Rect& src) override;

    // Returns the raster that holds what was drawn, making it if it is not there yet; its
    // pixels stay where they are from then on.
    Raster& Image();
    const Raster& Image() const;
    // Returns the canvas's size.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Returns the rectangles changed since the last call, at most kMostDirtyRects of them,
    // and starts afresh.
    std::vector<Rect> TakeDirty();
    // Returns the pen's width.
    int PenWidth() const { return penWidth_; }

  private:
    // Makes the raster, filled, if it is not there yet.
    void Realise() const;
    void MarkDirty(Rect area);
    // Fills the part of a box (right and bottom exclusive) that lies on the canvas.
    void FillBox(long long left, long long top, long long right, long long bottom, Pixel pixel);
    // Fills columns left..right-1 of row y, which the caller has clipped to the canvas.
    void FillSpan(int y, int left, int right, Pixel pixel);
    void ThinLine(int x1, int y1, int x2, int y2);
    void WideLine(int x1, int y1, int x2, int y2);
    void ScaledCopy(const Rect& to, const RasterCanvas& from, const Rect& take);

    mutable Raster raster_;
    int width_;
    int height_;
    Color fill_;
    const PictureRasters* pictures_;
    int penWidth_ = 1;
    Color penColor_ = clBlack;
    bool brushClear_ = false;
    Color brushColor_ = clWhite;
    int penX_ = 0;
    int penY_ = 0;
    // Kept apart up to kMostDirtyRects; more are merged into their bounding rectangle.
    std::vector<Rect> dirty_;
};
