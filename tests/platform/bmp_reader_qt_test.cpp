// bmp_reader_qt_test.cpp: our bitmap reader against Qt's on the shipped pictures and seed files.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/raster/bmp_reader.h"
#include "tests/support/qt_test_app.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = WENDELOOP_SOURCE_DIR;

std::vector<fs::path> FilesIn(const fs::path& dir, const std::string& extension = "") {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (extension.empty() || entry.path().extension() == extension) files.push_back(entry);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a file the way the pictures were read before: Qt's reader, told it is a bitmap.
QImage ReadWithQt(const fs::path& path) {
    QImageReader reader(QString::fromStdString(path.string()), "bmp");
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

// Returns the bits per pixel an info header states, or 0 for a file too short to say.
int BitsPerPixel(const std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kAt = 28;
    return bytes.size() > kAt + 1 ? bytes[kAt] | bytes[kAt + 1] << 8 : 0;
}

// Checks that Qt reads the same size and colours; our pixels are opaque whatever Qt's alpha.
// Qt widens a 5-bit channel to 248 at most where we span 0..255, so 16-bit pixels are compared
// in the top four bits of each channel, which both readers take from the stored bits alone.
void ExpectSameAsQt(const fs::path& path, const std::vector<std::uint8_t>& bytes,
                    const QImage& theirs) {
    const Raster ours = DecodeBmp(bytes);
    ASSERT_FALSE(theirs.isNull()) << path << " is refused by Qt";
    ASSERT_EQ(QSize(ours.width, ours.height), theirs.size()) << path;
    const int shift = BitsPerPixel(bytes) == 16 ? 4 : 0;
    const auto comparable = [shift](int red, int green, int blue) {
        return RGB(red >> shift, green >> shift, blue >> shift);
    };
    for (int y = 0; y < ours.height; ++y) {
        for (int x = 0; x < ours.width; ++x) {
            const Color mine = ColorOf(ours.At(x, y));
            const QRgb pixel = theirs.pixel(x, y);
            ASSERT_EQ(comparable(RedOf(mine), GreenOf(mine), BlueOf(mine)),
                      comparable(qRed(pixel), qGreen(pixel), qBlue(pixel)))
                << path << " at " << x << "," << y;
        }
    }
}

bool IsAccepted(const std::vector<std::uint8_t>& bytes) {
    try {
        DecodeBmp(bytes);
        return true;
    } catch (const EInvalidGraphic&) {
        return false;
    }
}

std::vector<fs::path> Seeds(const char* target) {
    return FilesIn(kSourceDir / "fuzz" / "corpus" / target);
}

class BmpReaderQtTest : public ::testing::Test {
  protected:
    void SetUp() override { TestApp(); }
};

TEST_F(BmpReaderQtTest, ShippedPicturesDecodeAsQtReadsThem) {
    const std::vector<fs::path> pictures = FilesIn(kSourceDir / "assets", ".bmp");
    ASSERT_FALSE(pictures.empty());
    for (const fs::path& path : pictures) ExpectSameAsQt(path, ReadAll(path), ReadWithQt(path));
}

// These seeds are plain, complete bitmaps or plainly not bitmaps at all, so both readers must
// agree on which ones are pictures as well as on their pixels.
TEST_F(BmpReaderQtTest, PictureSeedsAreAcceptedAndDecodedAsQtDoes) {
    const std::vector<fs::path> seeds = Seeds("picture_fuzz");
    ASSERT_FALSE(seeds.empty());
    for (const fs::path& path : seeds) {
        const std::vector<std::uint8_t> bytes = ReadAll(path);
        const QImage theirs = ReadWithQt(path);
        ASSERT_EQ(IsAccepted(bytes), !theirs.isNull()) << path;
        if (!theirs.isNull()) ExpectSameAsQt(path, bytes, theirs);
    }
}

// Our reader is the stricter one and knows the 52- and 56-byte headers that Qt does not, so
// only seeds that both read are compared. Qt leaves the pixels an RLE stream skips undefined,
// where we give them the first palette colour; the seeds with such gaps say so in their names.
TEST_F(BmpReaderQtTest, BitmapSeedsThatBothReadersAcceptHaveTheSamePixels) {
    int compared = 0;
    for (const fs::path& path : Seeds("bmp_fuzz")) {
        const std::vector<std::uint8_t> bytes = ReadAll(path);
        const QImage theirs = ReadWithQt(path);
        if (theirs.isNull() || !IsAccepted(bytes)) continue;
        if (path.filename().string().find("_gaps") != std::string::npos) continue;
        ExpectSameAsQt(path, bytes, theirs);
        ++compared;
    }
    // Guards against a wrong folder turning the test into one that checks nothing.
    EXPECT_GT(compared, 0);
}

}  // namespace
