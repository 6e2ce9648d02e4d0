// bmp_fuzz.cpp: arbitrary bytes decoded by the Qt-free bitmap reader, then keyed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/exceptions.h"
#include "platform/raster/bmp_reader.h"
#include "platform/raster/picture_keying.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

// A file is either refused with the game's own error or gives an opaque picture within the
// size cap whose pixel count matches its sides; keying then leaves the bottom-left clear.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Raster raster;
    try {
        raster = DecodeBmp(std::span<const std::uint8_t>(data, size));
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    Require(raster.width >= 1 && raster.width <= kMaxBmpSide);
    Require(raster.height >= 1 && raster.height <= kMaxBmpSide);
    Require(raster.pixels.size() ==
            static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height));
    for (Pixel pixel : raster.pixels) Require((pixel & kAlphaMask) == kAlphaMask);
    KeyBottomLeft(raster);
    Require(IsTransparent(raster.At(0, raster.height - 1)));
    return 0;
}
