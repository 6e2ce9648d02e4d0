// qt_test_app.h: one QApplication for every Qt test of a binary, and small file helpers.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <string>

// Returns the test binary's application object, made on first use.
inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "wendeloop-test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics (such as the test mouse) must not outlive it at exit.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Writes raw bytes to a file.
inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// Writes a small solid bitmap whose bottom-left pixel has its own colour.
inline void WriteTestBitmap(const QString& path, QRgb fill, QRgb bottomLeft, int side = 40) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(fill);
    image.setPixel(0, side - 1, bottomLeft);
    image.save(path, "BMP");
}
