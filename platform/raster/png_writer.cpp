// png_writer.cpp: raster rows to PNG through libpng's simplified interface.
#include "platform/raster/png_writer.h"

#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/exceptions.h"
#include "platform/output_file.h"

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
    // Opened as every output file is, so that a pipe at the path is refused instead of waited on.
    int fd = -1;
    try {
        fd = OpenOutputFile(path);
    } catch (const EFCreateError&) {
        return false;
    }
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        return false;
    }
    bool written =
        png_image_write_to_stdio(&png, file, 0, rgb.data(), image.width * 3, nullptr) != 0;
    png_image_free(&png);
    written = std::fclose(file) == 0 && written;
    // A picture that could not be finished is no picture.
    if (!written) unlink(path.c_str());
    return written;
}
