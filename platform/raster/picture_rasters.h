// picture_rasters.h: the ten cell pictures as rasters, as every canvas draws them.
#pragma once

#include <array>

#include "platform/picture.h"
#include "platform/raster/picture_keying.h"
#include "platform/raster/raster.h"

// One raster per picture, in Picture order; an empty one is a picture not loaded. A picture is
// either opaque throughout or keyed: then its bottom-left pixel and every pixel of that colour
// are transparent and all others opaque.
using PictureRasters = std::array<Raster, kPictureCount>;
