// picture_assets_test.cpp: tests that the shipped pictures are what the game can load and show.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>

#include "platform/picture.h"
#include "tests/support/temp_dir.h"
#include "tools/cell_pictures.h"
#include "tools/pixel_art.h"

namespace {

std::string AssetPath(const PictureFile& file) {
    return std::string(WENDELOOP_ASSETS_DIR) + "/" + std::string(file.file);
}

// Reads a little-endian number from the bitmap header.
int HeaderField(const std::string& bytes, size_t at, int size) {
    int value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value * 256 + static_cast<unsigned char>(bytes.at(at + static_cast<size_t>(i)));
    }
    return value;
}

class PictureAssetTest : public ::testing::TestWithParam<PictureFile> {};

TEST_P(PictureAssetTest, IsA24BitWindowsBitmapOfOneCell) {
    const std::string bytes = ReadBytes(AssetPath(GetParam()));
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(HeaderField(bytes, 18, 4), 40);  // width
    EXPECT_EQ(HeaderField(bytes, 22, 4), 40);  // height, rows stored bottom up
    EXPECT_EQ(HeaderField(bytes, 28, 2), 24);  // bits per pixel
    EXPECT_EQ(HeaderField(bytes, 30, 4), 0);   // uncompressed
}

// A transparent picture loses the colour of its bottom-left pixel, so that pixel must be the
// key colour and the picture must show something else; a picture drawn whole must not use the
// key colour anywhere.
TEST_P(PictureAssetTest, KeyColourSitsOnlyWhereTheGameLeavesItOut) {
    const QImage image(QString::fromStdString(AssetPath(GetParam())));
    ASSERT_FALSE(image.isNull());
    int keyed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) keyed += image.pixel(x, y) == kKey ? 1 : 0;
    }
    if (GetParam().transparent) {
        EXPECT_EQ(image.pixel(0, image.height() - 1), kKey);
        EXPECT_GT(keyed, 0);
        EXPECT_LT(keyed, image.width() * image.height() * 3 / 4) << "hardly anything shows";
    } else {
        EXPECT_EQ(keyed, 0);
    }
}

// The assets are the generator's output: a change to the drawing code needs the files remade.
TEST_P(PictureAssetTest, MatchesWhatMakePicturesDraws) {
    const QImage image(QString::fromStdString(AssetPath(GetParam())));
    const QImage drawn = PaintPicture(GetParam().picture).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), drawn)
        << "run make_pictures assets/ to remake the pictures";
}

INSTANTIATE_TEST_SUITE_P(Assets, PictureAssetTest, ::testing::ValuesIn(kPictureFiles),
                         [](const testing::TestParamInfo<PictureFile>& info) {
                             std::string name(info.param.file);
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
