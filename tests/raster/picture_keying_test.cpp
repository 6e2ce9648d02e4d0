// picture_keying_test.cpp: keying out the bottom-left colour of a picture.
#include "platform/raster/picture_keying.h"

#include <gtest/gtest.h>

#include <utility>

#include "bmp_builder.h"

namespace {

// Only an exact match is keyed: the bottom-right pixel is one step off black and stays.
TEST(PictureKeyingTest, EveryPixelOfTheBottomLeftColourBecomesTransparentBlack) {
    Raster raster = Picture({"rkr", "kgk", "krk"});
    raster.At(2, 2) = PixelOf(RGB(0, 0, 1));
    Raster expected = raster;
    for (const auto& [x, y] : {std::pair{1, 0}, {0, 1}, {2, 1}, {0, 2}}) expected.At(x, y) = 0;
    KeyBottomLeft(raster);
    EXPECT_EQ(raster, expected);
}

// A picture arriving with an alpha channel still shows every pixel that is not the key.
TEST(PictureKeyingTest, OtherPixelsBecomeOpaque) {
    Raster raster(2, 1, PixelOf(clRed));
    raster.At(1, 0) = ColorOf(PixelOf(clLime));
    KeyBottomLeft(raster);
    EXPECT_EQ(raster.At(0, 0), Pixel{0});
    EXPECT_EQ(raster.At(1, 0), PixelOf(clLime));
}

TEST(PictureKeyingTest, EmptyRasterIsLeftAlone) {
    Raster raster;
    KeyBottomLeft(raster);
    EXPECT_TRUE(raster.Empty());
}

}  // namespace
