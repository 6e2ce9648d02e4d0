// bmp_reader.cpp: reading bitmaps strictly; every size is checked against the file before use.
#include "platform/raster/bmp_reader.h"

#include <array>
#include <bit>
#include <cassert>
#include <utility>
#include <vector>

#include "platform/exceptions.h"

namespace {

// Sizes of the file header and of the bitmap headers that follow it.
constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kInfoRgbMaskHeaderSize = 52;
constexpr std::uint32_t kInfoRgbaMaskHeaderSize = 56;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
// The red, green and blue masks follow the info fields, inside the larger headers or, with
// the plain info header, right after it.
constexpr std::uint64_t kMasksAt = kFileHeaderSize + kInfoHeaderSize;
constexpr std::uint64_t kMasksSize = 12;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3 };
// The second byte of an RLE pair whose first byte is 0.
enum RleEscape : std::uint8_t { kEndOfLine = 0, kEndOfBitmap = 1, kDelta = 2 };

[[noreturn]] void Refuse() { throw EInvalidGraphic("Bitmap image is not valid"); }

// Reads little-endian numbers from a span, refusing any read past its end.
class ByteReader {
  public:
    ByteReader(std::span<const std::uint8_t> bytes, std::uint64_t at) : bytes_(bytes), at_(at) {}

    std::span<const std::uint8_t> Take(std::uint64_t count) {
        if (at_ > bytes_.size() || count > bytes_.size() - at_) Refuse();
        const auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }
    std::uint8_t U8() { return Take(1)[0]; }
    std::uint16_t U16() {
        const auto b = Take(2);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::uint32_t U32() {
        const auto b = Take(4);
        return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

  private:
    std::span<const std::uint8_t> bytes_;
    std::uint64_t at_;
};

// What the headers say about the pixels, checked against each other and against the file.
struct BmpHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;  // the header's value; negative for rows stored top row first
    std::uint32_t planes = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colorsUsed = 0;
    std::uint32_t headerSize = 0;
    std::uint64_t pixelsAt = 0;
    std::uint64_t paletteAt = 0;
    std::uint64_t paletteEntrySize = 4;
    std::uint64_t paletteCount = 0;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue
};

// ---- Headers.

void ReadCoreFields(ByteReader& in, BmpHeader& header) {
    header.width = in.U16();
    header.height = in.U16();
    header.planes = in.U16();
    header.bitsPerPixel = in.U16();
    header.paletteEntrySize = 3;
}

void ReadInfoFields(ByteReader& in, BmpHeader& header) {
    header.width = in.I32();
    header.height = in.I32();
    header.planes = in.U16();
    header.bitsPerPixel = in.U16();
    header.compression = in.U32();
    in.Take(12);  // image size and resolution: writers disagree about them, and rows say enough
    header.colorsUsed = in.U32();
    in.Take(4);  // important colours
    // The rest of a larger header must be there too, even where it is not used.
    in.Take(header.headerSize - kInfoHeaderSize);
}

bool IsKnownHeaderSize(std::uint32_t size) {
    return size == kCoreHeaderSize || size == kInfoHeaderSize || size == kInfoRgbMaskHeaderSize ||
           size == kInfoRgbaMaskHeaderSize || size == kV4HeaderSize || size == kV5HeaderSize;
}

bool IsDepthAllowed(const BmpHeader& header) {
    const int bpp = header.bitsPerPixel;
    const bool core = header.headerSize == kCoreHeaderSize;
    switch (header.compression) {
        case kRgb:
            return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 ||
                   (!core && (bpp == 16 || bpp == 32));
        case kRle8:
            return bpp == 8;
        case kRle4:
            return bpp == 4;
        case kBitfields:
            return bpp == 16 || bpp == 32;
        default:  // JPEG, PNG and whatever else a file may claim
            return false;
    }
}

void CheckFormat(const BmpHeader& header) {
    // Sides are 64-bit here, so even the most negative height is turned around safely.
    const std::int64_t rows = header.height < 0 ? -header.height : header.height;
    if (header.width < 1 || header.width > kMaxBmpSide || rows < 1 || rows > kMaxBmpSide) {
        Refuse();
    }
    if (header.planes != 1 || !IsDepthAllowed(header)) Refuse();
    const bool rle = header.compression == kRle8 || header.compression == kRle4;
    if (rle && header.height < 0) Refuse();
}

// Returns a channel mask, refusing one that is empty, has gaps or lies outside the pixel.
std::uint32_t CheckedMask(std::uint32_t mask, int bitsPerPixel) {
    if (mask == 0) Refuse();
    const std::uint64_t bits = mask >> std::countr_zero(mask);
    if ((bits & (bits + 1)) != 0) Refuse();
    if (bitsPerPixel < 32 && mask >> bitsPerPixel != 0) Refuse();
    return mask;
}

void ReadMasks(std::span<const std::uint8_t> bytes, BmpHeader& header) {
    if (header.compression != kBitfields) {
        // Without bitfields the masks in a larger header do not apply.
        header.masks = header.bitsPerPixel == 16
                           ? std::array<std::uint32_t, 3>{0x7c00, 0x3e0, 0x1f}
                           : std::array<std::uint32_t, 3>{0xff0000, 0xff00, 0xff};
        return;
    }
    ByteReader in(bytes, kMasksAt);
    for (std::uint32_t& mask : header.masks) mask = CheckedMask(in.U32(), header.bitsPerPixel);
    const auto [red, green, blue] = header.masks;
    if ((red & green) != 0 || (red & blue) != 0 || (green & blue) != 0) Refuse();
}

// Finds the palette between the headers and the pixels and checks that it fits there.
void PlacePalette(std::span<const std::uint8_t> bytes, BmpHeader& header) {
    header.paletteAt = kFileHeaderSize + header.headerSize;
    if (header.headerSize == kInfoHeaderSize && header.compression == kBitfields) {
        header.paletteAt += kMasksSize;
    }
    if (header.bitsPerPixel <= 8) {
        const std::uint64_t most = std::uint64_t{1} << header.bitsPerPixel;
        header.paletteCount = header.colorsUsed == 0 ? most : header.colorsUsed;
        if (header.paletteCount > most) Refuse();
    }
    const std::uint64_t paletteEnd =
        header.paletteAt + header.paletteCount * header.paletteEntrySize;
    if (header.pixelsAt < paletteEnd || header.pixelsAt >= bytes.size()) Refuse();
}

BmpHeader ReadHeader(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes, 0);
    if (in.U8() != 'B' || in.U8() != 'M') Refuse();
    in.Take(8);  // file size and reserved words, which writers fill in carelessly
    BmpHeader header;
    header.pixelsAt = in.U32();
    header.headerSize = in.U32();
    if (!IsKnownHeaderSize(header.headerSize)) Refuse();
    if (header.headerSize == kCoreHeaderSize) {
        ReadCoreFields(in, header);
    } else {
        ReadInfoFields(in, header);
    }
    CheckFormat(header);
    ReadMasks(bytes, header);
    PlacePalette(bytes, header);
    return header;
}

// ---- Pixels.

// One colour channel of a packed pixel: where its bits sit and how they widen to 8 bits.
class Channel {
  public:
    explicit Channel(std::uint32_t mask)
        : mask_(mask), shift_(std::countr_zero(mask)), most_(std::uint64_t{mask} >> shift_) {}
    int Of(std::uint32_t pixel) const {
        const std::uint64_t value = (pixel & mask_) >> shift_;
        return static_cast<int>((value * 255 + most_ / 2) / most_);
    }

  private:
    std::uint32_t mask_;
    int shift_;
    std::uint64_t most_;  // the largest value the channel holds
};

// Turns stored pixel values into raster pixels: palette indexes or packed channels.
class PixelDecoder {
  public:
    PixelDecoder(std::vector<Pixel> palette, const std::array<std::uint32_t, 3>& masks)
        : palette_(std::move(palette)), red_(masks[0]), green_(masks[1]), blue_(masks[2]) {}

    Pixel Indexed(unsigned index) const {
        if (index >= palette_.size()) Refuse();
        return palette_[index];
    }
    Pixel Packed(std::uint32_t value) const {
        return PixelOf(RGB(red_.Of(value), green_.Of(value), blue_.Of(value)));
    }
    // Returns the colour of pixels that an RLE stream never reaches; RLE always has a palette.
    Pixel Background() const {
        assert(!palette_.empty());
        return palette_.front();
    }

  private:
    std::vector<Pixel> palette_;
    Channel red_, green_, blue_;
};

std::vector<Pixel> ReadPalette(std::span<const std::uint8_t> bytes, const BmpHeader& header) {
    ByteReader in(bytes, header.paletteAt);
    std::vector<Pixel> palette;
    palette.reserve(header.paletteCount);
    for (std::uint64_t i = 0; i < header.paletteCount; ++i) {
        const auto entry = in.Take(header.paletteEntrySize);
        palette.push_back(PixelOf(RGB(entry[2], entry[1], entry[0])));
    }
    return palette;
}

void DecodeRow(std::span<const std::uint8_t> row, int bpp, const PixelDecoder& decoder, Pixel* out,
               int width) {
    for (int x = 0; x < width; ++x) {
        const std::size_t at = static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp) / 8;
        switch (bpp) {
            case 1:
            case 4:
            case 8: {
                // The leftmost pixel sits in a byte's highest bits.
                const int shift = 8 - bpp - x * bpp % 8;
                out[x] = decoder.Indexed(row[at] >> shift & ((1u << bpp) - 1));
                break;
            }
            case 16:
                out[x] = decoder.Packed(row[at] | row[at + 1] << 8);
                break;
            case 24:
                out[x] = PixelOf(RGB(row[at + 2], row[at + 1], row[at]));
                break;
            default:
                out[x] = decoder.Packed(row[at] | row[at + 1] << 8 | row[at + 2] << 16 |
                                        static_cast<std::uint32_t>(row[at + 3]) << 24);
                break;
        }
    }
}

Raster DecodeRows(std::span<const std::uint8_t> bytes, const BmpHeader& header,
                  const PixelDecoder& decoder) {
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height < 0 ? -header.height : header.height);
    // Every row is padded to whole 32-bit words, the last one included.
    const std::uint64_t rowSize =
        (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(header.bitsPerPixel) + 31) /
        32 * 4;
    if (rowSize * static_cast<std::uint64_t>(height) > bytes.size() - header.pixelsAt) Refuse();
    Raster raster(width, height);
    for (int stored = 0; stored < height; ++stored) {
        const int y = header.height < 0 ? stored : height - 1 - stored;
        const auto row =
            bytes.subspan(header.pixelsAt + rowSize * static_cast<std::uint64_t>(stored), rowSize);
        DecodeRow(row, header.bitsPerPixel, decoder, raster.Row(y), width);
    }
    return raster;
}

// Plays an RLE8 or RLE4 stream onto a raster stored bottom row first, refusing any run, delta
// or line end that leaves the image and any stream that stops without its end-of-bitmap mark.
class RleDecoder {
  public:
    RleDecoder(ByteReader in, const PixelDecoder& decoder, Raster& raster, bool nibbles)
        : in_(in), decoder_(decoder), raster_(raster), nibbles_(nibbles) {}

    void Play() {
        for (;;) {
            const int count = in_.U8();
            const std::uint8_t code = in_.U8();
            if (count > 0) {
                Repeat(count, code);
            } else if (code == kEndOfLine) {
                if (row_ >= raster_.height) Refuse();
                x_ = 0;
                ++row_;
            } else if (code == kEndOfBitmap) {
                return;
            } else if (code == kDelta) {
                const int dx = in_.U8();
                const int dy = in_.U8();
                if (x_ + dx > raster_.width || row_ + dy >= raster_.height) Refuse();
                x_ += dx;
                row_ += dy;
            } else {
                Absolute(code);
            }
        }
    }

  private:
    void Reserve(int count) const {
        if (row_ >= raster_.height || x_ + count > raster_.width) Refuse();
    }
    // Returns pixel i of a run: a whole byte, or a nibble with the high one first.
    unsigned IndexAt(const std::uint8_t* data, int i) const {
        if (!nibbles_) return data[i];
        return i % 2 == 0 ? data[i / 2] >> 4 : data[i / 2] & 0xfu;
    }
    void Put(unsigned index) {
        raster_.At(x_, raster_.height - 1 - row_) = decoder_.Indexed(index);
        ++x_;
    }
    // An encoded run: one byte repeated, or in RLE4 its two nibbles taking turns.
    void Repeat(int count, std::uint8_t value) {
        Reserve(count);
        for (int i = 0; i < count; ++i) Put(IndexAt(&value, nibbles_ ? i % 2 : 0));
    }
    // An absolute run: the pixels follow as they are, padded to a whole 16-bit word.
    void Absolute(int count) {
        Reserve(count);
        const int size = nibbles_ ? (count + 1) / 2 : count;
        const auto data = in_.Take(static_cast<std::uint64_t>(size + size % 2));
        for (int i = 0; i < count; ++i) Put(IndexAt(data.data(), i));
    }

    ByteReader in_;
    const PixelDecoder& decoder_;
    Raster& raster_;
    bool nibbles_;
    int x_ = 0;
    int row_ = 0;  // counted from the bottom row
};

}  // namespace

Raster DecodeBmp(std::span<const std::uint8_t> bytes) {
    const BmpHeader header = ReadHeader(bytes);
    const PixelDecoder decoder(ReadPalette(bytes, header), header.masks);
    if (header.compression != kRle8 && header.compression != kRle4) {
        return DecodeRows(bytes, header, decoder);
    }
    // Pixels that no run reaches keep the first palette colour.
    Raster raster(static_cast<int>(header.width), static_cast<int>(header.height),
                  decoder.Background());
    RleDecoder(ByteReader(bytes, header.pixelsAt), decoder, raster, header.compression == kRle4)
        .Play();
    return raster;
}
