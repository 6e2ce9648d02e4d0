// application_test.cpp: the error report's title and text, and the guard around handlers.
#include "platform/qt/application.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>
#include <cstring>
#include <vector>

#include "platform/exceptions.h"
#include "tests/support/qt_test_app.h"

namespace {

// One row of the table: a message as an exception carries it, and the same message as the user
// should see it.
struct TextCase {
    const char* message;
    const char* shown;
};

class MessageTextTest : public ::testing::TestWithParam<TextCase> {};

// What decides is the code of the last character: ')' (0x29), '-' (0x2D) and '.' (0x2E) do not
// sort after the period and stay as they are, while digits and letters do and gain a stop.
TEST_P(MessageTextTest, AddsAFullStopOnlyAfterACharacterSortingAfterThePeriod) {
    EXPECT_EQ(MessageText(GetParam().message), GetParam().shown);
}

// The ending in "ë" covers text beyond ASCII, whose last byte would be negative as a signed char
// and then wrongly sort before the period. The empty message has no last character to look at and
// must stay empty.
INSTANTIATE_TEST_SUITE_P(
    Endings, MessageTextTest,
    ::testing::Values(TextCase{"List index out of bounds (19)", "List index out of bounds (19)"},
                      TextCase{"'' is not a valid integer value",
                               "'' is not a valid integer value."},
                      TextCase{"Bitmap image is not valid", "Bitmap image is not valid."},
                      TextCase{"Cannot open file \"/a/score\". No such file or directory",
                               "Cannot open file \"/a/score\". No such file or directory."},
                      TextCase{"ends with a stop.", "ends with a stop."},
                      TextCase{"ends with a dash -", "ends with a dash -"},
                      TextCase{"ends with a digit 7", "ends with a digit 7."},
                      TextCase{"geëlimineerd ë", "geëlimineerd ë."}, TextCase{"", ""}));

// Both '/' and '\' end a folder, and only dots after the last one count: "./my.game.bin" becomes
// "my.game.bin", then "my", then "My". The letters after the first become lower case.
TEST(ApplicationTitleTest, IsTheFileNameUpToItsFirstDotCapitalisedOnce) {
    EXPECT_EQ(ApplicationTitle("/usr/games/wendeloop"), "Wendeloop");
    EXPECT_EQ(ApplicationTitle("C:\\Games\\WENDELOOP.EXE"), "Wendeloop");
    EXPECT_EQ(ApplicationTitle("./my.game.bin"), "My");
    EXPECT_EQ(ApplicationTitle(""), "");
}

class GuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The recording reporter keeps the tests from opening a box that would wait for a click.
        // It captures this fixture, so it must not stay installed after the test.
        old_ = SetReporter([this](const std::string& title, const std::string& text) {
            reports_.push_back(title + "|" + text);
        });
    }
    void TearDown() override { SetReporter(old_); }

    Reporter old_;
    std::vector<std::string> reports_;
};

TEST_F(GuardTest, ReportsAnErrorThatLeavesTheBodyAndSkipsTheRestOfIt) {
    bool after = false;
    Guard([&] {
        throw EStringListError("List index out of bounds (3)");
        after = true;
    });
    EXPECT_FALSE(after);
    // Stops here when nothing was reported, since the next line reads the first element.
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], ApplicationTitle() + "|List index out of bounds (3)");
}

TEST_F(GuardTest, ReportsNothingWhenTheBodyEndsNormally) {
    int runs = 0;
    Guard([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(reports_.empty());
}

// Texts from a score file that Qt would read as markup: a tag to draw, an image to load.
const char* const kMarkup[] = {"'<b>x</b>' is not a valid integer value.",
                               "'<img src=\"/dev/zero\">' is not a valid integer value."};

TEST(ErrorBoxTest, ShowsItsTextAsPlainTextWithAnErrorIconAndOk) {
    TestApp();
    for (const char* text : kMarkup) {
        const auto box = MakeErrorBox("Wendeloop", text);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text().toStdString(), text);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Wendeloop"));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    }
}

// The box that a report really shows, inspected while it waits for its OK and then closed.
TEST(ErrorBoxTest, ReportedErrorIsShownInAPlainTextBox) {
    TestApp();
    // With no reporter set, a report goes to the real message box.
    const Reporter old = SetReporter(nullptr);
    for (const char* text : kMarkup) {
        std::string shown;
        Qt::TextFormat format = Qt::AutoText;
        // The timer must be started before the report, because the box blocks in its own event
        // loop and only that loop can run this lambda. Accepting the box ends the loop.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text().toStdString();
                format = box->textFormat();
                box->accept();
            }
        });
        // The message is passed without its final stop, so seeing the full text again shows that
        // the report adds it.
        ReportException(EConvertError(std::string(text, std::strlen(text) - 1)));
        EXPECT_EQ(shown, text);
        EXPECT_EQ(format, Qt::PlainText);
    }
    SetReporter(old);
}

}  // namespace
