// png_writer.h: saving a raster as a PNG file, for headless screenshots.
#pragma once

#include <string>

#include "platform/raster/raster.h"

// Writes the image's colours (alpha left out) to a PNG file; returns false when the file
// cannot be written, leaving no partial picture behind.
bool WritePng(const Raster& image, const std::string& path);
