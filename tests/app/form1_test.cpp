// form1_test.cpp: the window's activation, its key routing and a level started through it.
#include "app/form1.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "game/texts.h"
#include "platform/key_codes.h"
#include "platform/qt/application.h"
#include "tests/support/window_fixture.h"

namespace {

struct KeySeen {
    int key;
    bool gameActive;  // the state that FormKeyDown found
};

// A window started in its own folder that holds the shipped pictures and score file.
class Form1Test : public WindowTest {
  protected:
    void Report(const std::string& title, const std::string& text) override {
        reports_.push_back(title + "|" + text);
    }
    void Prepare(TForm1& form) override {
        form.SetKeyObserver([this, &form](int key) {
            keys_.push_back({key, form.game().state.GameActive});
        });
    }
    // Presses a key where the keyboard focus is, as the window system would.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
    }

    std::vector<std::string> reports_;
    std::vector<KeySeen> keys_;
};

TEST_F(Form1Test, ActivationLoadsThePicturesTheListAndTheBestScores) {
    TForm1& form = Start();
    EXPECT_TRUE(reports_.empty()) << reports_.front();
    for (const PictureFile& entry : kPictureFiles) {
        EXPECT_FALSE(form.Pictures().Image(entry.picture).Empty()) << entry.file;
    }
    ASSERT_EQ(form.ListBox1().Count(), 20);
    EXPECT_EQ(form.ListBox1().ItemIndex(), -1);
    EXPECT_GT(form.game().state.BestScores[20], 0);
    EXPECT_FALSE(form.game().state.GameActive);
    EXPECT_EQ(QApplication::focusWidget(), form.ListView1().Widget());
    EXPECT_EQ(form.Memo1().Widget()->toPlainText(), QString::fromStdString(Tr(TextId::Help)));
}

TEST_F(Form1Test, ActivationRunsOnlyOnceEvenWhenTheWindowIsActivatedAgain) {
    TForm1& form = Start();
    // Were the activation repeated, these would be reported and the list emptied.
    QFile::remove(dir_.filePath("score"));
    QFile::remove(dir_.filePath("muur.bmp"));
    form.game().state.GameActive = true;
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(form.ListBox1().Count(), 20);
    EXPECT_TRUE(form.game().state.GameActive);
}

TEST_F(Form1Test, MissingStarPictureIsReportedAndStopsTheActivation) {
    QFile::remove(dir_.filePath("ster.bmp"));
    TForm1& form = Start();
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], ApplicationTitle() + "|Cannot open file \"" + FullPath("ster.bmp") +
                               "\". No such file or directory.");
    for (const PictureFile& entry : kPictureFiles) {
        const bool loaded = entry.picture < Picture::Star;
        EXPECT_EQ(form.Pictures().Image(entry.picture).Empty(), !loaded) << entry.file;
    }
    EXPECT_EQ(form.ListBox1().Count(), 0);
}

TEST_F(Form1Test, ShortScoreFileIsReportedAfterTheLinesThatExistAreRead) {
    WriteBytes(dir_.filePath("score"), "1 : 57\r\n2 :57\r\n");
    TForm1& form = Start();
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], ApplicationTitle() + "|List index out of bounds (2)");
    EXPECT_EQ(form.ListBox1().Count(), 2);
    EXPECT_EQ(form.game().state.BestScores[1], 57);
    EXPECT_EQ(form.game().state.BestScores[2], 7);
}

TEST_F(Form1Test, ArrowKeyOnTheListGoesToFormKeyDownFirstThenStartsTheLevel) {
    TForm1& form = Start();
    Press(Qt::Key_Down);
    // FormKeyDown saw the key while no level was active, so it was not counted as a move.
    ASSERT_EQ(keys_.size(), 1u);
    EXPECT_EQ(keys_[0].key, kKeyDown);
    EXPECT_FALSE(keys_[0].gameActive);
    const GameState& state = form.game().state;
    // With no line selected yet, the first arrow key selects the first line: level 1.
    EXPECT_EQ(form.ListBox1().ItemIndex(), 0);
    EXPECT_EQ(state.Level, 1);
    EXPECT_TRUE(state.GameActive);
    EXPECT_EQ(state.MoveCount, 0);
    EXPECT_FALSE(form.Memo1().Widget()->isVisible());
    EXPECT_FALSE(form.ListBox1().Enabled());
    // The disabled list handed the keyboard to the window, which now gets every key once.
    EXPECT_EQ(QApplication::focusWidget(), &form);
    Press(Qt::Key_Left);
    ASSERT_EQ(keys_.size(), 2u);
    EXPECT_EQ(keys_[1].key, kKeyLeft);
    // A held key repeats, and each repeat is a key-down of its own.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&form, &repeat);
    EXPECT_EQ(keys_.size(), 3u);
}

TEST_F(Form1Test, TabMovesTheFocusAndNeverReachesFormKeyDown) {
    TForm1& form = Start();
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.Memo1().Widget());
    EXPECT_TRUE(keys_.empty());
    // Shift and Ctrl are pressed first, like any key; with Ctrl, Tab is an ordinary key too.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.ListView1().Widget());
    Press(Qt::Key_Tab, Qt::ControlModifier);
    std::vector<int> codes;
    for (const KeySeen& seen : keys_) codes.push_back(seen.key);
    EXPECT_EQ(codes, (std::vector<int>{16, 17, 9}));
}

TEST_F(Form1Test, KeyThatTheFocusedControlIgnoresReachesFormKeyDownOnlyOnce) {
    Start();
    Press(Qt::Key_F5);
    Press(Qt::Key_Shift);
    ASSERT_EQ(keys_.size(), 2u);
    EXPECT_EQ(keys_[0].key, 116);
    EXPECT_EQ(keys_[1].key, 16);
}

TEST_F(Form1Test, ClickedLevelIsBuiltAtTheSecondTickAndShownOnTheWindow) {
    TForm1& form = Start();
    QListWidget* list = form.ListView1().Widget();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(form.game().state.Level, 1);
    // The backdrop now covers the window; the board comes with the clock.
    const QImage shown = form.grab().toImage();
    EXPECT_EQ(shown.pixel(500, 8), form.Surface().Image().pixel(500, 8));
    EXPECT_NE(QColor(shown.pixel(500, 8)), ToQColor(clBtnFace));
    form.Timer1Timer();
    form.Timer1Timer();
    EXPECT_EQ(form.game().state.Board[0][0], CellWall);
    EXPECT_TRUE(form.ListBox1().Enabled());
    // The orange figure stands on the start cell: its opaque pixels are on the window.
    const Raster& orange = form.Pictures().Image(Picture::Orange);
    int opaque = 0;
    for (int y = 0; y < orange.height; ++y) {
        for (int x = 0; x < orange.width; ++x) {
            if (IsTransparent(orange.At(x, y))) continue;
            ++opaque;
            EXPECT_EQ(form.Surface().Image().pixel(40 + x, 40 + y),
                      ToQColor(ColorOf(orange.At(x, y))).rgb());
        }
    }
    EXPECT_GT(opaque, 0);
    EXPECT_TRUE(reports_.empty());
}

// A window dragged larger shows the window's own colour beyond the board, never what was on the
// screen before: the paint starts on magenta here, as an uncleared backing store might hold.
TEST_F(Form1Test, ResizedWindowPaintsBeyondTheBoardInItsOwnColourAtEveryScale) {
    TForm1& form = Start();
    form.resize(TForm1::kClientWidth + 291, TForm1::kClientHeight + 219);
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        QPixmap shot(form.size() * scale);
        shot.setDevicePixelRatio(scale);
        shot.fill(Qt::magenta);
        form.render(&shot, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QImage shown = shot.toImage();
        const auto at = [&](int x, int y) { return QColor(shown.pixel(x * scale, y * scale)); };
        SCOPED_TRACE(scale);
        EXPECT_EQ(at(TForm1::kClientWidth + 100, 300), ToQColor(clBtnFace));
        EXPECT_EQ(at(400, TForm1::kClientHeight + 100), ToQColor(clBtnFace));
        EXPECT_EQ(at(form.width() - 1, form.height() - 1), ToQColor(clBtnFace));
        // The board itself is still the surface.
        EXPECT_EQ(at(500, 8), QColor(form.Surface().Image().pixel(500, 8)));
    }
}

}  // namespace
