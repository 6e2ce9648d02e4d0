// image_canvas.cpp: the raster canvas shown through a QImage that shares its pixels.
#include "platform/qt/image_canvas.h"

#include "platform/picture_set.h"

namespace {

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

QColor ToQColor(Color color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

ImageCanvas::ImageCanvas(int width, int height, Color fill, const PictureSet* pictures)
    : raster_(width, height, fill, pictures != nullptr ? &pictures->Rasters() : nullptr) {}

void ImageCanvas::CopyRect(const Rect& dest, Canvas& source, const Rect& src) {
    auto* from = dynamic_cast<ImageCanvas*>(&source);
    raster_.CopyRect(dest, from != nullptr ? from->raster_ : source, src);
}

// The image is made over the pixels once they exist; it is made again should they ever move,
// so that it never shows freed memory.
const QImage& ImageCanvas::Image() const {
    Raster& raster = raster_.Image();
    auto* bits = reinterpret_cast<uchar*>(raster.pixels.data());
    if (image_.constBits() != bits) {
        image_ = raster.Empty() ? QImage()
                                : QImage(bits, raster.width, raster.height,
                                         static_cast<qsizetype>(raster.width) * sizeof(Pixel),
                                         QImage::Format_RGBX8888);
    }
    return image_;
}

QRect ImageCanvas::TakeDirty() {
    QRect dirty;
    for (const Rect& rect : raster_.TakeDirty()) dirty |= ToQRect(rect);
    return dirty;
}

QRegion ImageCanvas::TakeDirtyRegion() {
    QRegion dirty;
    for (const Rect& rect : raster_.TakeDirty()) dirty += ToQRect(rect);
    return dirty;
}
