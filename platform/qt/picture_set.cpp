// picture_set.cpp: reading bitmaps strictly, and keying out the transparent colour once.
#include "platform/qt/picture_set.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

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

QImage WithTransparentKey(const QImage& image) {
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (keyed.isNull()) return keyed;
    const QRgb key = keyed.pixel(0, keyed.height() - 1);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if (line[x] == key) line[x] = 0;
        }
    }
    return keyed;
}

void PictureSet::Load(Picture picture, const std::string& path, bool transparent) {
    QImage& slot = images_[IndexOf(picture)];
    slot = QImage();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError("Cannot open file \"" + FullPath(path) + "\". " +
                          file.errorString().toStdString());
    }
    const QImage image = ReadBitmap(file);
    slot = transparent ? WithTransparentKey(image) : image.convertToFormat(QImage::Format_RGB32);
}

void PictureSet::LoadAll(const std::string& dir) {
    for (const PictureFile& entry : kPictureFiles) {
        // In the current folder the bare file name is used, so the message shows a clean path.
        std::string path(entry.file);
        if (dir != ".") path = dir + "/" + path;
        Load(entry.picture, path, entry.transparent);
    }
}

const QImage& PictureSet::Image(Picture picture) const { return images_[IndexOf(picture)]; }
