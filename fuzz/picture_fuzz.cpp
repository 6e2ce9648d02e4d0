// picture_fuzz.cpp: arbitrary bytes loaded as a cell picture.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/exceptions.h"
#include "platform/picture_set.h"
#include "platform/raster/bmp_reader.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// One scratch file per process: the pictures are read from files only.
const std::string& ScratchFile() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/wendeloop-fuzz-XXXXXX";
        const int fd = mkstemp(pattern.data());
        Require(fd >= 0);
        close(fd);
        return pattern;
    }();
    return path;
}

void WriteScratch(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    Require(file != nullptr);
    Require(std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
}

// A picture either loads at a sane size or gives the game's own error; a file that does not
// start as a bitmap never loads.
void CheckLoad(Picture picture, bool transparent, bool looksLikeBitmap) {
    PictureSet pictures;
    try {
        pictures.Load(picture, ScratchFile(), transparent);
    } catch (const EInvalidGraphic&) {
        Require(pictures.Image(picture).Empty());
        return;
    }
    const Raster& image = pictures.Image(picture);
    Require(looksLikeBitmap && !image.Empty());
    Require(image.width <= kMaxBmpSide && image.height <= kMaxBmpSide);
    // A keyed picture is drawn by masking: its bottom-left pixel is always transparent.
    Require(IsKeyed(image) == transparent);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit([] { std::remove(ScratchFile().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteScratch(data, size);
    const bool looksLikeBitmap = size >= 2 && data[0] == 'B' && data[1] == 'M';
    CheckLoad(Picture::Wall, false, looksLikeBitmap);
    CheckLoad(Picture::Star, true, looksLikeBitmap);
    return 0;
}
