// image_canvas.cpp: lines, shapes, pictures and copies on a QImage, without antialiasing.
#include "platform/qt/image_canvas.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "platform/qt/picture_set.h"

namespace {

// Longer thin lines than this go to QPainter, which clips them before it steps along them.
constexpr int kLongestSteppedLine = 1 << 14;

QRect Normalised(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

QRect ToQRect(const Rect& r) { return Normalised(r.left, r.top, r.right, r.bottom); }

}  // namespace

QColor ToQColor(Color color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

ImageCanvas::ImageCanvas(int width, int height, Color fill, const PictureSet* pictures)
    : image_(width, height, QImage::Format_RGB32), pictures_(pictures) {
    image_.fill(ToQColor(fill));
}

void ImageCanvas::SetPenWidth(int width) { penWidth_ = std::max(width, 1); }

void ImageCanvas::SetPenColor(Color color) { penColor_ = color; }

void ImageCanvas::SetBrushClear() { brushClear_ = true; }

void ImageCanvas::SetBrushSolid(Color color) {
    brushClear_ = false;
    brushColor_ = color;
}

void ImageCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void ImageCanvas::LineTo(int x, int y) {
    const int half = penWidth_ / 2 + 1;
    MarkDirty(QRect(QPoint(std::min(penX_, x), std::min(penY_, y)),
                    QPoint(std::max(penX_, x), std::max(penY_, y)))
                  .adjusted(-half, -half, half, half));
    const bool longLine =
        std::abs(x - penX_) > kLongestSteppedLine || std::abs(y - penY_) > kLongestSteppedLine;
    if (penWidth_ == 1 && !longLine) {
        ThinLine(penX_, penY_, x, y);
    } else {
        // Wide lines get round ends, like a wide solid pen on the desktop.
        QPainter painter(&image_);
        SetupPainter(painter);
        QPen pen(ToQColor(penColor_), penWidth_, Qt::SolidLine,
                 penWidth_ == 1 ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawLine(penX_, penY_, x, y);
    }
    MoveTo(x, y);
}

void ImageCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) return;
    // A one-pixel outline covers the box's first column and row up to, not including, its last.
    const QRect box = Normalised(x1, y1, x2, y2);
    const QRect path(box.topLeft(), QSize(box.width() - 1, box.height() - 1));
    MarkDirty(box.adjusted(-penWidth_, -penWidth_, penWidth_, penWidth_));
    QPainter painter(&image_);
    SetupPainter(painter);
    painter.setPen(QPen(ToQColor(penColor_), penWidth_, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brushColor_)));
    painter.drawEllipse(path);
}

void ImageCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) return;
    const QRect box = Normalised(x1, y1, x2, y2);
    QPainter painter(&image_);
    SetupPainter(painter);
    if (!brushClear_) FillBand(painter, box.adjusted(1, 1, -1, -1), brushColor_);
    // Each side is a band of the pen's width centred on the box's outermost pixels.
    const int o = (penWidth_ - 1) / 2;
    const int w = penWidth_;
    const int left = box.left() - o, top = box.top() - o;
    const int right = box.right() - o, bottom = box.bottom() - o;
    const int spanX = right - left + w, spanY = bottom - top + w;
    FillBand(painter, QRect(left, top, spanX, w), penColor_);
    FillBand(painter, QRect(left, bottom, spanX, w), penColor_);
    FillBand(painter, QRect(left, top, w, spanY), penColor_);
    FillBand(painter, QRect(right, top, w, spanY), penColor_);
}

void ImageCanvas::Draw(int x, int y, Picture picture) {
    if (pictures_ == nullptr) return;
    const QImage& image = pictures_->Image(picture);
    if (image.isNull()) return;
    MarkDirty(QRect(QPoint(x, y), image.size()));
    QPainter painter(&image_);
    // Transparent pictures carry an alpha channel; the others are opaque throughout.
    painter.drawImage(QPoint(x, y), image);
}

void ImageCanvas::CopyRect(const Rect& dest, Canvas& source, const Rect& src) {
    auto* from = dynamic_cast<ImageCanvas*>(&source);
    if (from == nullptr) return;
    QRect to = ToQRect(dest);
    QRect take = ToQRect(src);
    if (to.isEmpty() || take.isEmpty()) return;
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (to.size() == take.size()) {
        // Only the part of the source that exists is copied; the rest of dest keeps its pixels.
        const QRect clipped = take & from->image_.rect();
        if (clipped.isEmpty()) return;
        to = QRect(to.topLeft() + (clipped.topLeft() - take.topLeft()), clipped.size());
        take = clipped;
    }
    MarkDirty(to);
    if (from == this) {
        painter.drawImage(to, image_.copy(take));
    } else {
        painter.drawImage(to, from->image_, take);
    }
}

QRect ImageCanvas::TakeDirty() {
    const QRect dirty = dirty_;
    dirty_ = QRect();
    return dirty;
}

void ImageCanvas::MarkDirty(const QRect& area) { dirty_ |= area & image_.rect(); }

// Steps from the first point towards the second and stops before it, as a thin pen does.
void ImageCanvas::ThinLine(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    while (x1 != x2 || y1 != y2) {
        PlotPixel(x1, y1);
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
}

void ImageCanvas::PlotPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] =
        qRgb(RedOf(penColor_), GreenOf(penColor_), BlueOf(penColor_));
}

void ImageCanvas::FillBand(QPainter& painter, const QRect& band, Color color) {
    if (band.isEmpty()) return;
    MarkDirty(band);
    painter.fillRect(band, ToQColor(color));
}

void ImageCanvas::SetupPainter(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}
