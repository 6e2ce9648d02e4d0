// image_canvas.cpp: lines, shapes, pictures and copies on a QImage, without antialiasing.
#include "platform/qt/image_canvas.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/qt/picture_set.h"

namespace {

// Longer thin lines than this go to QPainter, which clips them before it steps along them.
constexpr int kLongestSteppedLine = 1 << 14;

QRect Normalised(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

QRect ToQRect(const Rect& r) { return Normalised(r.left, r.top, r.right, r.bottom); }

// More changed rectangles than this are merged into one.
constexpr size_t kMostDirtyRects = 8;

// Clips a same-size copy of `take` onto `to` to the pixels that both images hold; returns
// whether any are left.
bool ClipCopy(QRect& to, QRect& take, const QRect& sourceBounds, const QRect& destBounds) {
    const QRect inSource = take & sourceBounds;
    to = QRect(to.topLeft() + (inSource.topLeft() - take.topLeft()), inSource.size());
    const QRect inDest = to & destBounds;
    take = QRect(inSource.topLeft() + (inDest.topLeft() - to.topLeft()), inDest.size());
    to = inDest;
    return !to.isEmpty();
}

// The pixels of one row of an image from column x on; `bits` is the image's first pixel.
template <typename Pixel, typename Byte>
Pixel* RowOf(Byte* bits, qsizetype stride, int x, int y) {
    return reinterpret_cast<Pixel*>(bits + stride * y) + x;
}

// Four pixels at a time; the compiler turns the operations on them into vector instructions.
using Pixels4 = QRgb __attribute__((vector_size(16)));
constexpr int kLanes = 4;
// Rows up to this width are copied inline; longer ones by memmove.
constexpr int kShortRow = 64;

Pixels4 Load4(const QRgb* p) {
    Pixels4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Copies a short row between two images; a call to memmove per cell row would cost more than
// the copy itself.
void CopyRow(QRgb* dst, const QRgb* src, int width) {
    int x = 0;
    for (; x + kLanes <= width; x += kLanes) {
        const Pixels4 pixels = Load4(src + x);
        std::memcpy(dst + x, &pixels, sizeof pixels);
    }
    for (; x < width; ++x) dst[x] = src[x];
}

// Copies rows of 32-bit pixels; within one image the rows go in the order that never reads a
// row already overwritten.
void CopyRows(QImage& into, const QRect& to, const QImage& from, const QPoint& at) {
    const auto bytes = static_cast<size_t>(to.width()) * sizeof(QRgb);
    const bool bottomUp = &into == &from && to.top() > at.y();
    // Taken once: each scanLine() call on a writable image checks whether it must detach.
    uchar* dstBits = into.bits();
    const uchar* srcBits = from.constBits();
    const qsizetype dstStride = into.bytesPerLine();
    const qsizetype srcStride = from.bytesPerLine();
    const bool sameImage = &into == &from;
    for (int i = 0; i < to.height(); ++i) {
        const int row = bottomUp ? to.height() - 1 - i : i;
        QRgb* dst = RowOf<QRgb>(dstBits, dstStride, to.left(), to.top() + row);
        const QRgb* src = RowOf<const QRgb>(srcBits, srcStride, at.x(), at.y() + row);
        if (sameImage || to.width() > kShortRow) {
            std::memmove(dst, src, bytes);
        } else {
            CopyRow(dst, src, to.width());
        }
    }
}

// Lays a premultiplied pixel over an opaque one.
QRgb Blend(QRgb src, QRgb dst) {
    const int a = qAlpha(src);
    const auto mix = [a](int s, int d) { return s + d * (255 - a) / 255; };
    return qRgb(mix(qRed(src), qRed(dst)), mix(qGreen(src), qGreen(dst)),
                mix(qBlue(src), qBlue(dst)));
}

// Alpha 0 and 255 both leave nothing in bits 1..7 of alpha + 1.
QRgb PartlyClearBits(QRgb pixel) { return ((pixel >> 24) + 1) & 0xfe; }

// Tells whether a row holds a pixel that is neither opaque nor clear.
bool HasPartlyClear(const QRgb* src, int width) {
    Pixels4 partly{};
    int x = 0;
    for (; x + kLanes <= width; x += kLanes) partly |= ((Load4(src + x) >> 24) + 1) & 0xfe;
    QRgb rest = partly[0] | partly[1] | partly[2] | partly[3];
    for (; x < width; ++x) rest |= PartlyClearBits(src[x]);
    return rest != 0;
}

// Keeps the opaque pixels of `src` and the image's own where `src` is clear.
void MaskRow(QRgb* dst, const QRgb* src, int width) {
    int x = 0;
    for (; x + kLanes <= width; x += kLanes) {
        const Pixels4 from = Load4(src + x);
        const Pixels4 opaque = -(from >> 31);
        const Pixels4 result = (from & opaque) | (Load4(dst + x) & ~opaque);
        std::memcpy(dst + x, &result, sizeof result);
    }
    for (; x < width; ++x) {
        const QRgb opaque = 0u - (src[x] >> 31);
        dst[x] = (src[x] & opaque) | (dst[x] & ~opaque);
    }
}

// Lays rows of a keyed picture over the image. Keyed pixels are either opaque or fully
// clear, which a mask settles without a branch per pixel; other alphas are blended.
void BlendRows(QImage& into, const QRect& to, const QImage& from, const QPoint& at) {
    uchar* dstBits = into.bits();
    const uchar* srcBits = from.constBits();
    const qsizetype dstStride = into.bytesPerLine();
    const qsizetype srcStride = from.bytesPerLine();
    for (int row = 0; row < to.height(); ++row) {
        const QRgb* src = RowOf<const QRgb>(srcBits, srcStride, at.x(), at.y() + row);
        QRgb* dst = RowOf<QRgb>(dstBits, dstStride, to.left(), to.top() + row);
        if (!HasPartlyClear(src, to.width())) {
            MaskRow(dst, src, to.width());
            continue;
        }
        for (int x = 0; x < to.width(); ++x) {
            if (src[x] >> 24 != 0) dst[x] = Blend(src[x], dst[x]);
        }
    }
}

bool IsPlain32(const QImage& image) { return image.format() == QImage::Format_RGB32; }

}  // namespace

QColor ToQColor(Color color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

ImageCanvas::ImageCanvas(int width, int height, Color fill, const PictureSet* pictures)
    : size_(width, height), fill_(fill), pictures_(pictures) {}

const QImage& ImageCanvas::Image() const {
    Realise();
    return image_;
}

void ImageCanvas::Realise() const {
    if (!image_.isNull() || size_.isEmpty()) return;
    image_ = QImage(size_, QImage::Format_RGB32);
    image_.fill(ToQColor(fill_));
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
    Realise();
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
    Realise();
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
    Realise();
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
    Realise();
    MarkDirty(QRect(QPoint(x, y), image.size()));
    if (BlitPicture(x, y, image)) return;
    QPainter painter(&image_);
    painter.drawImage(QPoint(x, y), image);
}

// Cells are drawn far more often than anything else: their pixels are moved by hand, which
// saves setting up a painter for 1600 of them. Returns false for a format it does not know.
bool ImageCanvas::BlitPicture(int x, int y, const QImage& picture) {
    // Transparent pictures carry an alpha channel; the others are opaque throughout.
    const bool keyed = picture.format() == QImage::Format_ARGB32_Premultiplied;
    if (!IsPlain32(image_) || !(keyed || IsPlain32(picture))) return false;
    QRect to(QPoint(x, y), picture.size());
    QRect take = picture.rect();
    if (!ClipCopy(to, take, picture.rect(), image_.rect())) return true;
    if (keyed) {
        BlendRows(image_, to, picture, take.topLeft());
    } else {
        CopyRows(image_, to, picture, take.topLeft());
    }
    return true;
}

void ImageCanvas::CopyRect(const Rect& dest, Canvas& source, const Rect& src) {
    auto* from = dynamic_cast<ImageCanvas*>(&source);
    if (from == nullptr) return;
    QRect to = ToQRect(dest);
    QRect take = ToQRect(src);
    if (to.isEmpty() || take.isEmpty()) return;
    Realise();
    from->Realise();
    // A copy pixel for pixel between two plain images needs no painter.
    if (to.size() == take.size() && IsPlain32(image_) && IsPlain32(from->image_)) {
        if (!ClipCopy(to, take, from->image_.rect(), image_.rect())) return;
        MarkDirty(to);
        CopyRows(image_, to, from->image_, take.topLeft());
        return;
    }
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
    QRect dirty;
    for (const QRect& rect : dirty_) dirty |= rect;
    dirty_.clear();
    return dirty;
}

QRegion ImageCanvas::TakeDirtyRegion() {
    QRegion dirty;
    for (const QRect& rect : dirty_) dirty += rect;
    dirty_.clear();
    return dirty;
}

void ImageCanvas::MarkDirty(const QRect& area) {
    const QRect inside = area & QRect(QPoint(0, 0), size_);
    if (inside.isEmpty()) return;
    for (const QRect& rect : dirty_) {
        if (rect.contains(inside)) return;
    }
    if (dirty_.size() == kMostDirtyRects) dirty_.assign(1, TakeDirty());
    dirty_.push_back(inside);
}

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
