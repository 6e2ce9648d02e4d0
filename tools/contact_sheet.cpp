// contact_sheet.cpp: lays the cell pictures out on one enlarged sheet.
#include "tools/contact_sheet.h"

#include <QPainter>

#include "platform/picture.h"
#include "tools/cell_pictures.h"
#include "tools/pixel_art.h"

namespace {

constexpr int kCell = kGrid * kScale;
constexpr int kZoom = 3;
constexpr QRgb kFloor = 0xff6c7a86;

// Returns the picture with its key colour taken out, as the game draws a transparent one.
QImage Cutout(const QImage& picture) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            if (out.pixel(x, y) == kKey) out.setPixel(x, y, 0);
        }
    }
    return out;
}

}  // namespace

QImage ContactSheet() {
    QImage sheet(kPictureCount * kCell, 6 * kCell, QImage::Format_RGB32);
    sheet.fill(kFloor);
    QPainter painter(&sheet);
    for (int i = 0; i < kPictureCount; ++i) {
        const PictureFile& file = kPictureFiles[static_cast<size_t>(i)];
        const QImage picture = PaintPicture(file.picture);
        painter.drawImage(i * kCell, 0, picture);
        painter.drawImage(i * kCell, kCell, file.transparent ? Cutout(picture) : picture);
    }
    // Walls mixed as a level mixes them, beside the figures, to judge the faces together.
    const Picture walls[] = {Picture::Wall,  Picture::Wall, Picture::Wall2, Picture::Wall,
                             Picture::Wall3, Picture::Wall, Picture::Wall2, Picture::Wall};
    for (int i = 0; i < 24; ++i) {
        painter.drawImage((i % 6) * kCell, (2 + i / 6) * kCell, PaintPicture(walls[i % 8]));
    }
    const Picture others[] = {Picture::Orange,    Picture::Green, Picture::Star,  Picture::Block,
                              Picture::AntiBlock, Picture::Door,  Picture::Button};
    for (int i = 0; i < 7; ++i) {
        painter.drawImage((6 + i % 4) * kCell, (2 + i / 4) * kCell,
                          Cutout(PaintPicture(others[i])));
    }
    painter.end();
    return sheet.scaled(sheet.size() * kZoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
