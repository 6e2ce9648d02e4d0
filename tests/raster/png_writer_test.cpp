// png_writer_test.cpp: shots written as PNG read back with the same pixels.
#include "platform/raster/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads a PNG file back as RGBA, or nothing when libpng refuses it.
std::vector<std::uint8_t> ReadRgba(const fs::path& path, int& width, int& height) {
    png_image png{};
    // libpng refuses an image whose version is not set, so the zeroed struct gets it before the
    // first call.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
    // The format is chosen after the header is read and before the size is computed from it: 3 by
    // 2 pixels at four bytes each need 24 bytes.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) return {};
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    return bytes;
}

// The process id in front keeps test processes running at the same time from writing each other's
// files.
fs::path TempFile(const char* name) {
    return fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
}

TEST(PngWriterTest, WrittenPictureReadsBackPixelForPixel) {
    Raster image(3, 2);
    const Color colours[6] = {clRed, clLime, clBlue, RGB(1, 2, 3), clWhite, clBtnFace};
    for (int i = 0; i < 6; ++i) image.pixels[i] = PixelOf(colours[i]);
    const fs::path path = TempFile("shot.png");
    ASSERT_TRUE(WritePng(image, path));
    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgba = ReadRgba(path, width, height);
    // The file goes before the size checks, because a failed ASSERT leaves the test at once and
    // would leave the file behind.
    fs::remove(path);
    ASSERT_EQ(width, 3);
    ASSERT_EQ(height, 2);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(RGB(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]), colours[i]) << i;
        // PixelOf gives opaque pixels, so the alpha read back is full.
        EXPECT_EQ(rgba[i * 4 + 3], 255) << i;
    }
}

TEST(PngWriterTest, UnwritablePathOrEmptyImageFailsAndLeavesNothing) {
    const fs::path dir = TempFile("shots");
    fs::create_directories(dir);
    // The folder "missing" does not exist, so no file can be opened there.
    EXPECT_FALSE(WritePng(Raster(2, 2), dir / "missing" / "a.png"));
    EXPECT_FALSE(WritePng(Raster(), dir / "empty.png"));
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
    // A folder in the way is neither replaced nor removed.
    EXPECT_FALSE(WritePng(Raster(2, 2), dir));
    EXPECT_TRUE(fs::is_directory(dir));
    fs::remove_all(dir);
}

}  // namespace
