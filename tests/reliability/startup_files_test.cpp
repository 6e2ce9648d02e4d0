// startup_files_test.cpp: the real window started over bad pictures and score files, and a
// new best that cannot be saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "platform/key_codes.h"
#include "platform/qt/application.h"
#include "tests/support/window_fixture.h"

namespace {

// A window started in a folder of its own that holds the shipped pictures and score file.
class StartupFilesTest : public WindowTest {
  protected:
    void Report(const std::string& title, const std::string& text) override {
        EXPECT_EQ(title, ApplicationTitle());
        reports_.push_back(text);
    }
    QString File(const char* name) const { return dir_.filePath(name); }
    // Writes a score file of `count` lines "N : 100+N", one of them replaced if asked.
    void WriteScore(int count, int badLine = 0, const char* bad = "") {
        QByteArray bytes;
        for (int level = 1; level <= count; ++level) {
            const std::string line =
                level == badLine ? bad
                                 : std::to_string(level) + " : " + std::to_string(100 + level);
            bytes += QByteArray::fromStdString(line) + "\r\n";
        }
        WriteBytes(File("score"), bytes);
    }
    // Tells whether a level can be started: the list has a line to click and takes clicks.
    bool StartsLevel(TForm1& form, int line) {
        QListWidget* list = form.ListView1().Widget();
        if (list->count() <= line || !list->isEnabled()) return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(line)).center());
        return form.game().state.GameActive && form.game().state.Level == line + 1;
    }

    std::vector<std::string> reports_;
};

// Pictures load in a fixed order and the first failure ends the activation: the pictures
// before it are loaded, it and the later ones stay empty, and the score file is never read.
void ExpectPicturesUpTo(const TForm1& form, Picture failed) {
    for (const PictureFile& entry : kPictureFiles) {
        EXPECT_EQ(form.Pictures().Image(entry.picture).Empty(), entry.picture >= failed)
            << entry.file;
    }
}

void ExpectNoScoresRead(TForm1& form) {
    for (int level = 1; level <= kLevelCount; ++level)
        EXPECT_EQ(form.game().state.BestScores[static_cast<size_t>(level)], 0) << level;
}

TEST_F(StartupFilesTest, MissingPictureIsNamedWithItsFullPathAndLeavesNoLevelToStart) {
    QFile::remove(File("muur2.bmp"));
    TForm1& form = Start();
    EXPECT_EQ(reports_, std::vector<std::string>{"Cannot open file \"" + FullPath("muur2.bmp") +
                                                 "\". No such file or directory."});
    ExpectPicturesUpTo(form, Picture::Wall2);
    EXPECT_EQ(form.ListBox1().Count(), 0);
    ExpectNoScoresRead(form);
    EXPECT_FALSE(form.game().state.GameActive);
    EXPECT_TRUE(form.Memo1().Widget()->isVisible());
    EXPECT_FALSE(StartsLevel(form, 0));
}

TEST_F(StartupFilesTest, PictureThatIsNoBitmapIsInvalidAndStopsTheActivation) {
    // A PNG under a bitmap's name: the file opens but holds no Windows bitmap.
    QImage(40, 40, QImage::Format_RGB32).save(File("deur.bmp"), "PNG");
    TForm1& form = Start();
    EXPECT_EQ(reports_, std::vector<std::string>{"Bitmap image is not valid."});
    ExpectPicturesUpTo(form, Picture::Door);
    EXPECT_EQ(form.ListBox1().Count(), 0);
    ExpectNoScoresRead(form);
    EXPECT_FALSE(StartsLevel(form, 0));
}

TEST_F(StartupFilesTest, MissingScoreFileLeavesTheListEmptyAfterThePicturesLoaded) {
    QFile::remove(File("score"));
    TForm1& form = Start();
    EXPECT_EQ(reports_, std::vector<std::string>{"Cannot open file \"" + FullPath("score") +
                                                 "\". No such file or directory."});
    for (const PictureFile& entry : kPictureFiles)
        EXPECT_FALSE(form.Pictures().Image(entry.picture).Empty()) << entry.file;
    EXPECT_EQ(form.ListBox1().Count(), 0);
    ExpectNoScoresRead(form);
    EXPECT_FALSE(form.game().state.GameActive);
    EXPECT_FALSE(StartsLevel(form, 0));
}

// Whatever stands under the score file's name, the window starts at once and says what is wrong.
TEST_F(StartupFilesTest, ScoreFileThatIsNoSmallRegularFileIsRefusedAndTheListStaysEmpty) {
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[this] { mkfifo(File("score").toLocal8Bit().constData(), 0600); }, "Not a regular file"},
        {[this] { QDir().mkdir(File("score")); }, "Not a regular file"},
        {[this] { WriteBytes(File("score"), QByteArray(2 << 20, '\n')); },
         "File is larger than 1048576 bytes"},
    };
    for (const auto& [make, reason] : cases) {
        QFile::remove(File("score"));
        QDir().rmdir(File("score"));
        make();
        reports_.clear();
        TForm1& form = Start();
        EXPECT_EQ(reports_, std::vector<std::string>{"Cannot open file \"" + FullPath("score") +
                                                     "\". " + reason + "."});
        EXPECT_EQ(form.ListBox1().Count(), 0);
        ExpectNoScoresRead(form);
    }
}

// The message ends in a parenthesis, which sorts before the full stop: none is added.
TEST_F(StartupFilesTest, NineteenLinesReadNineteenScoresAndTheLevelsStillStart) {
    WriteScore(19);
    TForm1& form = Start();
    EXPECT_EQ(reports_, std::vector<std::string>{"List index out of bounds (19)"});
    EXPECT_EQ(form.ListBox1().Count(), 19);
    const GameState& state = form.game().state;
    for (int level = 1; level <= 19; ++level)
        EXPECT_EQ(state.BestScores[static_cast<size_t>(level)], 100 + level);
    EXPECT_EQ(state.BestScores[20], 0);
    EXPECT_FALSE(state.GameActive);
    EXPECT_TRUE(StartsLevel(form, 18));
}

TEST_F(StartupFilesTest, MalformedLineStopsTheScoresThereButTheListShowsEveryLine) {
    WriteScore(20, 7, "7 : 12 ");
    TForm1& form = Start();
    EXPECT_EQ(reports_, std::vector<std::string>{"'12 ' is not a valid integer value."});
    EXPECT_EQ(form.ListBox1().Count(), 20);
    EXPECT_EQ(form.ListBox1().Item(6), "7 : 12 ");
    const GameState& state = form.game().state;
    for (int level = 1; level <= kLevelCount; ++level)
        EXPECT_EQ(state.BestScores[static_cast<size_t>(level)], level < 7 ? 100 + level : 0);
    EXPECT_TRUE(StartsLevel(form, 7));
}

// Makes a folder refuse new files while it lives. Root may write anywhere, so for root the
// process gives up its rights instead, as far as it can take them back.
class UnwritableFolder {
  public:
    explicit UnwritableFolder(const QString& path) : path_(path.toStdString()) {
        if (geteuid() == 0) {
            chmod(path_.c_str(), 0755);
            asRoot_ = seteuid(kNobody) == 0;
        } else {
            chmod(path_.c_str(), 0555);
        }
    }
    ~UnwritableFolder() {
        if (asRoot_) (void)seteuid(0);
        chmod(path_.c_str(), 0700);
    }

  private:
    static constexpr uid_t kNobody = 65534;
    std::string path_;
    bool asRoot_ = false;
};

// Level 1 solved in 125 key presses: a one-step first life, then both stars in the second.
void SolveLevel1(TForm1& form) {
    const auto keys = [&form](int code, int count) {
        for (int i = 0; i < count; ++i) form.FormKeyDown(code);
    };
    form.Timer1Timer();
    form.Timer1Timer();
    keys(kKeyUp, 1);
    form.Timer1Timer();
    form.Timer1Timer();
    keys(kKeyRight, 20);
    keys(kKeyDown, 14);
    keys(kKeyUp, 14);
    keys(kKeyLeft, 20);
    keys(kKeyDown, 1);
    form.Timer1Timer();
    keys(kKeyDown, 13);
    keys(kKeyRight, 2);
    keys(kKeyUp, 12);
    keys(kKeyDown, 12);
    keys(kKeyLeft, 2);
    keys(kKeyUp, 14);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A new best that cannot be written is shown; the list and the scores keep it, the old file
// stays whole, and the game goes on.
TEST_F(StartupFilesTest, NewBestThatCannotBeSavedIsReportedAndTheOldFileStaysWhole) {
    TForm1& form = Start();
    ASSERT_TRUE(reports_.empty());
    const QByteArray old = ReadAll(File("score"));
    {
        UnwritableFolder folder(dir_.path());
        ASSERT_TRUE(StartsLevel(form, 0));
        SolveLevel1(form);
    }
    const GameState& state = form.game().state;
    EXPECT_EQ(form.game().Successes, 1);
    EXPECT_EQ(reports_, std::vector<std::string>{"Cannot create file \"" + FullPath("score") +
                                                 "\". Permission denied."});
    EXPECT_EQ(ReadAll(File("score")), old);
    EXPECT_EQ(state.BestScores[1], 125);
    EXPECT_EQ(form.ListBox1().Item(0), "1 : 125");
    EXPECT_FALSE(state.GameActive);
    EXPECT_TRUE(StartsLevel(form, 1));
}

}  // namespace
