// picture_set_test.cpp: loading the pictures and the errors that a bad file gives.
#include "platform/picture_set.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/exceptions.h"
#include "platform/raster/bmp_reader.h"
#include "tests/support/qt_test_app.h"

namespace {

// A bitmap header that claims the given size, followed by a few bytes of pixels.
QByteArray BitmapHeader(qint32 width, qint32 height) {
    QByteArray bytes("BM");
    // Both helpers append a value's bytes as they lie in memory, so callers convert to
    // little-endian first; a zero needs no conversion.
    auto put32 = [&](quint32 v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](quint16 v) { bytes.append(reinterpret_cast<const char*>(&v), 2); };
    // The 54 header bytes and the 16 pixel bytes below give the true file length of 70, whatever
    // size the header claims.
    put32(qToLittleEndian<quint32>(54 + 16));
    put32(0);
    put32(qToLittleEndian<quint32>(54));
    put32(qToLittleEndian<quint32>(40));
    put32(qToLittleEndian<quint32>(static_cast<quint32>(width)));
    // The cast keeps the bit pattern of a negative height, so -1 is stored as 0xffffffff and still
    // reads back as negative.
    put32(qToLittleEndian<quint32>(static_cast<quint32>(height)));
    put16(qToLittleEndian<quint16>(1));
    put16(qToLittleEndian<quint16>(24));
    for (int i = 0; i < 6; ++i) put32(0);
    bytes.append(16, '\x7f');
    return bytes;
}

class PictureSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(dir_.isValid());
    }
    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }

    // Runs a load and returns the message of the error of type E that it throws.
    template <typename E>
    std::string ErrorOf(const std::string& path) {
        // Only an error of type E is caught; one of another type leaves this function and fails
        // the test.
        try {
            pictures_.Load(Picture::Wall, path, false);
        } catch (const E& error) {
            return error.what();
        }
        // A load that succeeds is recorded without ending the test, so a loop over several files
        // goes on.
        ADD_FAILURE() << "no error for " << path;
        return {};
    }

    QTemporaryDir dir_;
    PictureSet pictures_;
};

TEST_F(PictureSetTest, MissingFileNamesItsFullPathAndTheSystemsReason) {
    const QString cwd = QDir::currentPath();
    // The load gets a bare relative name, so the full path in the message can only come from
    // resolving it against the current directory.
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    const std::string message = ErrorOf<EFOpenError>("ster.bmp");
    // The current directory belongs to the whole process, so it is put back before the checks.
    QDir::setCurrent(cwd);
    const std::string full = QFileInfo(dir_.filePath("ster.bmp")).absoluteFilePath().toStdString();
    EXPECT_EQ(message, "Cannot open file \"" + full + "\". No such file or directory");
}

TEST_F(PictureSetTest, FilesThatAreNoWindowsBitmapAreInvalid) {
    WriteBytes(dir_.filePath("text.bmp"), "this is no picture\r\n");
    WriteBytes(dir_.filePath("empty.bmp"), "");
    // Twenty bytes end halfway through the width field, which occupies bytes 18 to 21.
    WriteBytes(dir_.filePath("cut.bmp"), BitmapHeader(40, 40).left(20));
    // The explicit "PNG" overrides the suffix, so a well-formed picture of another format sits
    // behind a .bmp name.
    QImage(8, 8, QImage::Format_RGB32).save(dir_.filePath("png.bmp"), "PNG");
    for (const char* name : {"text.bmp", "empty.bmp", "cut.bmp", "png.bmp"}) {
        EXPECT_EQ(ErrorOf<EInvalidGraphic>(Path(name)), "Bitmap image is not valid") << name;
        EXPECT_TRUE(pictures_.Image(Picture::Wall).Empty()) << name;
    }
}

TEST_F(PictureSetTest, BitmapClaimingAHugeSizeIsRefusedBeforeDecoding) {
    // At 24 bits this claims 30,000,000,000 bytes of pixels, more than 32 bits can count, against
    // the 16 present.
    WriteBytes(dir_.filePath("huge.bmp"), BitmapHeader(100000, 100000));
    WriteBytes(dir_.filePath("tall.bmp"), BitmapHeader(4, -(kMaxBmpSide + 1)));
    EXPECT_EQ(ErrorOf<EInvalidGraphic>(Path("huge.bmp")), "Bitmap image is not valid");
    EXPECT_EQ(ErrorOf<EInvalidGraphic>(Path("tall.bmp")), "Bitmap image is not valid");
}

TEST_F(PictureSetTest, ValidBitmapLoadsAtItsOwnSize) {
    WriteTestBitmap(dir_.filePath("muur.bmp"), qRgb(9, 8, 7), qRgb(1, 2, 3), 40);
    pictures_.Load(Picture::Wall, Path("muur.bmp"), false);
    const Raster& wall = pictures_.Image(Picture::Wall);
    ASSERT_EQ(wall.width, 40);
    ASSERT_EQ(wall.height, 40);
    // The three channels of each colour differ, so swapping red and blue would show, and opposite
    // corners are read to catch misplaced rows.
    EXPECT_EQ(wall.At(0, 39), PixelOf(RGB(1, 2, 3)));
    EXPECT_EQ(wall.At(39, 0), PixelOf(RGB(9, 8, 7)));
}

TEST_F(PictureSetTest, LoadAllStopsAtTheFirstFailureLeavingLaterPicturesEmpty) {
    for (const char* name : {"muur.bmp", "muur2.bmp", "muur3.bmp", "blok.bmp", "ablok.bmp",
                             "deur.bmp", "pop1.bmp", "pop2.bmp", "knop.bmp"}) {
        WriteTestBitmap(dir_.filePath(name), qRgb(200, 0, 0), qRgb(0, 0, 0));
    }
    EXPECT_THROW(pictures_.LoadAll(dir_.path().toStdString()), EFOpenError);
    for (const PictureFile& entry : kPictureFiles) {
        // The comparison relies on the enumerators standing in load order, with Star as the first
        // picture that fails.
        const bool loaded = entry.picture < Picture::Star;
        EXPECT_EQ(pictures_.Image(entry.picture).Empty(), !loaded) << entry.file;
    }
}

// A pipe or a folder in a picture's place is refused at once, never waited on.
TEST_F(PictureSetTest, PipeOrFolderInAPicturesPlaceIsRefusedWithoutWaiting) {
    // Opening a pipe for reading normally blocks until a writer appears, so a plain open would
    // hang here. Mode 0600 keeps permissions from being the cause of the refusal.
    ASSERT_EQ(mkfifo(dir_.filePath("ster.bmp").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("knop.bmp")));
    for (const char* name : {"ster.bmp", "knop.bmp"}) {
        EXPECT_EQ(ErrorOf<EFOpenError>(Path(name)),
                  "Cannot open file \"" + Path(name) + "\". Not a regular file")
            << name;
    }
}

}  // namespace
