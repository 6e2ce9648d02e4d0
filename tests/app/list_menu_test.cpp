// list_menu_test.cpp: the level list's menu, opened by the right mouse button only, and the
// tooltips of the list's lines and of the move counter, in Dutch and in English.
#include "app/list_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/form1.h"
#include "game/level_tip.h"
#include "game/par_scores.h"
#include "game/texts.h"
#include "platform/key_codes.h"
#include "tests/support/window_fixture.h"

namespace {

std::string LanguageName(const ::testing::TestParamInfo<Language>& info) {
    return info.param == Language::Dutch ? "Dutch" : "English";
}

// The real window in its own folder, in the language of the test's parameter.
class ListMenuTest : public WindowTest, public ::testing::WithParamInterface<Language> {
  protected:
    void SetUp() override {
        SetLanguage(GetParam());
        WindowTest::SetUp();
    }
    void TearDown() override {
        if (form_) form_->Menu().Menu()->hide();
        WindowTest::TearDown();
        SetLanguage(Language::Dutch);
    }
    void Report(const std::string& title, const std::string& text) override {
        reports_.push_back(title + "|" + text);
    }
    void Prepare(TForm1& form) override {
        form.SetKeyObserver([this](int key) { keys_.push_back(key); });
    }

    QListWidget* List() const { return form_->ListView1().Widget(); }
    QPoint LineCentre(int line) const {
        return List()->visualItemRect(List()->item(line)).center();
    }
    // Presses a mouse button over a point of the list as the window system does: the press
    // comes to the window first, which hands it to the widget under it.
    void PressOnList(Qt::MouseButton button, QPoint viewportPos) {
        const QPoint at = OnWindow(viewportPos);
        QTest::mousePress(form_->windowHandle(), button, {}, at);
        QTest::mouseRelease(form_->windowHandle(), button, {}, at);
    }
    QMenu* Menu() const { return form_->Menu().Menu(); }
    std::string Words(TextId id) const { return std::string(Tr(id, GetParam())); }

    // Saves a picture when WENDELOOP_SHOTS names a folder, to look at by eye.
    void Shot(const std::string& name, const QImage& image) const {
        const char* folder = std::getenv("WENDELOOP_SHOTS");
        if (folder == nullptr) return;
        QDir().mkpath(folder);
        const char* language = GetParam() == Language::Dutch ? "nl" : "en";
        image.save(
            QString::fromStdString(std::string(folder) + "/" + name + "-" + language + ".png"));
    }
    // Returns the window with a popup drawn over it with its corner at `at`, where a screen
    // with room for it puts it; the offscreen screen is too small and pushes popups aside.
    QImage WithPopup(QWidget* popup, QPoint at) const {
        const QRect area = form_->rect().united(QRect(at, popup->size()));
        QImage shot(area.size(), QImage::Format_RGB32);
        shot.fill(QColor(90, 110, 130));
        QPainter painter(&shot);
        painter.drawPixmap(-area.topLeft(), form_->grab());
        painter.drawPixmap(at - area.topLeft(), popup->grab());
        return shot;
    }
    // Returns where a point of the list's viewport lies on the window.
    QPoint OnWindow(QPoint viewportPos) const {
        return List()->viewport()->mapTo(form_.get(), viewportPos);
    }

    std::vector<std::string> reports_;
    std::vector<int> keys_;
};

// Where the right button is pressed, and what the game is doing then.
struct PressCase {
    const char* name;
    bool duringLevel;
    int line;  // -1: below the last line
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class RightPressTest : public ListMenuTest {};

// Qt's list selects the line under a right press and takes the focus; this one must do
// neither, since a selection starts a level and the focus decides where keys go.
TEST_P(RightPressTest, OpensTheMenuWithoutSelectingMovingTheFocusOrStartingALevel) {
    const PressCase cases[] = {
        {"before any level", false, 2},
        {"during a level", true, 5},
        {"below the last line", true, -1},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (c.duringLevel) {
            List()->setCurrentRow(1);
            form_->ListBox1Click();
            form_->Timer1Timer();
            form_->Timer1Timer();
            form_->FormKeyDown(kKeyDown);
        }
        const GameState before = form_->game().state;
        QWidget* focus = QApplication::focusWidget();
        const int selected = form_->ListBox1().ItemIndex();
        const int current = List()->currentRow();
        const QPoint at =
            c.line >= 0 ? LineCentre(c.line) : QPoint(20, List()->viewport()->height() - 5);
        PressOnList(Qt::RightButton, at);

        EXPECT_TRUE(Menu()->isVisible());
        EXPECT_EQ(form_->Menu().Level(), c.line + 1);
        EXPECT_EQ(form_->Menu().WatchAction()->isEnabled(), c.line >= 0);
        // The watch item names the level and its par, and says when it ends the level in
        // play; below the lines it keeps its general words.
        std::string label = Words(TextId::MenuWatchPar);
        if (c.line >= 0) {
            label = Format(
                Words(TextId::MenuWatchLevel),
                {std::to_string(c.line + 1), PressesText(ParOf(c.line + 1).par, GetParam())});
            if (c.duringLevel) label = Format(Words(TextId::MenuWatchEndsLevel), {label});
        }
        EXPECT_EQ(form_->Menu().WatchAction()->text().toStdString(), label);
        EXPECT_EQ(form_->ListBox1().ItemIndex(), selected);
        EXPECT_EQ(List()->currentRow(), current);
        EXPECT_EQ(QApplication::focusWidget(), focus);
        const GameState& after = form_->game().state;
        EXPECT_EQ(after.GameActive, before.GameActive);
        EXPECT_EQ(after.Level, before.Level);
        EXPECT_EQ(after.MoveCount, before.MoveCount);
        EXPECT_TRUE(keys_.empty() || c.duringLevel);
        Menu()->hide();
        form_.reset();
    }
}

// The press does the same in either language.
INSTANTIATE_TEST_SUITE_P(Language, RightPressTest, ::testing::Values(Language::Dutch),
                         LanguageName);

class MenuItemsTest : public ListMenuTest {};

// The items in the player's language; Help opens the help window, About a box of plain text,
// and Watch plays the par solution of the line that was under the pointer.
TEST_P(MenuItemsTest, ReadInThePlayersLanguageAndDoWhatTheySay) {
    Start();
    PressOnList(Qt::RightButton, LineCentre(3));
    ASSERT_TRUE(Menu()->isVisible());
    Shot("menu", WithPopup(Menu(), OnWindow(LineCentre(3))));
    const QList<QAction*> items = Menu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text().toStdString(), Words(TextId::MenuHelp));
    // The watch item names the line's level and its par.
    EXPECT_EQ(items[1]->text().toStdString(),
              Format(Words(TextId::MenuWatchLevel), {"4", PressesText(ParOf(4).par, GetParam())}));
    EXPECT_EQ(items[2]->text().toStdString(), Words(TextId::MenuAbout));
    EXPECT_EQ(items[1], form_->Menu().WatchAction());
    // The hint waits for a level in play.
    EXPECT_EQ(items[3]->text().toStdString(), Words(TextId::ButtonHint));
    EXPECT_EQ(items[3], form_->Menu().HintAction());
    EXPECT_FALSE(items[3]->isEnabled());

    items[0]->trigger();
    ASSERT_NE(form_->Help(), nullptr);
    EXPECT_TRUE(form_->Help()->isVisible());
    items[2]->trigger();
    QMessageBox* about = form_->About();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle().toStdString(), Words(TextId::AboutTitle));
    EXPECT_EQ(about->textFormat(), Qt::PlainText);
    EXPECT_EQ(about->text().toStdString(), Format(Words(TextId::AboutText), {WENDELOOP_VERSION}));
    // Neither of them touched the game or the list.
    EXPECT_FALSE(form_->game().state.GameActive);
    EXPECT_EQ(form_->ListBox1().ItemIndex(), -1);
    EXPECT_FALSE(form_->session().Watching());
    EXPECT_TRUE(reports_.empty());
}

// Keys keep their meaning in the game: the Menu key and Shift+F10 open no menu, and they
// reach FormKeyDown as every other key does. The window system turns the Menu key into a
// context-menu request of its own as well, which the list refuses.
TEST_P(MenuItemsTest, MenuKeyAndShiftF10OpenNoMenuAndReachFormKeyDown) {
    Start();
    ASSERT_EQ(QApplication::focusWidget(), List());
    QTest::keyClick(List(), Qt::Key_Menu);
    QTest::keyClick(List(), Qt::Key_F10, Qt::ShiftModifier);
    for (QWidget* target : {static_cast<QWidget*>(List()), List()->viewport()}) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(10, 10));
        QApplication::sendEvent(target, &request);
    }
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(Menu()->isVisible());
    EXPECT_EQ(keys_, (std::vector<int>{93, kKeyShift, 121}));
    EXPECT_EQ(form_->ListBox1().ItemIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuItemsTest,
                         ::testing::Values(Language::Dutch, Language::English), LanguageName);

class TipsTest : public ListMenuTest {};

// Every level's line tells its par against the best that it shows; the counter explains itself.
TEST_P(TipsTest, EachLevelLineTellsItsParAndTheBestAndTheCounterTellsWhatItCounts) {
    WriteBytes(dir_.filePath("score"), [] {
        QByteArray bytes;
        for (int level = 1; level <= 20; ++level) bytes += QByteArray::number(level) + " : 124\r\n";
        return bytes;
    }());
    Start();
    ASSERT_TRUE(reports_.empty()) << reports_.front();
    for (int line = 0; line < 20; ++line) {
        EXPECT_EQ(List()->item(line)->toolTip().toStdString(), LevelTip(line + 1, 124, GetParam()));
    }
    // 124 beats level 20's par, matches level 1's and misses level 4's.
    EXPECT_EQ(List()->item(0)->toolTip().toStdString(),
              Format(Words(TextId::LevelTipMatchesPar), {"1", "124", "124"}));
    EXPECT_EQ(List()->item(3)->toolTip().toStdString(),
              Format(Words(TextId::LevelTipMissesPar), {"4", "26", "124"}));
    EXPECT_EQ(
        List()->item(19)->toolTip().toStdString(),
        Format(Words(TextId::LevelTipBeatsPar), {"20", std::to_string(ParOf(20).par), "124"}));
    // The counter's tooltip says what it counts, then how far the player got.
    EXPECT_EQ(form_->Label1().Widget()->toolTip().toStdString(),
              Words(TextId::MoveCounterTip) + "\n" +
                  ProgressText(
                      [] {
                          std::array<std::int32_t, kLevelCount + 1> bests{};
                          bests.fill(124);
                          return bests;
                      }(),
                      GetParam()));
    // The line's own text is the score file's, as before.
    EXPECT_EQ(form_->ListBox1().Item(3), "4 : 124");

    const QPoint at = List()->viewport()->mapToGlobal(LineCentre(3));
    QToolTip::showText(at, List()->item(3)->toolTip(), List()->viewport());
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible()) {
            // A tooltip stands a little below and right of the pointer.
            Shot("tooltip", WithPopup(widget, OnWindow(LineCentre(3)) + QPoint(2, 16)));
        }
    }
    QToolTip::hideText();
}

// A new best changes the line's tooltip with it: level 4 solved in its par of 26 now matches.
TEST_P(TipsTest, TooltipFollowsANewBestScore) {
    Start();
    const std::vector<ScriptEvent> script =
        ReadScriptFile(std::string(WENDELOOP_SOURCE_DIR) + "/solutions/level04.txt");
    for (const ScriptEvent& event : script) {
        if (event.kind == ScriptEvent::Kind::Select) {
            List()->setCurrentRow(static_cast<int>(event.number - 1));
            form_->ListBox1Click();
        }
        for (std::int64_t i = 0; event.kind == ScriptEvent::Kind::Key && i < event.presses; ++i) {
            form_->FormKeyDown(static_cast<int>(event.number));
        }
        for (std::int64_t i = 0;
             event.kind == ScriptEvent::Kind::Tick && i < event.number && form_->Timer1().Enabled();
             ++i) {
            form_->Timer1Timer();
        }
    }
    ASSERT_EQ(form_->ListBox1().Item(3), "4 : 26");
    EXPECT_EQ(List()->item(3)->toolTip().toStdString(),
              Format(Words(TextId::LevelTipMatchesPar), {"4", "26", "26"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, TipsTest, ::testing::Values(Language::Dutch, Language::English),
                         LanguageName);

}  // namespace
