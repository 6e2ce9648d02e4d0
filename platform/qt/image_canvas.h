// image_canvas.h: the canvas drawn with QPainter on a QImage, pixel for pixel.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <vector>

#include "platform/canvas.h"

class PictureSet;
class QPainter;

// A canvas over its own RGB32 image; it remembers what it has drawn since the last TakeDirty.
// The image is made at the canvas's first use, so a canvas never drawn on costs no memory.
class ImageCanvas : public Canvas {
  public:
    // Makes a canvas of the given size filled with one colour; pictures come from `pictures`.
    ImageCanvas(int width, int height, Color fill, const PictureSet* pictures);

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

    // Returns the image that holds what was drawn.
    const QImage& Image() const;
    // Returns the part of the image changed since the last call, and starts afresh.
    QRect TakeDirty();
    // Returns the changed part as a few rectangles, so that far-apart cells stay apart.
    QRegion TakeDirtyRegion();
    // Returns the pen's width.
    int PenWidth() const { return penWidth_; }

  private:
    // Makes the image, filled, if it is not there yet.
    void Realise() const;
    void MarkDirty(const QRect& area);
    bool BlitPicture(int x, int y, const QImage& picture);
    void ThinLine(int x1, int y1, int x2, int y2);
    void PlotPixel(int x, int y);
    void FillBand(QPainter& painter, const QRect& band, Color color);
    void SetupPainter(QPainter& painter) const;

    mutable QImage image_;
    QSize size_;
    Color fill_;
    const PictureSet* pictures_;
    int penWidth_ = 1;
    Color penColor_ = clBlack;
    bool brushClear_ = false;
    Color brushColor_ = clWhite;
    int penX_ = 0;
    int penY_ = 0;
    // Kept apart up to a handful; more are merged into their bounding rectangle.
    std::vector<QRect> dirty_;
};

// Returns the Qt colour of a game colour.
QColor ToQColor(Color color);
