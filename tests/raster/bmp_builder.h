// bmp_builder.h: bitmap files built field by field, so a test shows exactly what a file holds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/raster/raster.h"

using Bytes = std::vector<std::uint8_t>;

// Compression codes and header sizes as a file states them.
enum BmpCode : std::uint32_t {
    kBiRgb = 0,
    kBiRle8 = 1,
    kBiRle4 = 2,
    kBiBitfields = 3,
    kBiJpeg = 4,
    kBiPng = 5,
    kCoreHeader = 12,
    kInfoHeader = 40,
    kV4Header = 108,
    kV5Header = 124,
};

// Appends a little-endian 16-bit value.
inline void Put16(Bytes& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
// Appends a little-endian 32-bit value.
inline void Put32(Bytes& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xffff);
    Put16(bytes, value >> 16);
}

// Returns stored rows one after another, each padded to a whole 32-bit word.
inline Bytes Rows(std::initializer_list<Bytes> rows) {
    Bytes out;
    for (const Bytes& row : rows) {
        out.insert(out.end(), row.begin(), row.end());
        out.resize((out.size() + 3) / 4 * 4);
    }
    return out;
}
// Returns 16-bit pixel values as stored bytes.
inline Bytes Words16(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (std::uint32_t value : values) Put16(out, value);
    return out;
}
// Returns 32-bit pixel values as stored bytes.
inline Bytes Words32(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (std::uint32_t value : values) Put32(out, value);
    return out;
}

// Everything a bitmap file holds; Build() lays it out with the pixels right after the palette
// unless pixelsAt says otherwise.
struct BmpFile {
    std::uint32_t headerSize = kInfoHeader;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> masks;  // written right after the info fields
    std::vector<Color> palette;
    Bytes pixels;  // exactly as stored
    std::optional<std::uint32_t> pixelsAt;

    Bytes Build() const {
        Bytes header;
        Put32(header, headerSize);
        if (headerSize == kCoreHeader) {
            for (std::int32_t side : {width, height})
                Put16(header, static_cast<std::uint32_t>(side));
            Put16(header, planes);
            Put16(header, bitsPerPixel);
        } else {
            for (std::int32_t side : {width, height})
                Put32(header, static_cast<std::uint32_t>(side));
            Put16(header, planes);
            Put16(header, bitsPerPixel);
            for (std::uint32_t field : {compression, static_cast<std::uint32_t>(pixels.size()),
                                        2835u, 2835u, colorsUsed, 0u}) {
                Put32(header, field);
            }
        }
        for (std::uint32_t mask : masks) Put32(header, mask);
        if (header.size() < headerSize) header.resize(headerSize);
        for (Color color : palette) {
            for (int channel : {BlueOf(color), GreenOf(color), RedOf(color)}) {
                header.push_back(static_cast<std::uint8_t>(channel));
            }
            if (headerSize != kCoreHeader) header.push_back(0);
        }
        Bytes file{'B', 'M'};
        const auto start = static_cast<std::uint32_t>(14 + header.size());
        Put32(file, static_cast<std::uint32_t>(start + pixels.size()));
        Put32(file, 0);
        Put32(file, pixelsAt.value_or(start));
        file.insert(file.end(), header.begin(), header.end());
        file.insert(file.end(), pixels.begin(), pixels.end());
        return file;
    }
};

// Returns the colour a test picture names by one letter.
inline Color LegendColor(char letter) {
    switch (letter) {
        case 'k':
            return clBlack;
        case 'w':
            return clWhite;
        case 'r':
            return clRed;
        case 'g':
            return clLime;
        case 'b':
            return clBlue;
        case 'y':
            return clYellow;
        case 'c':
            return clAqua;
        case 'm':
            return RGB(255, 0, 255);
        default:
            return RGB(128, 128, 128);
    }
}

// Returns the opaque image drawn by letters, one string per row from the top.
inline Raster Picture(std::initializer_list<std::string> rows) {
    Raster raster(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int y = 0;
    for (const std::string& row : rows) {
        for (int x = 0; x < raster.width; ++x) {
            raster.At(x, y) = PixelOf(LegendColor(row[static_cast<std::size_t>(x)]));
        }
        ++y;
    }
    return raster;
}
