// qt_controls_test.cpp: the level list's clicks, focus and lines, the timer and the label.
#include "platform/qt/qt_controls.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "tests/support/qt_test_app.h"

namespace {

// A shown, active window holding a level list and one more control that can take the focus.
class ListBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestApp();
        ASSERT_TRUE(dir_.isValid());
        window_.resize(300, 300);
        view_.Widget()->setGeometry(10, 10, 100, 200);
        other_->setGeometry(150, 10, 100, 100);
        // The window's part: the user's line becomes the list's selection, then the click.
        view_.SetOnClick([this](int line) {
            list_.Select(line);
            clicks_.push_back(list_.ItemIndex());
        });
        WriteBytes(dir_.filePath("score"), "1 : 10\r\n2 : 20\n3 : 30\r4 : \xe9\r\n");
        list_.LoadFromFile(Path("score"));
        window_.show();
        QApplication::setActiveWindow(&window_);
        view_.Widget()->setFocus();
        QApplication::processEvents();
    }
    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }
    void Click(int row) {
        const QRect rect = view_.Widget()->visualItemRect(view_.Widget()->item(row));
        QTest::mouseClick(view_.Widget()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QApplication& app_ = TestApp();  // before any widget
    QTemporaryDir dir_;
    QWidget window_;
    QtListView view_{&window_};
    ListBox list_{&view_};
    QTextEdit* other_ = new QTextEdit(&window_);
    std::vector<int> clicks_;
};

TEST_F(ListBoxTest, LoadsTheFileLinesByteForByteWithNoneSelected) {
    ASSERT_EQ(list_.Count(), 4);
    EXPECT_EQ(list_.Item(1), "2 : 20");
    EXPECT_EQ(list_.Item(3), "4 : \xe9");
    EXPECT_EQ(list_.ItemIndex(), -1);
    // The widget shows each line as its bytes decode, a stray byte as a replacement mark.
    ASSERT_EQ(view_.Widget()->count(), 4);
    EXPECT_EQ(view_.Widget()->item(1)->text(), QStringLiteral("2 : 20"));
    EXPECT_EQ(view_.Widget()->item(3)->text(), QString::fromUtf8("4 : \xe9"));
    EXPECT_EQ(view_.Widget()->SelectedRow(), -1);
}

TEST_F(ListBoxTest, AFileThatCannotBeOpenedKeepsTheLines) {
    EXPECT_THROW(list_.LoadFromFile(Path("missing")), EFOpenError);
    EXPECT_EQ(list_.Count(), 4);
}

TEST_F(ListBoxTest, ALineThatDoesNotExistIsAListError) {
    for (int i : {-1, 4}) {
        try {
            (void)list_.Item(i);
            ADD_FAILURE() << "no error for line " << i;
        } catch (const EStringListError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "List index out of bounds (" + std::to_string(i) + ")");
        }
    }
    EXPECT_THROW(list_.SetItem(4, "x"), EStringListError);
}

TEST_F(ListBoxTest, SaveWritesEveryLineWithCrLf) {
    list_.SaveToFile(Path("out"));
    QFile file(dir_.filePath("out"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("1 : 10\r\n2 : 20\r\n3 : 30\r\n4 : \xe9\r\n"));
}

TEST_F(ListBoxTest, ArrowKeyOnTheFocusedListSelectsALineAndClicks) {
    QTest::keyClick(view_.Widget(), Qt::Key_Down);
    ASSERT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(clicks_[0], list_.ItemIndex());
    EXPECT_GE(list_.ItemIndex(), 0);
    const int first = list_.ItemIndex();
    QTest::keyClick(view_.Widget(), Qt::Key_Down);
    EXPECT_EQ(clicks_, (std::vector<int>{first, first + 1}));
}

TEST_F(ListBoxTest, MouseClickSelectsAndClicksAlsoOnTheSelectedLine) {
    Click(2);
    Click(2);
    EXPECT_EQ(clicks_, (std::vector<int>{2, 2}));
}

TEST_F(ListBoxTest, ChangesByTheProgramRaiseNoClick) {
    Click(1);
    list_.SetItem(1, "2 : 19");
    view_.Widget()->setCurrentRow(3);
    list_.LoadFromFile(Path("score"));
    EXPECT_EQ(clicks_, (std::vector<int>{1}));
}

TEST_F(ListBoxTest, SetItemKeepsTheSelection) {
    Click(1);
    list_.SetItem(1, "2 : 19");
    EXPECT_EQ(list_.ItemIndex(), 1);
    EXPECT_EQ(list_.Item(1), "2 : 19");
}

// The file holds what another game saved meanwhile; the list shows the lines written in place.
TEST_F(ListBoxTest, MergedSaveShowsTheLinesWrittenKeepingTheSelectionWithoutAClick) {
    Click(1);
    for (const std::vector<std::string>& written :
         {std::vector<std::string>{"1 : 9", "2 : 19", "3 : 30", "4 : \xe9", "5 : 50"},
          std::vector<std::string>{"1 : 8", "2 : 18"}}) {
        std::optional<std::vector<std::string>> seen;
        WriteBytes(dir_.filePath("score"), "1 : 9\r\n");
        list_.SaveMergedToFile(Path("score"), [&](const auto& current) {
            seen = current;
            return written;
        });
        EXPECT_EQ(seen, std::vector<std::string>{"1 : 9"});
        ASSERT_EQ(list_.Count(), static_cast<int>(written.size()));
        for (int i = 0; i < list_.Count(); ++i) EXPECT_EQ(list_.Item(i), written[i]);
        EXPECT_EQ(list_.ItemIndex(), 1);
        EXPECT_EQ(view_.Widget()->count(), list_.Count());
        EXPECT_EQ(view_.Widget()->SelectedRow(), 1);
    }
    EXPECT_EQ(clicks_, (std::vector<int>{1}));
}

TEST_F(ListBoxTest, DisablingTheFocusedListGivesTheFocusToTheWindowItself) {
    // Not to the next control in the tab order, as a plain disabled widget would.
    ASSERT_TRUE(view_.Widget()->hasFocus());
    list_.SetEnabled(false);
    EXPECT_FALSE(list_.Enabled());
    EXPECT_EQ(QApplication::focusWidget(), &window_);
    Click(0);
    EXPECT_TRUE(clicks_.empty());
    list_.SetEnabled(true);
    EXPECT_EQ(QApplication::focusWidget(), &window_);
}

// The focused list shows a ring of the highlight's colour inside its edge, also with nothing
// selected, where the style alone shows no sign of the focus; without the focus the ring is
// gone, and the lines look the same either way.
TEST_F(ListBoxTest, FocusedListShowsARingInsideItsEdgeAndTheLinesStayAsTheyAre) {
    QWidget* viewport = view_.Widget()->viewport();
    const QColor ring = view_.Widget()->palette().color(QPalette::Active, QPalette::Highlight);
    const auto shot = [&](QWidget* focus) {
        focus->setFocus();
        QApplication::processEvents();
        return viewport->grab().toImage();
    };
    for (const int selected : {-1, 1}) {
        SCOPED_TRACE(selected);
        list_.Select(selected);
        const QImage focused = shot(view_.Widget());
        const QImage unfocused = shot(other_);
        ASSERT_FALSE(view_.Widget()->hasFocus());
        const int right = focused.width() - 1;
        const int bottom = focused.height() - 1;
        for (const QPoint at : {QPoint(0, 0), QPoint(1, 1), QPoint(right, bottom / 2),
                                QPoint(right - 1, bottom), QPoint(0, bottom - 1), QPoint(50, 0)}) {
            EXPECT_EQ(QColor(focused.pixel(at)), ring) << at.x() << "," << at.y();
            EXPECT_NE(QColor(unfocused.pixel(at)), ring) << at.x() << "," << at.y();
        }
        // Inside the ring the lines are drawn as without it; the style's own mark of a
        // focused selection is left as it is.
        if (selected < 0) {
            const QRect inside = focused.rect().adjusted(2, 2, -2, -2);
            EXPECT_EQ(focused.copy(inside), unfocused.copy(inside));
        }
    }
}

TEST(QtTimerTest, RunsOnlyWhileEnabled) {
    TestApp();
    QtTimer timer(40);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 40);
    timer.SetEnabled(true);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
}

TEST(QtLabelTest, FitsItsWidthToTheCaption) {
    TestApp();
    QWidget parent;
    QtLabel label(&parent);
    label.SetCaption("0");
    const int narrow = label.Widget()->width();
    label.SetCaption("12345");
    EXPECT_GT(label.Widget()->width(), narrow);
    EXPECT_EQ(label.Widget()->text(), "12345");
}

TEST(QtLabelTest, ShowsItsCaptionAsPlainText) {
    TestApp();
    QWidget parent;
    QtLabel label(&parent);
    label.SetCaption("<b>7</b>");
    EXPECT_EQ(label.Widget()->textFormat(), Qt::PlainText);
    EXPECT_EQ(label.Widget()->text(), QStringLiteral("<b>7</b>"));
}

}  // namespace
