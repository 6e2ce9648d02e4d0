// screen_fit_test.cpp: QT_SCALE_FACTOR read as Qt reads it, and made sense of before Qt reads it.
#include "app/screen_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "game/fitting_scale.h"
#include "game/geometry.h"
#include "tests/support/child_process.h"

namespace {

struct TextCase {
    const char* name;
    const char* text;
    double factor;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << "QT_SCALE_FACTOR=" << c.text; }

class AskedScaleTextTest : public ::testing::TestWithParam<TextCase> {};

// What Qt would take for a number counts; a factor that is none, or no positive finite one,
// counts as 1, and a huge one is cut down to the largest.
TEST_P(AskedScaleTextTest, ReadsTheFactorAndCountsNonsenseAsOne) {
    EXPECT_EQ(AskedScaleFactor(QByteArray(GetParam().text)), GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AskedScaleTextTest,
    ::testing::Values(TextCase{"Two", "2", 2}, TextCase{"OneAndAHalf", "1.5", 1.5},
                      TextCase{"Spaced", " 1.5 ", 1.5}, TextCase{"Zero", "0", 1},
                      TextCase{"MinusOne", "-1", 1}, TextCase{"Nan", "nan", 1},
                      TextCase{"Infinity", "inf", 1}, TextCase{"Overflow", "1e400", 1},
                      TextCase{"Huge", "3000", kLargestScaleFactor}, TextCase{"Word", "big", 1},
                      TextCase{"Empty", "", 1}, TextCase{"DecimalComma", "1,5", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Started with a factor that makes no sense, the program draws its window at 1; Qt itself would
// take -1 and draw it 65376 pixels a side. Each start runs in a child of its own, in a time and
// memory bound, as the program makes its one application before anything else.
TEST(ScaleStartTest, FactorThatMakesNoSenseDrawsTheWindowAtOne) {
    if (QCoreApplication::instance() != nullptr)
        GTEST_SKIP() << "a child cannot make its own application beside this process's one";
    for (const char* text : {"-1", "0", "nan", "inf"}) {
        const ChildOutcome start = RunBounded([text] {
            setenv("QT_SCALE_FACTOR", text, 1);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            SettleAskedScaleFactor();
            int argc = 1;
            char name[] = "wendeloop-test";
            char* argv[] = {name, nullptr};
            QApplication application(argc, argv);
            QWidget window;
            window.resize(kSurfaceWidth, kSurfaceHeight);
            window.show();
            QApplication::processEvents();
            return "drawn at " + std::to_string(window.devicePixelRatioF()) + " asking for " +
                   qgetenv("QT_SCALE_FACTOR").toStdString();
        });
        EXPECT_TRUE(start.finished) << text << ": " << start.text;
        EXPECT_EQ(start.text, "drawn at 1.000000 asking for 1") << text;
    }
}

}  // namespace
