// picture_set.cpp: reading bitmaps strictly, and keying out the transparent colour once.
#include "platform/qt/picture_set.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "platform/exceptions.h"

namespace {

size_t IndexOf(Picture picture) { return static_cast<size_t>(picture); }

[[noreturn]] void ThrowInvalid() { throw EInvalidGraphic("Bitmap image is not valid"); }

std::string FullPath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

// Reads an open file as a Windows bitmap, refusing anything else before decoding it.
QImage ReadBitmap(QFile& file) {
    if (file.peek(2) != "BM") ThrowInvalid();
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    // The header's claimed size is checked before any pixel memory is set aside.
    const QSize claimed = reader.size();
    if (!claimed.isValid() || claimed.width() > PictureSet::kMaxSide ||
        claimed.height() > PictureSet::kMaxSide) {
        ThrowInvalid();
    }
    QImage image = reader.read();
    if (image.isNull()) ThrowInvalid();
    return image;
}

}  // namespace

Raster RasterOf(const QImage& image, bool transparent) {
    const QImage opaque = image.convertToFormat(QImage::Format_RGBX8888);
    Raster raster(opaque.width(), opaque.height());
    for (int y = 0; y < raster.height; ++y) {
        std::memcpy(raster.Row(y), opaque.constScanLine(y),
                    static_cast<size_t>(raster.width) * sizeof(Pixel));
    }
    if (transparent) KeyBottomLeft(raster);
    return raster;
}

void PictureSet::Load(Picture picture, const std::string& path, bool transparent) {
    Raster& slot = rasters_[IndexOf(picture)];
    slot = Raster();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError("Cannot open file \"" + FullPath(path) + "\". " +
                          file.errorString().toStdString());
    }
    slot = RasterOf(ReadBitmap(file), transparent);
}

void PictureSet::LoadAll(const std::string& dir) {
    for (const PictureFile& entry : kPictureFiles) {
        // In the current folder the bare file name is used, so the message shows a clean path.
        std::string path(entry.file);
        if (dir != ".") path = dir + "/" + path;
        Load(entry.picture, path, entry.transparent);
    }
}

const Raster& PictureSet::Image(Picture picture) const { return rasters_[IndexOf(picture)]; }
