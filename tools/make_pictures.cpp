// make_pictures.cpp: writes the ten cell pictures as 24-bit Windows bitmaps into a folder, and
// on request an enlarged contact sheet to look at them.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "platform/picture.h"
#include "tools/cell_pictures.h"
#include "tools/contact_sheet.h"
#include "tools/pixel_art.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_pictures OUTDIR [SHEET.png]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "make_pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const PictureFile& file : kPictureFiles) {
        const QImage image = PaintPicture(file.picture).convertToFormat(QImage::Format_RGB888);
        // The game takes a transparent picture's bottom-left pixel as the colour to leave out.
        if (file.transparent && image.pixel(0, image.height() - 1) != kKey) {
            std::fprintf(stderr, "make_pictures: %s has no key colour at the bottom left\n",
                         file.file.data());
            return 1;
        }
        const QString path = out.filePath(QString::fromLatin1(file.file.data()));
        if (!image.save(path, "BMP")) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (argc == 3 && !ContactSheet().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "make_pictures: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
