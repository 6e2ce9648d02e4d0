// image_canvas.h: the window's canvas, drawn on a raster and shown as a QImage over its pixels.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include "platform/canvas.h"
#include "platform/raster/raster_canvas.h"

class PictureSet;

// A raster canvas that Qt can show: its image is a view of the raster's own pixels, so what is
// drawn is on screen at the next paint without a copy. It remembers what it has drawn since the
// last TakeDirty; the raster is made at first use, so a canvas never drawn on costs no memory.
class ImageCanvas : public Canvas {
  public:
    // Makes a canvas of the given size filled with one colour; pictures come from `pictures`.
    ImageCanvas(int width, int height, Color fill, const PictureSet* pictures);

    // The canvas operations; a thin pen leaves out a line's last point, as on the desktop.
    void SetPenWidth(int width) override { raster_.SetPenWidth(width); }
    void SetPenColor(Color color) override { raster_.SetPenColor(color); }
    void SetBrushClear() override { raster_.SetBrushClear(); }
    void SetBrushSolid(Color color) override { raster_.SetBrushSolid(color); }
    void MoveTo(int x, int y) override { raster_.MoveTo(x, y); }
    void LineTo(int x, int y) override { raster_.LineTo(x, y); }
    void Ellipse(int x1, int y1, int x2, int y2) override { raster_.Ellipse(x1, y1, x2, y2); }
    void Rectangle(int x1, int y1, int x2, int y2) override { raster_.Rectangle(x1, y1, x2, y2); }
    void Draw(int x, int y, Picture picture) override { raster_.Draw(x, y, picture); }
    void CopyRect(const Rect& dest, Canvas& source, const Rect& src) override;

    // Returns the image that shows what was drawn: RGBX8888 over the raster's own pixels.
    const QImage& Image() const;
    // Returns the raster under that image, as every front end draws it.
    const Raster& Pixels() const { return raster_.Image(); }
    // Returns the part of the image changed since the last call, and starts afresh.
    QRect TakeDirty();
    // Returns the changed part as a few rectangles, so that far-apart cells stay apart.
    QRegion TakeDirtyRegion();
    // Returns the pen's width.
    int PenWidth() const { return raster_.PenWidth(); }

  private:
    // Mutable: the raster is made when the image is first asked for.
    mutable RasterCanvas raster_;
    mutable QImage image_;
};

// Returns the Qt colour of a game colour.
QColor ToQColor(Color color);
