// picture_keying.h: the transparent colour of a picture, keyed out once when it is loaded.
#pragma once

#include "platform/raster/raster.h"

// Makes every pixel of the bottom-left pixel's colour transparent black (all bytes 0), so that
// it adds nothing whether a canvas blends straight or premultiplied alpha; the rest stay opaque.
void KeyBottomLeft(Raster& raster);
// Tells whether a picture is keyed; keying always clears the bottom-left pixel.
inline bool IsKeyed(const Raster& picture) {
    return !picture.Empty() && IsTransparent(picture.At(0, picture.height - 1));
}
