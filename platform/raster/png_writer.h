// png_writer.h: saving a raster as a PNG file, for headless screenshots.
#pragma once

#include <string>

#include "platform/raster/raster.h"

// Writes the image's colours (alpha left out) to a PNG file; returns false when the file
// cannot be written, leaving no partial picture behind. A path that holds anything but a regular
// file is refused at once (see platform/output_file.h).
bool WritePng(const Raster& image, const std::string& path);
