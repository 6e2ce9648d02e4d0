// bmp_reader_test.cpp: the bitmap formats the reader decodes and the malformed files it refuses.
#include "platform/raster/bmp_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "bmp_builder.h"
#include "platform/exceptions.h"

namespace {

// The refusals are compared with this one text, so a test tells that a file was refused but not
// which check refused it.
constexpr const char* kInvalid = "Bitmap image is not valid";

// The palette most indexed cases use: index 0 black, then red, lime and blue.
const std::vector<Color> kFourColours = {clBlack, clRed, clLime, clBlue};

// Returns a copy in exactly-sized memory, so a read past its end trips the address sanitizer.
Raster DecodeExactly(const Bytes& bytes, std::size_t size) {
    // The size must not exceed the length of the source, because the end iterator is computed
    // without a check.
    const Bytes copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    return DecodeBmp(copy);
}

// Returns the message of the error that decoding throws, or what went wrong instead.
std::string RefusalOf(const Bytes& bytes, std::size_t size) {
    // Only EInvalidGraphic counts as a refusal. An exception of another type, such as a failed
    // allocation, passes through and fails the test.
    try {
        const Raster raster = DecodeExactly(bytes, size);
        // A file that decodes after all yields text that cannot equal kInvalid, so the failed
        // comparison prints the size it decoded to.
        return "decoded " + std::to_string(raster.width) + "x" + std::to_string(raster.height);
    } catch (const EInvalidGraphic& error) {
        return error.what();
    }
}

// Returns the file with one byte changed.
Bytes With(Bytes bytes, std::size_t at, std::uint8_t value) {
    // The parameter is a copy, so the caller's file stays intact for the next case, and at()
    // throws if the offset lies outside it.
    bytes.at(at) = value;
    return bytes;
}

// The result is 58 bytes long: 14 of file header, 40 of info header and one row of 3 bytes padded
// to 4. The stored order is blue, green, red, so the pixel is red.
Bytes Rgb24OneByOne() { return BmpFile{.pixels = Rows({{0, 0, 255}})}.Build(); }

// ---- Valid files.

struct ValidCase {
    // The name also becomes part of the test's name, so it must be unique within the suite and
    // hold only letters, digits and underscores.
    std::string name;
    Bytes file;
    Raster expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would dump the raw
// bytes of the struct.
void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }

// Stored rows run from the bottom up unless the height is negative, so cases that share pixel data
// with opposite signs expect their rows swapped. In pal1 the first row, 0xaa 0xff, gives bits
// 10101010 11, drawn as wkwkwkwkww. In pal4 the first row, 0x12 0x3f, gives indices 1, 2, 3, drawn
// as rgb, and the leftover f must not be checked against the palette.
std::vector<ValidCase> IndexedCases() {
    // 1 bpp rows of 10 pixels end inside their second byte; the bits after them are junk.
    const Bytes pal1 = Rows({{0xaa, 0xff}, {0x00, 0xbf}});
    // 4 bpp rows of 3 pixels; the unused nibble holds an index past the palette.
    const Bytes pal4 = Rows({{0x12, 0x3f}, {0x30, 0x1f}});
    // A colour count of zero stands for the full 256 entries at 8 bits, and a core header has no
    // count field at all, so both cases need a palette of this length.
    std::vector<Color> full(256, clWhite);
    // Only index 1 differs from the rest, so indices 0 and 255 both show white and a shifted
    // palette would move the red pixel.
    full[1] = clRed;
    // CorePal1 stores 0x40, bits 010, which picks yellow, aqua, yellow. Build() writes core
    // palette entries as three bytes instead of four, so reading them at the wrong stride would
    // give wrong colours.
    return {
        {"Pal1BottomUp",
         BmpFile{.width = 10,
                 .height = 2,
                 .bitsPerPixel = 1,
                 .palette = {clBlack, clWhite},
                 .pixels = pal1}
             .Build(),
         Picture({"kkkkkkkkwk", "wkwkwkwkww"})},
        {"Pal1TopDown",
         BmpFile{.width = 10,
                 .height = -2,
                 .bitsPerPixel = 1,
                 .palette = {clBlack, clWhite},
                 .pixels = pal1}
             .Build(),
         Picture({"wkwkwkwkww", "kkkkkkkkwk"})},
        {"Pal4BottomUp",
         BmpFile{.width = 3,
                 .height = 2,
                 .bitsPerPixel = 4,
                 .colorsUsed = 4,
                 .palette = kFourColours,
                 .pixels = pal4}
             .Build(),
         Picture({"bkr", "rgb"})},
        {"Pal4V5TopDown",
         BmpFile{.headerSize = kV5Header,
                 .width = 3,
                 .height = -2,
                 .bitsPerPixel = 4,
                 .colorsUsed = 4,
                 .palette = kFourColours,
                 .pixels = pal4}
             .Build(),
         Picture({"rgb", "bkr"})},
        {"Pal8ColoursUsedTopDown",
         BmpFile{.width = 3,
                 .height = -2,
                 .bitsPerPixel = 8,
                 .colorsUsed = 3,
                 .palette = {clBlack, clRed, clLime},
                 .pixels = Rows({{0, 1, 2}, {2, 2, 0}})}
             .Build(),
         Picture({"krg", "ggk"})},
        {"Pal8DefaultColoursUsed",
         BmpFile{.width = 2,
                 .height = 1,
                 .bitsPerPixel = 8,
                 .palette = full,
                 .pixels = Rows({{1, 255}})}
             .Build(),
         Picture({"rw"})},
        {"CorePal1",
         BmpFile{.headerSize = kCoreHeader,
                 .width = 3,
                 .height = 1,
                 .bitsPerPixel = 1,
                 .palette = {clYellow, clAqua},
                 .pixels = Rows({{0x40}})}
             .Build(),
         Picture({"ycy"})},
        {"CorePal8",
         BmpFile{.headerSize = kCoreHeader,
                 .width = 2,
                 .height = 2,
                 .bitsPerPixel = 8,
                 .palette = full,
                 .pixels = Rows({{0, 1}, {1, 255}})}
             .Build(),
         Picture({"rw", "wr"})},
    };
}

std::vector<ValidCase> DirectColourCases() {
    // Each triple is blue, green, red. The first stored row is red, lime, blue and the second
    // yellow, aqua, white; the 9 bytes of a row are padded to 12.
    const Bytes rgb24 =
        Rows({{0, 0, 255, 0, 255, 0, 255, 0, 0}, {0, 255, 255, 255, 255, 0, 255, 255, 255}});
    // Without bitfields a 16-bit pixel is read as 5-5-5 with its top bit ignored, so 0xfc00 is
    // pure red just as 0x7c00 is. The V5 case carries 5-6-5 masks that must have no effect:
    // through them 0x7c00 would split into red 15 and green 32 instead of full red. In the 32-bit
    // cases the fourth byte is 0xaa or 0, and the pixel is opaque either way.
    return {
        {"Rgb16DefaultsTo555",
         BmpFile{.width = 2,
                 .height = 2,
                 .bitsPerPixel = 16,
                 .pixels = Rows({Words16({0xfc00, 0x03e0}), Words16({0x001f, 0x7fff})})}
             .Build(),
         Picture({"bw", "rg"})},
        {"Rgb24BottomUp", BmpFile{.width = 3, .height = 2, .pixels = rgb24}.Build(),
         Picture({"ycw", "rgb"})},
        {"Rgb24TopDown", BmpFile{.width = 3, .height = -2, .pixels = rgb24}.Build(),
         Picture({"rgb", "ycw"})},
        {"Rgb24Core",
         BmpFile{.headerSize = kCoreHeader, .width = 3, .height = 2, .pixels = rgb24}.Build(),
         Picture({"ycw", "rgb"})},
        {"Rgb24V4",
         BmpFile{.headerSize = kV4Header, .width = 3, .height = 2, .pixels = rgb24}.Build(),
         Picture({"ycw", "rgb"})},
        {"Rgb32IgnoresTheFourthByte",
         BmpFile{.width = 2,
                 .height = 1,
                 .bitsPerPixel = 32,
                 .pixels = Words32({0xaaff0000, 0x0000ff00})}
             .Build(),
         Picture({"rg"})},
        {"Rgb32TopDown",
         BmpFile{.width = 1,
                 .height = -2,
                 .bitsPerPixel = 32,
                 .pixels = Words32({0x000000ff, 0x00ffffff})}
             .Build(),
         Picture({"b", "w"})},
        {"V5RgbIgnoresTheHeadersMasks",
         BmpFile{.headerSize = kV5Header,
                 .width = 2,
                 .height = 1,
                 .bitsPerPixel = 16,
                 .masks = {0xf800, 0x07e0, 0x001f},
                 .pixels = Rows({Words16({0x7c00, 0x03e0})})}
             .Build(),
         Picture({"rg"})},
    };
}

std::vector<ValidCase> BitfieldCases() {
    // Under the 5-6-5 masks these are red and lime in the first stored row, blue and white in the
    // second, so the bottom-up picture has blue and white on top.
    const Bytes rgbw565 = Rows({Words16({0xf800, 0x07e0}), Words16({0x001f, 0xffff})});
    // Masks are listed red, green, blue, then alpha if present. The first two files differ only in
    // the header size they state: the same 12 mask bytes follow a 40-byte header in one and belong
    // to a 52-byte header in the other, and the pixels start at 66 in both. The V4 case puts red
    // in the low byte, so 0x0000ff must come out red and not blue.
    return {
        {"Bitfields565AfterTheInfoHeader",
         BmpFile{.width = 2,
                 .height = 2,
                 .bitsPerPixel = 16,
                 .compression = kBiBitfields,
                 .masks = {0xf800, 0x07e0, 0x001f},
                 .pixels = rgbw565}
             .Build(),
         Picture({"bw", "rg"})},
        {"Bitfields565InA52ByteHeader",
         BmpFile{.headerSize = 52,
                 .width = 2,
                 .height = 2,
                 .bitsPerPixel = 16,
                 .compression = kBiBitfields,
                 .masks = {0xf800, 0x07e0, 0x001f},
                 .pixels = rgbw565}
             .Build(),
         Picture({"bw", "rg"})},
        {"Bitfields444",
         BmpFile{.width = 2,
                 .height = 1,
                 .bitsPerPixel = 16,
                 .compression = kBiBitfields,
                 .masks = {0x0f00, 0x00f0, 0x000f},
                 .pixels = Rows({Words16({0x0f00, 0x0ff0})})}
             .Build(),
         Picture({"ry"})},
        {"Bitfields32In56ByteHeader",
         BmpFile{.headerSize = 56,
                 .width = 2,
                 .height = 1,
                 .bitsPerPixel = 32,
                 .compression = kBiBitfields,
                 .masks = {0xff0000, 0xff00, 0xff, 0xff000000},
                 .pixels = Words32({0x0000ff, 0xffff00})}
             .Build(),
         Picture({"by"})},
        {"Bitfields32V4RedInTheLowByte",
         BmpFile{.headerSize = kV4Header,
                 .width = 2,
                 .height = 1,
                 .bitsPerPixel = 32,
                 .compression = kBiBitfields,
                 .masks = {0xff, 0xff00, 0xff0000},
                 .pixels = Words32({0x0000ff, 0xff0000})}
             .Build(),
         Picture({"rb"})},
        // The alpha mask is read past: decoded pictures are opaque, keyed later if need be.
        {"Bitfields32V5AlphaStaysOpaque",
         BmpFile{.headerSize = kV5Header,
                 .width = 2,
                 .height = -1,
                 .bitsPerPixel = 32,
                 .compression = kBiBitfields,
                 .masks = {0xff0000, 0xff00, 0xff, 0xff000000},
                 .pixels = Words32({0x00ff0000, 0x8000ff00})}
             .Build(),
         Picture({"rg"})},
    };
}

BmpFile Rle(std::uint32_t compression, int width, int height, Bytes stream,
            std::vector<Color> palette = kFourColours) {
    // The stream is stored as given, without row padding, because a compressed stream marks its
    // own row ends. The colour count follows the palette, so with the default one index 4 is the
    // first that is out of range. The depth is derived from the compression, and a code other than
    // kBiRle8 gives 4 bits.
    return BmpFile{.width = width,
                   .height = height,
                   .bitsPerPixel = static_cast<std::uint16_t>(compression == kBiRle8 ? 8 : 4),
                   .compression = compression,
                   .colorsUsed = static_cast<std::uint32_t>(palette.size()),
                   .palette = palette,
                   .pixels = std::move(stream)};
}

// A pair with a nonzero first byte is a run: count, then index. After a zero byte, 0 ends the
// line, 1 ends the bitmap, 2 moves right and up by the next two bytes, and a count from 3 on
// announces that many literal indices, padded to an even number of bytes. Rows are drawn from the
// bottom, so {4, 1, 0, 0, 2, 2, 2, 3, 0, 1} puts rrrr at the bottom and ggbb above it.
std::vector<ValidCase> RleCases() {
    // Skipped pixels take palette entry 0, and those cases make it yellow or aqua so that an
    // untouched pixel cannot pass for black. In the Rle8 delta case, one red pixel leaves x at 1;
    // the move by 2 and 1 leads to x 3 in the next row up, where the blue pixel lands. A line end
    // after the last row is accepted as long as nothing is drawn there.
    return {
        {"Rle8RunsAndLineEnd", Rle(kBiRle8, 4, 2, {4, 1, 0, 0, 2, 2, 2, 3, 0, 1}).Build(),
         Picture({"ggbb", "rrrr"})},
        // Three pixels take one padding byte, which holds a real index to catch its misuse.
        {"Rle8OddAbsoluteRunIsPadded", Rle(kBiRle8, 4, 1, {0, 3, 1, 2, 3, 2, 1, 1, 0, 1}).Build(),
         Picture({"rgbr"})},
        {"Rle8EvenAbsoluteRun", Rle(kBiRle8, 4, 1, {0, 4, 3, 2, 1, 0, 0, 1}).Build(),
         Picture({"bgrk"})},
        {"Rle8DeltaSkipsPixels",
         Rle(kBiRle8, 4, 3, {1, 1, 0, 2, 2, 1, 1, 3, 0, 1}, {clYellow, clRed, clLime, clBlue})
             .Build(),
         Picture({"yyyy", "yyyb", "ryyy"})},
        {"Rle8EarlyEndLeavesTheFirstColour",
         Rle(kBiRle8, 3, 2, {2, 1, 0, 1}, {clYellow, clRed}).Build(), Picture({"yyy", "rry"})},
        {"Rle8LineEndAfterTheLastRow", Rle(kBiRle8, 2, 1, {2, 1, 0, 0, 0, 1}).Build(),
         Picture({"rr"})},
        {"Rle4RunAlternatesNibbles", Rle(kBiRle4, 5, 1, {5, 0x12, 0, 1}).Build(),
         Picture({"rgrgr"})},
        // Five nibbles fill three bytes and take a padding byte; four fill two and take none.
        {"Rle4AbsoluteRuns",
         Rle(kBiRle4, 8, 2,
             {0, 5, 0x12, 0x30, 0x1f, 0x33, 3, 0x33, 0, 0, 0, 4, 0x23, 0x21, 4, 0, 0, 1})
             .Build(),
         Picture({"gbgrkkkk", "rgbkrbbb"})},
        {"Rle4DeltaAndEarlyEnd",
         Rle(kBiRle4, 4, 2, {0, 2, 1, 1, 2, 0x11, 0, 1}, {clAqua, clRed}).Build(),
         Picture({"crrc", "cccc"})},
    };
}

std::vector<ValidCase> ValidCases() {
    std::vector<ValidCase> cases;
    // A new group of cases has to be added to this list to be run.
    for (auto part : {IndexedCases, DirectColourCases, BitfieldCases, RleCases}) {
        // The loop keeps the returned vector alive until it ends, so its elements can be moved out
        // instead of copying whole files.
        for (ValidCase& c : part()) cases.push_back(std::move(c));
    }
    return cases;
}

// Both tests below run for each valid case, once with the complete file and once for all its
// shorter lengths.
class ValidBmpTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidBmpTest, DecodesToTheExpectedOpaquePixels) {
    const Bytes& file = GetParam().file;
    EXPECT_EQ(DecodeExactly(file, file.size()), GetParam().expected);
}

// Each case ends exactly where its data ends, so no shorter copy holds a whole bitmap: every
// one is refused, and none is read past its end.
TEST_P(ValidBmpTest, EveryCopyCutShortIsRefused) {
    const Bytes& file = GetParam().file;
    // The lengths run from 0 to one byte short. Losing that one byte already matters: in a
    // run-length case it splits the closing 0, 1 pair, and in Rgb24BottomUp it removes only row
    // padding, which is required too. A new case must therefore carry no spare bytes at its end.
    for (std::size_t size = 0; size < file.size(); ++size) {
        EXPECT_EQ(RefusalOf(file, size), kInvalid) << "cut to " << size << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ValidBmpTest, ::testing::ValuesIn(ValidCases()),
                         [](const auto& info) { return info.param.name; });

TEST(BmpReaderTest, SidesOfExactlyTheLargestSizeAreAccepted) {
    // A single row of three bytes a pixel; it needs no padding as long as the largest side is a
    // multiple of 4.
    const Bytes wide = BmpFile{.width = kMaxBmpSide, .pixels = Bytes(3 * kMaxBmpSide)}.Build();
    // One pixel of three bytes is padded to 4, hence four bytes for each row. The height is
    // negative in the file, yet the decoded height must come out positive.
    const Bytes tall = BmpFile{.height = -kMaxBmpSide, .pixels = Bytes(4 * kMaxBmpSide)}.Build();
    EXPECT_EQ(DecodeBmp(wide).width, kMaxBmpSide);
    EXPECT_EQ(DecodeBmp(tall).height, kMaxBmpSide);
}

// ---- Mask scaling.

struct MaskCase {
    // The masks are given in the order red, green, blue, and the value is the raw pixel they are
    // applied to.
    std::string name;
    std::uint16_t bitsPerPixel;
    std::vector<std::uint32_t> masks;
    std::uint32_t value;
    Color expected;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class BmpMaskTest : public ::testing::TestWithParam<MaskCase> {};

// A channel of n bits spans 0..255 in full, its value rounded to the nearest 8-bit step.
TEST_P(BmpMaskTest, ScalesEachChannelToEightBits) {
    const MaskCase& c = GetParam();
    Bytes pixel;
    // Another depth would leave the pixel empty and the file without its row, so a new case has to
    // use 16 or 32 bits.
    if (c.bitsPerPixel == 16) Put16(pixel, c.value);
    if (c.bitsPerPixel == 32) Put32(pixel, c.value);
    // The image keeps the default size of 1 by 1, and Rows() pads a 16-bit pixel to the four bytes
    // a row must have.
    const Bytes file = BmpFile{.bitsPerPixel = c.bitsPerPixel,
                               .compression = kBiBitfields,
                               .masks = c.masks,
                               .pixels = Rows({pixel})}
                           .Build();
    EXPECT_EQ(DecodeBmp(file).At(0, 0), PixelOf(c.expected));
}

// A channel value v of n bits becomes v * 255 / (2^n - 1), rounded. For 0x8410 the channels are
// 16, 32 and 16: 16 * 255 / 31 is 131.6, giving 132, and 32 * 255 / 63 is 129.5, giving 130.
// Cutting off the fraction would give 131 and 129. In the ten-bit case 512 * 255 / 1023 is 127.6,
// giving 128.
INSTANTIATE_TEST_SUITE_P(
    Masks, BmpMaskTest,
    ::testing::Values(MaskCase{"Mid565", 16, {0xf800, 0x07e0, 0x001f}, 0x8410, RGB(132, 130, 132)},
                      MaskCase{"Low565", 16, {0xf800, 0x07e0, 0x001f}, 0x0821, RGB(8, 4, 8)},
                      MaskCase{"OneBitEach", 16, {0x4, 0x2, 0x1}, 0x5, RGB(255, 0, 255)},
                      MaskCase{"TenBits",
                               32,
                               {0x3ff00000, 0xffc00, 0x3ff},
                               1023u << 20 | 512u << 10,
                               RGB(255, 128, 0)}),
    [](const auto& info) { return info.param.name; });

// ---- Hostile files.

struct HostileCase {
    // There is no expected text here, as the suite compares each of these files with kInvalid.
    std::string name;
    Bytes file;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// The 16 pixel bytes are more than a 1 by 1 image needs, so a case with a zero side is not refused
// for want of data.
BmpFile Sized(std::int32_t width, std::int32_t height) {
    return BmpFile{.width = width, .height = height, .pixels = Bytes(16)};
}

// The file is complete apart from its depth and compression: a palette of 2^bpp entries up to 8
// bits, so 128 for a depth of 7, and 8 pixel bytes, enough for one pixel even at 64 bits. A
// refusal thus comes from the combination itself.
BmpFile Depth(std::uint32_t headerSize, std::uint16_t bpp, std::uint32_t compression) {
    return BmpFile{.headerSize = headerSize,
                   .bitsPerPixel = bpp,
                   .compression = compression,
                   .palette = bpp <= 8 ? std::vector<Color>(1u << bpp) : std::vector<Color>{},
                   .pixels = Bytes(8)};
}

// Four bytes hold one padded 16-bit pixel or one 32-bit pixel, so only the masks can make the file
// invalid.
BmpFile Masked(std::vector<std::uint32_t> masks, std::uint16_t bpp = 16) {
    return BmpFile{.bitsPerPixel = bpp,
                   .compression = kBiBitfields,
                   .masks = std::move(masks),
                   .pixels = Bytes(4)};
}

std::vector<HostileCase> HeaderCases() {
    // The edits below rely on this layout: bytes 0 and 1 are the signature, and bytes 14 to 17 are
    // the header size with its lowest byte first.
    const Bytes good = Rgb24OneByOne();
    // Writing 0xff at 17 sets the top byte of the header size, and a V5 header would need 14 + 124
    // = 138 bytes of a 58-byte file. INT32_MIN has no positive counterpart in 32 bits, so a height
    // may not simply be negated before its range is checked. For the huge claim, 100000 * 100000
    // does not fit in 32 bits either, and a wrapped product could look small.
    return {
        {"Empty", {}},
        {"NotBm", With(good, 1, 'A')},
        {"PngSignature", {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}},
        {"HeaderSize64", With(good, 14, 64)},
        {"HeaderSizeZero", With(good, 14, 0)},
        {"HeaderSizeHuge", With(good, 17, 0xff)},
        {"V5HeaderLongerThanTheFile", With(good, 14, kV5Header)},
        {"PlanesZero", BmpFile{.planes = 0, .pixels = Rows({{1, 2, 3}})}.Build()},
        {"PlanesTwo", BmpFile{.planes = 2, .pixels = Rows({{1, 2, 3}})}.Build()},
        {"WidthZero", Sized(0, 1).Build()},
        {"HeightZero", Sized(1, 0).Build()},
        {"WidthNegative", Sized(-1, 1).Build()},
        {"Width1025", Sized(kMaxBmpSide + 1, 1).Build()},
        {"Height1025", Sized(1, kMaxBmpSide + 1).Build()},
        {"TopDown1025", Sized(1, -kMaxBmpSide - 1).Build()},
        {"HeightMostNegative", Sized(1, INT32_MIN).Build()},
        {"WidthMostNegative", Sized(INT32_MIN, 1).Build()},
        {"HugeClaim", Sized(100000, 100000).Build()},
        {"LargestSizeWithoutItsPixels", Sized(kMaxBmpSide, kMaxBmpSide).Build()},
        {"CoreWidth1025",
         BmpFile{.headerSize = kCoreHeader, .width = kMaxBmpSide + 1, .pixels = Bytes(16)}.Build()},
    };
}

std::vector<HostileCase> FormatCases() {
    // Depth and compression are valid only as a pair: RLE8 needs 8 bits, RLE4 needs 4, and
    // bitfields are refused at 8 and 24. The JPEG and PNG codes appear both with depth 0 and with
    // an ordinary depth, so that the code alone must lead to the refusal. A core header is refused
    // at 16 and 32 bits, although an info header allows both.
    return {
        {"Bpp0", Depth(kInfoHeader, 0, kBiRgb).Build()},
        {"Bpp2", Depth(kInfoHeader, 2, kBiRgb).Build()},
        {"Bpp7", Depth(kInfoHeader, 7, kBiRgb).Build()},
        {"Bpp64", Depth(kInfoHeader, 64, kBiRgb).Build()},
        {"Core16Bpp", Depth(kCoreHeader, 16, kBiRgb).Build()},
        {"Core32Bpp", Depth(kCoreHeader, 32, kBiRgb).Build()},
        {"Jpeg", Depth(kInfoHeader, 0, kBiJpeg).Build()},
        {"JpegClaiming24Bpp", Depth(kInfoHeader, 24, kBiJpeg).Build()},
        {"Png", Depth(kInfoHeader, 0, kBiPng).Build()},
        {"PngClaiming32Bpp", Depth(kInfoHeader, 32, kBiPng).Build()},
        {"AlphaBitfields", Depth(kInfoHeader, 32, 6).Build()},
        {"CompressionHuge", Depth(kInfoHeader, 24, 0x80000000).Build()},
        {"Rle8At4Bpp", Depth(kInfoHeader, 4, kBiRle8).Build()},
        {"Rle4At8Bpp", Depth(kInfoHeader, 8, kBiRle4).Build()},
        {"BitfieldsAt24Bpp", Depth(kInfoHeader, 24, kBiBitfields).Build()},
        {"BitfieldsAt8Bpp", Depth(kInfoHeader, 8, kBiBitfields).Build()},
        {"RleTopDown",
         [] {
             // The same stream is valid for a bottom-up image of 2 by 1, so the negative height
             // alone makes this file invalid.
             BmpFile file = Rle(kBiRle8, 2, 1, {2, 1, 0, 1});
             file.height = -1;
             return file.Build();
         }()},
    };
}

std::vector<HostileCase> LayoutCases() {
    // Needed only for its length of 58, which is also the length of the files that offset()
    // builds.
    const Bytes good = Rgb24OneByOne();
    const auto offset = [](std::uint32_t at) {
        // Only the stated pixel offset changes; the pixels stay at 54, directly after the headers.
        return BmpFile{.pixels = Rows({{1, 2, 3}}), .pixelsAt = at}.Build();
    };
    // An offset inside the palette or the masks still leaves enough bytes for the pixels, so it
    // must be compared with the end of those tables and not just with the end of the file. With
    // 0xffffffff, adding a row size in 32 bits would wrap around. Of the masks, 0xf800 and 0x0fe0
    // share bit 0x0800, while 0xf0f0 overlaps neither of the others and is refused for its gap. In
    // 0x15 the second nibble is a visible pixel, so its index 5 counts here.
    return {
        {"OffsetPastTheEnd", offset(200)},
        {"OffsetAtTheEnd", offset(static_cast<std::uint32_t>(good.size()))},
        {"OffsetHuge", offset(0xffffffff)},
        {"OffsetZero", offset(0)},
        {"OffsetInsideTheHeader", offset(30)},
        {"OffsetInsideThePalette",
         BmpFile{
             .bitsPerPixel = 1, .palette = {clRed, clLime}, .pixels = Rows({{0}}), .pixelsAt = 58}
             .Build()},
        {"OffsetInsideTheMasks", BmpFile{.bitsPerPixel = 16,
                                         .compression = kBiBitfields,
                                         .masks = {0xf800, 0x7e0, 0x1f},
                                         .pixels = Bytes(4),
                                         .pixelsAt = 54}
                                     .Build()},
        {"PaletteShorterThanColoursUsed", BmpFile{.bitsPerPixel = 8,
                                                  .colorsUsed = 200,
                                                  .palette = {clRed, clLime},
                                                  .pixels = Rows({{0}})}
                                              .Build()},
        {"PaletteShorterThanItsDefaultSize",
         BmpFile{.bitsPerPixel = 8, .palette = {clRed, clLime}, .pixels = Rows({{0}})}.Build()},
        {"ColoursUsedPastTheDepth", BmpFile{.bitsPerPixel = 1,
                                            .colorsUsed = 3,
                                            .palette = {clRed, clLime, clBlue},
                                            .pixels = Rows({{0}})}
                                        .Build()},
        {"ColoursUsedHuge",
         BmpFile{
             .bitsPerPixel = 8, .colorsUsed = 0xffffffff, .palette = {clRed}, .pixels = Rows({{0}})}
             .Build()},
        {"Index8PastThePalette", BmpFile{.width = 2,
                                         .bitsPerPixel = 8,
                                         .colorsUsed = 2,
                                         .palette = {clRed, clLime},
                                         .pixels = Rows({{1, 2}})}
                                     .Build()},
        {"Index4PastThePalette", BmpFile{.width = 2,
                                         .bitsPerPixel = 4,
                                         .colorsUsed = 2,
                                         .palette = {clRed, clLime},
                                         .pixels = Rows({{0x15}})}
                                     .Build()},
        {"LastRowMissing", BmpFile{.width = 1, .height = 2, .pixels = Rows({{1, 2, 3}})}.Build()},
        {"LastRowsPaddingMissing", BmpFile{.pixels = {1, 2, 3}}.Build()},
        {"ZeroRedMask", Masked({0, 0x7e0, 0x1f}).Build()},
        {"AllMasksZero", Masked({0, 0, 0}).Build()},
        {"OverlappingMasks", Masked({0xf800, 0x0fe0, 0x1f}).Build()},
        {"MaskWithAGap", Masked({0xf0f0, 0x0f00, 0x000f}).Build()},
        {"MaskPastSixteenBits", Masked({0x1f0000, 0x7e0, 0x1f}).Build()},
        {"FullWordMaskOverlapping", Masked({0xffffffff, 0xff00, 0xff}, 32).Build()},
        {"MasksMissing", BmpFile{.bitsPerPixel = 16, .compression = kBiBitfields}.Build()},
    };
}

std::vector<HostileCase> RleHostileCases() {
    // Both helpers keep the default palette of four colours, so 4 is the lowest invalid index.
    const auto rle8 = [](int width, int height, Bytes stream) {
        return Rle(kBiRle8, width, height, std::move(stream)).Build();
    };
    const auto rle4 = [](int width, int height, Bytes stream) {
        return Rle(kBiRle4, width, height, std::move(stream)).Build();
    };
    // Limits apply to the position reached, not to a single step: two runs of 2 each fit a row of
    // 3, but together they end at 4. A move outside the image is refused even when nothing is
    // drawn after it. One line end after the last row is valid, a second is not. The closing 0, 1
    // is required even when all pixels are set, and seven literal nibbles need four bytes where
    // the stream has two.
    return {
        {"Rle8RunPastTheRowEnd", rle8(2, 1, {3, 1, 0, 1})},
        {"Rle8RunPastTheRowEndAfterARun", rle8(3, 1, {2, 1, 2, 1, 0, 1})},
        {"Rle8AbsoluteRunPastTheRowEnd", rle8(2, 1, {0, 3, 1, 1, 1, 0, 0, 1})},
        {"Rle8AbsoluteRunPastTheDataEnd", rle8(8, 1, {0, 5, 1, 2})},
        {"Rle8DeltaPastTheRowEnd", rle8(2, 2, {0, 2, 3, 0, 0, 1})},
        {"Rle8DeltaPastTheImage", rle8(2, 2, {0, 2, 0, 2, 0, 1})},
        {"Rle8DeltaPastTheImageWithoutDrawing", rle8(2, 2, {0, 2, 255, 255, 0, 1})},
        {"Rle8LineEndPastTheImage", rle8(2, 1, {0, 0, 0, 0, 0, 1})},
        {"Rle8RunAfterTheLastRow", rle8(2, 1, {2, 1, 0, 0, 1, 1, 0, 1})},
        {"Rle8WithoutEndOfBitmap", rle8(2, 1, {2, 1})},
        {"Rle8IndexPastThePalette", rle8(2, 1, {2, 4, 0, 1})},
        {"Rle8AbsoluteIndexPastThePalette", rle8(4, 1, {0, 3, 1, 9, 1, 0, 0, 1})},
        {"Rle4RunPastTheRowEnd", rle4(3, 1, {4, 0x12, 0, 1})},
        {"Rle4AbsoluteRunPastTheDataEnd", rle4(8, 1, {0, 7, 0x12, 0x31})},
        {"Rle4IndexPastThePalette", rle4(2, 1, {2, 0x14, 0, 1})},
    };
}

std::vector<HostileCase> HostileCases() {
    std::vector<HostileCase> cases;
    // The groups are joined into one suite, so the case names must differ across all four of them.
    for (auto part : {HeaderCases, FormatCases, LayoutCases, RleHostileCases}) {
        for (HostileCase& c : part()) cases.push_back(std::move(c));
    }
    return cases;
}

class HostileBmpTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileBmpTest, IsRefusedAsInvalid) {
    const Bytes& file = GetParam().file;
    // The whole file is passed, so a refusal stems from what the file says and not from a cut made
    // by the test.
    EXPECT_EQ(RefusalOf(file, file.size()), kInvalid);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileBmpTest, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
