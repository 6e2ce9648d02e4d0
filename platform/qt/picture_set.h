// picture_set.h: the ten cell pictures, loaded from Windows bitmap files.
#pragma once

#include <string>

#include "platform/picture.h"
#include "platform/raster/picture_rasters.h"

class QImage;

// Holds one raster per picture; a picture not loaded is an empty raster and draws nothing.
class PictureSet {
  public:
    // The largest width or height that a bitmap may claim.
    static constexpr int kMaxSide = 4096;

    // Loads one picture from a file; throws EFOpenError or EInvalidGraphic, leaving it empty.
    void Load(Picture picture, const std::string& path, bool transparent);
    // Loads all ten from a folder in their order, stopping at the first failure and rethrowing.
    void LoadAll(const std::string& dir);
    // Returns a picture's raster, ready to draw; transparent ones are keyed.
    const Raster& Image(Picture picture) const;
    // Returns all ten, for the canvases that draw them.
    const PictureRasters& Rasters() const { return rasters_; }

  private:
    PictureRasters rasters_;
};

// Returns the opaque raster of an image, keyed when `transparent`: every pixel of the
// bottom-left pixel's colour transparent.
Raster RasterOf(const QImage& image, bool transparent);
