// picture_set.h: the ten cell pictures, loaded from Windows bitmap files.
#pragma once

#include <QImage>
#include <array>
#include <string>

#include "platform/picture.h"

// Holds one image per picture; a picture not loaded is an empty image and draws nothing.
class PictureSet {
  public:
    // The largest width or height that a bitmap may claim.
    static constexpr int kMaxSide = 4096;

    // Loads one picture from a file; throws EFOpenError or EInvalidGraphic, leaving it empty.
    void Load(Picture picture, const std::string& path, bool transparent);
    // Loads all ten from a folder in their order, stopping at the first failure and rethrowing.
    void LoadAll(const std::string& dir);
    // Returns a picture's image, ready to draw; transparent ones carry an alpha channel.
    const QImage& Image(Picture picture) const;

  private:
    std::array<QImage, kPictureCount> images_;
};

// Returns an image in which every pixel of the bottom-left pixel's colour is fully transparent.
QImage WithTransparentKey(const QImage& image);
