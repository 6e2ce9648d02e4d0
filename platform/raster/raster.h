// raster.h: an image of 32-bit pixels that every front end shows as it is, without conversion.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/color.h"

// One pixel: the bytes R, G, B, A in memory order, the layout of QImage::Format_RGBX8888 (when
// A is 255) and of a browser's ImageData. As a number on a little-endian machine it is
// R + 256 G + 65536 B + 2^24 A, so a game Color is a pixel with A left at 0.
using Pixel = std::uint32_t;
static_assert(std::endian::native == std::endian::little, "pixels are laid out little-endian");

inline constexpr Pixel kAlphaMask = 0xff000000u;

// Returns the opaque pixel of a colour.
constexpr Pixel PixelOf(Color color) { return (color & 0x00ffffffu) | kAlphaMask; }
// Returns the colour of a pixel, its alpha dropped.
constexpr Color ColorOf(Pixel pixel) { return pixel & 0x00ffffffu; }
// Tells whether a pixel is fully transparent (a keyed-out picture pixel).
constexpr bool IsTransparent(Pixel pixel) { return (pixel & kAlphaMask) == 0; }

// A width × height image stored row by row, top row first, with no padding between rows.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Raster() = default;
    // Makes an image of the given size with every pixel set to `fill`.
    Raster(int w, int h, Pixel fill = PixelOf(clBlack))
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {
        assert(w >= 0 && h >= 0);
    }

    // Tells whether the image has no pixels (a picture not loaded).
    bool Empty() const { return pixels.empty(); }
    // Returns the pixel at (x, y), which must lie inside the image.
    Pixel& At(int x, int y) {
        assert(x < width);
        return pixels[Index(x, y)];
    }
    const Pixel& At(int x, int y) const {
        assert(x < width);
        return pixels[Index(x, y)];
    }
    // Returns the first pixel of row y.
    Pixel* Row(int y) { return pixels.data() + Index(0, y); }
    const Pixel* Row(int y) const { return pixels.data() + Index(0, y); }
    // Returns the place of (x, y) in `pixels`; x may be the width, for the end of a row.
    size_t Index(int x, int y) const {
        assert(x >= 0 && x <= width && y >= 0 && y < height);
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    }
    friend bool operator==(const Raster&, const Raster&) = default;
};
