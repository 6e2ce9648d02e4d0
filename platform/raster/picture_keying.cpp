// picture_keying.cpp: keying out a picture's transparent colour.
#include "platform/raster/picture_keying.h"

void KeyBottomLeft(Raster& raster) {
    if (raster.Empty()) return;
    const Color key = ColorOf(raster.At(0, raster.height - 1));
    for (Pixel& pixel : raster.pixels) {
        pixel = ColorOf(pixel) == key ? Pixel{0} : PixelOf(ColorOf(pixel));
    }
}
