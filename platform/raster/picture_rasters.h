// picture_rasters.h: the ten cell pictures as rasters, as every canvas draws them.
#pragma once

#include <array>

#include "platform/picture.h"
#include "platform/raster/raster.h"

// One raster per picture, in Picture order; an empty one is a picture not loaded. A picture is
// either opaque throughout or keyed: then its bottom-left pixel and every pixel of that colour
// are transparent and all others opaque.
using PictureRasters = std::array<Raster, kPictureCount>;

// Makes every pixel of the bottom-left pixel's colour transparent and the rest opaque.
inline void KeyOutBottomLeft(Raster& picture) {
    if (picture.Empty()) return;
    const Color key = ColorOf(picture.At(0, picture.height - 1));
    for (Pixel& pixel : picture.pixels) pixel = ColorOf(pixel) == key ? 0 : PixelOf(pixel);
}

// Tells whether a picture is keyed; keying always clears the bottom-left pixel.
inline bool IsKeyed(const Raster& picture) {
    return !picture.Empty() && IsTransparent(picture.At(0, picture.height - 1));
}
