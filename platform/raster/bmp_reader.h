// bmp_reader.h: Windows bitmap files decoded into a raster, refusing anything malformed.
#pragma once

#include <cstdint>
#include <span>

#include "platform/raster/raster.h"

// The largest width or height a bitmap may have; ten pictures at this size stay under 50 MB.
inline constexpr int kMaxBmpSide = 1024;

// Decodes a whole bitmap file into opaque pixels; throws EInvalidGraphic for any file it does
// not fully understand. Palette indexes past the palette are refused rather than clamped.
Raster DecodeBmp(std::span<const std::uint8_t> bytes);
