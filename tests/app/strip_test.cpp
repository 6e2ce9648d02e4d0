// strip_test.cpp: the strip's buttons for the mouse, which show and work as the session's status
// says and never take the focus, and its words, cut short rather than run under the buttons;
// in the real window, the accessible names of the board, the list and the counter.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/form1.h"
#include "app/outcome_strip.h"
#include "game/texts.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/window_fixture.h"

namespace {

// What the status offers, and what the strip then shows.
struct StatusCase {
    const char* name;
    const char* words;
    bool canRewind;
    bool watching;
    const char* watchSpeed;
    bool shown;  // the band with its controls
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// A strip on a bare window the size of the game's, its commands written down.
class StripTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.resize(kSurfaceWidth, kSurfaceHeight);
        window_.show();
    }
    void Offer(const StatusCase& c) {
        SessionStatus status;
        status.canRewind = c.canRewind;
        status.watching = c.watching;
        status.watchSpeed = c.watchSpeed;
        strip_.ShowStatus(status);
        strip_.Show(c.words);
    }
    QList<QWidget*> Controls() const { return strip_.Controls()->findChildren<QWidget*>(); }

    QApplication& app_ = TestApp();  // before any widget
    QWidget window_;
    std::vector<std::string> calls_;
    OutcomeStrip strip_{
        &window_,
        {[this] { calls_.push_back("rewind"); },
         [this](int steps) { calls_.push_back("speed " + std::to_string(steps)); }}};
};

// The band stays up while it has words or a control to offer; its controls lie over the bottom
// wall row's right end, below the rule, and none of them can take the keyboard focus.
TEST_F(StripTest, ShowsTheButtonsThatTheStatusOffersInTheBottomWallRow) {
    const StatusCase cases[] = {
        {"nothing to say or offer", "", false, false, "", false},
        {"words of a level's end", "Solved in 124 presses — a new best!", false, false, "", true},
        {"status while playing", "Level 7 · first life · 12 presses · par 50", true, false, "",
         true},
        {"a rewind without words", "", true, false, "", true},
        {"watching", "Level 7 — par solution, 50 presses", false, true, "5 presses a second", true},
        {"watching at a speed without words", "Level 7 — par solution, 50 presses", false, true, "",
         true},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Offer(c);
        EXPECT_EQ(strip_.Widget()->isVisible(), c.shown);
        EXPECT_EQ(strip_.Controls()->isVisible(), c.shown);
        EXPECT_EQ(strip_.Widget()->text().toStdString(), c.words);
        if (!c.shown) continue;
        EXPECT_EQ(strip_.Widget()->geometry(), OutcomeStrip::kGeometry);
        const QRect controls = strip_.Controls()->geometry();
        EXPECT_TRUE(OutcomeStrip::kGeometry.contains(controls))
            << controls.x() << "," << controls.y();
        EXPECT_EQ(controls.right(), OutcomeStrip::kGeometry.right());
        EXPECT_GE(controls.top(), OutcomeStrip::kGeometry.top() + 2);  // below the black rule
        EXPECT_TRUE(strip_.RewindButton()->isVisible());
        EXPECT_EQ(strip_.RewindButton()->isEnabled(), c.canRewind);
        EXPECT_EQ(strip_.RewindButton()->text().toStdString(), Tr(TextId::ButtonRewind));
        EXPECT_EQ(strip_.RewindButton()->toolTip().toStdString(), Tr(TextId::RewindTip));
        EXPECT_EQ(strip_.SlowerButton()->isVisible(), c.watching);
        EXPECT_EQ(strip_.FasterButton()->isVisible(), c.watching);
        EXPECT_EQ(strip_.WatchWords()->isVisible(), c.watching);
        if (c.watching) {
            const std::string speed = c.watchSpeed;
            const std::string hint = Tr(TextId::WatchStopHint);
            EXPECT_EQ(strip_.WatchWords()->text().toStdString(),
                      speed.empty() ? hint : speed + "\n" + hint);
            EXPECT_EQ(strip_.SlowerButton()->text().toStdString(), Tr(TextId::ButtonSlower));
            EXPECT_EQ(strip_.FasterButton()->text().toStdString(), Tr(TextId::ButtonFaster));
        }
        // Every part fits in the band and stays out of the keyboard's way.
        for (QWidget* control : Controls()) {
            EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << control->metaObject()->className();
            if (control->isVisible()) {
                const QRect onWindow(control->mapTo(&window_, QPoint(0, 0)), control->size());
                EXPECT_TRUE(OutcomeStrip::kGeometry.contains(onWindow))
                    << control->metaObject()->className();
            }
        }
    }
}

// A click on a button does what it says, once; a disabled Rewind does nothing.
TEST_F(StripTest, ButtonsRewindAndChangeTheWatchSpeed) {
    Offer({"can rewind", "Level 1 · first life · 3 presses · par 124", true, false, "", true});
    QTest::mouseClick(strip_.RewindButton(), Qt::LeftButton);
    EXPECT_EQ(calls_, (std::vector<std::string>{"rewind"}));
    Offer({"watching", "Level 1 — par solution, 124 presses", false, true, "", true});
    QTest::mouseClick(strip_.RewindButton(), Qt::LeftButton);
    QTest::mouseClick(strip_.SlowerButton(), Qt::LeftButton);
    QTest::mouseClick(strip_.FasterButton(), Qt::LeftButton);
    QTest::mouseClick(strip_.FasterButton(), Qt::LeftButton);
    EXPECT_EQ(calls_, (std::vector<std::string>{"rewind", "speed -1", "speed 1", "speed 1"}));
    // Only a visible, enabled button is one that a click works.
    EXPECT_TRUE(strip_.IsWorkingButton(strip_.FasterButton()));
    EXPECT_FALSE(strip_.IsWorkingButton(strip_.RewindButton()));
    EXPECT_FALSE(strip_.IsWorkingButton(strip_.Widget()));
    EXPECT_FALSE(strip_.IsWorkingButton(strip_.Controls()));
}

// Returns the columns of a picture that hold a dark pixel, as the words' black letters are.
std::vector<int> DarkColumns(const QImage& image) {
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 4; y < image.height(); ++y) {  // below the rule
            if (qGray(image.pixel(x, y)) < 100) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

// Words too long for the room the buttons leave end in an ellipsis before them, while the label
// keeps the whole words; short words stand in the middle of that room.
TEST_F(StripTest, WordsAreCutShortBeforeTheButtonsAndCentredInTheRoomLeft) {
    std::string longWords;
    for (int i = 0; i < 6; ++i) longWords += "Level 7 — par solution, 50 presses; ";
    Offer({"long words while watching", longWords.c_str(), false, true, "", true});
    EXPECT_EQ(strip_.Widget()->text().toStdString(), longWords);
    const int controlsLeft = strip_.Controls()->geometry().left();
    std::vector<int> dark = DarkColumns(strip_.Widget()->grab().toImage());
    ASSERT_FALSE(dark.empty());
    EXPECT_LT(dark.front(), 20);
    EXPECT_LT(dark.back(), controlsLeft);

    Offer({"short words", "Solved", false, false, "", true});
    dark = DarkColumns(strip_.Widget()->grab().toImage());
    ASSERT_FALSE(dark.empty());
    const int room = strip_.Controls()->geometry().left();
    EXPECT_LT(dark.back(), room);
    EXPECT_NEAR((dark.front() + dark.back()) / 2.0, room / 2.0, 12.0);
}

std::string LanguageName(const ::testing::TestParamInfo<Language>& info) {
    return info.param == Language::Dutch ? "Dutch" : "English";
}

class WindowNamesTest : public LanguageWindowTest {
  protected:
    std::string Name(QWidget* widget) const { return widget->accessibleName().toStdString(); }
    std::string Words(TextId id, std::initializer_list<std::string_view> args = {}) const {
        return Format(Tr(id, GetParam()), args);
    }
};

// The board, drawn on the window, is named by the level and the life in play; the list and the
// counter by what they are. The board's stand-in takes no click, focus or paint of its own.
TEST_P(WindowNamesTest, BoardListAndCounterHaveAccessibleNames) {
    TForm1& form = Start();
    QWidget* board = form.Board();
    EXPECT_EQ(Name(board), Words(TextId::BoardName));
    EXPECT_EQ(Name(form.ListView1().Widget()), Words(TextId::ListName));
    EXPECT_EQ(Name(form.Label1().Widget()), Words(TextId::CounterName));
    EXPECT_EQ(board->geometry(), QRect(0, 0, kBoardWidth * kCellSize, kBoardHeight * kCellSize));
    EXPECT_EQ(board->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form.childAt(20, 20), nullptr);
    EXPECT_EQ(form.grab().toImage().pixel(20, 20), form.Surface().Image().pixel(20, 20));

    // Level 6: the first life walks out and back, then the second life starts.
    form.ListView1().Widget()->setCurrentRow(5);
    form.ListBox1Click();
    form.Timer1Timer();
    form.Timer1Timer();
    EXPECT_EQ(Name(board), Words(TextId::BoardNameFirstLife, {"6"}));
    for (int key : {39, 39, 40, 40, 38, 38, 37, 37}) {
        form.FormKeyDown(key);
        form.Timer1Timer();
    }
    ASSERT_EQ(form.game().state.Phase, 2);
    EXPECT_EQ(Name(board), Words(TextId::BoardNameSecondLife, {"6"}));
    EXPECT_EQ(Name(board), form.session().Status().boardName);
    EXPECT_TRUE(reports_.empty());
}

// The strip's buttons in the window stay out of the Tab chain and take no key: with the band and
// its Rewind up, Tab still goes between the list and the help text, and every key reaches the
// game as before.
TEST_P(WindowNamesTest, StripButtonsStayOutOfTheTabChainAndTakeNoKey) {
    TForm1& form = Start();
    std::vector<int> keys;
    form.SetKeyObserver([&keys](int key) { keys.push_back(key); });
    SessionStatus status = form.session().Status();
    status.canRewind = true;
    status.watching = true;
    form.Strip().ShowStatus(status);
    form.Strip().Show("words");
    ASSERT_TRUE(form.Strip().RewindButton()->isVisible());
    for (QWidget* control : form.Strip().Controls()->findChildren<QWidget*>())
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
    ASSERT_EQ(QApplication::focusWidget(), form.ListView1().Widget());
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.Memo1().Widget());
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.ListView1().Widget());
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_R})
        QTest::keyClick(static_cast<QWidget*>(nullptr), key);
    EXPECT_EQ(keys, (std::vector<int>{32, 13, 82}));
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowNamesTest,
                         ::testing::Values(Language::Dutch, Language::English), LanguageName);

}  // namespace
