// png_writer.cpp: raster rows to PNG through libpng's simplified interface.
#include "platform/raster/png_writer.h"

#include <png.h>

#include <cstdint>
#include <vector>

bool WritePng(const Raster& image, const std::string& path) {
    if (image.Empty()) return false;
    // Screens and shots are opaque: three bytes a pixel keep the files small and match what a
    // desktop screenshot of the window holds.
    std::vector<std::uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    std::uint8_t* out = rgb.data();
    for (const Pixel pixel : image.pixels) {
        *out++ = static_cast<std::uint8_t>(RedOf(pixel));
        *out++ = static_cast<std::uint8_t>(GreenOf(pixel));
        *out++ = static_cast<std::uint8_t>(BlueOf(pixel));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), image.width * 3, nullptr) != 0;
    // libpng removes a file it could not finish.
    png_image_free(&png);
    return written;
}
