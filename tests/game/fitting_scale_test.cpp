// fitting_scale_test.cpp: the factor the window takes on screens of every size and scaling.
#include "game/fitting_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>

namespace {

// A screen's free area and the desktop's factor, all in device pixels, with the factor expected.
struct ScaleCase {
    const char* name;
    int width, height;
    double desktop;
    int frameWidth, frameHeight;
    double smallest;
    double expected;
};

// Shows a case by its screen in test output.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " at " << c.desktop << " with a frame of " << c.frameWidth
        << "x" << c.frameHeight << ", no less than " << c.smallest;
}

class FittingScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FittingScaleTest, KeepsDesktopFactorOrTakesLargestSharpOneThatFits) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(c.expected, FittingScaleFactor(c.width, c.height, c.desktop, c.frameWidth,
                                             c.frameHeight, c.smallest));
}

// The floors of a browser's canvas, which draws at any factor, and of Qt's widgets.
constexpr double kAny = kSmallestScaleFactor, kQt = 1;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// A frame of a title bar and thin borders, as a window manager at the desktop's factor draws.
constexpr int kFrameW = 8, kFrameH = 40;

INSTANTIATE_TEST_SUITE_P(
    Screens, FittingScaleTest,
    ::testing::Values(
        ScaleCase{"FullHdAt1Fits", 1920, 1040, 1, kFrameW, kFrameH, kAny, 1},
        ScaleCase{"UhdAt2Fits", 3840, 2112, 2, 2 * kFrameW, 2 * kFrameH, kAny, 2},
        // 1.25 is not a half step, but the player's desktop asked for it and it fits.
        ScaleCase{"LaptopAtQuarterStepKeepsIt", 1366, 1000, 1.25, kFrameW, kFrameH, kAny, 1.25},
        // Too tall at 2 by two pixels: one half step down.
        ScaleCase{"QhdAt2TakesOneAndAHalf", 2560, 1440, 2, 2 * kFrameW, 2 * kFrameH, kAny, 1.5},
        ScaleCase{"WuxgaAt2TakesOneAndAHalf", 1920, 1200, 2, kFrameW, kFrameH, kAny, 1.5},
        ScaleCase{"HdAt2WithoutFrameTakesOne", 1280, 720, 2, 0, 0, kAny, 1},
        // The title bar is what does not fit at 1.
        ScaleCase{"HdAt2WithFrameTakesThreeQuarters", 1280, 720, 2, kFrameW, kFrameH, kAny, 0.75},
        ScaleCase{"HdAtQuarterStepFallsToThreeQuarters", 1280, 720, 1.25, kFrameW, kFrameH, kAny,
                  0.75},
        // 2.25 drops to the half step just below it, not to 1.75.
        ScaleCase{"AtTwoAndAQuarterTakesTwo", 2400, 1500, 2.25, 0, 0, kAny, 2},
        ScaleCase{"At3TooTallTakesTwo", 2560, 1440, 3, 0, 0, kAny, 2},
        ScaleCase{"SvgaAt1TakesThreeQuarters", 800, 600, 1, 0, 0, kAny, 0.75},
        ScaleCase{"VgaAt1TakesHalf", 640, 480, 1, 0, 0, kAny, 0.5},
        ScaleCase{"NothingFitsTakesHalf", 320, 240, 2, 0, 0, kAny, 0.5},
        // The window's client area fills the screen exactly, and a pixel less does not fit.
        ScaleCase{"ExactFitKeepsOne", kSurfaceWidth, kSurfaceHeight, 1, 0, 0, kAny, 1},
        ScaleCase{"OnePixelNarrowerShrinks", kSurfaceWidth - 1, kSurfaceHeight, 1, 0, 0, kAny,
                  0.75},
        ScaleCase{"FrameCountsToo", kSurfaceWidth, kSurfaceHeight + 39, 1, 0, 40, kAny, 0.75},
        // A desktop that shrinks already is never made larger.
        ScaleCase{"SmallDesktopFactorThatFitsStays", 640, 480, 0.6, 0, 0, kAny, 0.6},
        ScaleCase{"SmallDesktopFactorTooLargeTakesHalf", 320, 240, 0.6, 0, 0, kAny, 0.5},
        ScaleCase{"TinyDesktopFactorStays", 320, 240, 0.4, 0, 0, kAny, 0.4},
        ScaleCase{"UnknownScreenKeepsDesktopFactor", 0, 0, 2, 0, 0, kAny, 2},
        ScaleCase{"NoDesktopFactorCountsAsOne", 1920, 1080, 0, 0, 0, kAny, 1},
        ScaleCase{"NegativeDesktopFactorCountsAsOne", 1920, 1080, -1, 0, 0, kAny, 1},
        ScaleCase{"InfiniteDesktopFactorCountsAsOne", 1920, 1080, kInfinity, 0, 0, kAny, 1},
        ScaleCase{"NanDesktopFactorCountsAsOne", 1920, 1080, kNan, 0, 0, kAny, 1},
        ScaleCase{"AbsurdDesktopFactorStillFinds", 3840, 2160, 1000, 0, 0, kAny, 3},
        // Where Qt draws, the window never shrinks below 1: the title bar may then run off.
        ScaleCase{"QhdAt2InQtTakesOneAndAHalf", 2560, 1440, 2, 16, 80, kQt, 1.5},
        ScaleCase{"HdAt2WithFrameInQtTakesOne", 1280, 720, 2, kFrameW, kFrameH, kQt, 1},
        ScaleCase{"SvgaAt1InQtStaysAtOne", 800, 600, 1, 0, 0, kQt, 1},
        ScaleCase{"DesktopBelowQtFloorStays", 800, 600, 0.75, 0, 0, kQt, 0.75}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

struct AskedCase {
    const char* name;
    double asked;
    double usable;
};

void PrintTo(const AskedCase& c, std::ostream* os) { *os << "asked for " << c.asked; }

class UsableScaleTest : public ::testing::TestWithParam<AskedCase> {};

// A factor that is no positive finite number counts as 1, as the desktop's does; a huge one is cut
// down to one that the fit can still measure the screen at, a tiny one raised to the smallest.
TEST_P(UsableScaleTest, CountsNonsenseAsOneAndKeepsTheRestWithinTheLimits) {
    EXPECT_EQ(UsableScaleFactor(GetParam().asked), GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(Factors, UsableScaleTest,
                         ::testing::Values(AskedCase{"One", 1, 1},
                                           AskedCase{"OneAndAHalf", 1.5, 1.5},
                                           AskedCase{"Two", 2, 2},
                                           AskedCase{"ThreeQuarters", 0.75, 0.75},
                                           AskedCase{"Zero", 0, 1}, AskedCase{"MinusZero", -0.0, 1},
                                           AskedCase{"MinusOne", -1, 1}, AskedCase{"Nan", kNan, 1},
                                           AskedCase{"Infinity", kInfinity, 1},
                                           AskedCase{"MinusInfinity", -kInfinity, 1},
                                           AskedCase{"Tiny", 1e-300, kSmallestScaleFactor},
                                           AskedCase{"Largest", 8, kLargestScaleFactor},
                                           AskedCase{"Huge", 3000, kLargestScaleFactor},
                                           AskedCase{"Vast", 1e308, kLargestScaleFactor}),
                         [](const auto& info) { return std::string(info.param.name); });

// The factors the window may shrink to, largest first.
constexpr double kSharpFactors[] = {6, 5.5, 5, 4.5, 4, 3.5, 3, 2.5, 2, 1.5, 1, 0.75, 0.5};

// Across screens from tiny to large, every usual desktop factor and both floors, the window
// takes the desktop's own factor or a sharp one, never more than the desktop asked for nor less
// than the floor; it fits unless it stands on the floor, and no larger sharp factor would fit.
TEST(FittingScaleSweepTest, NeverLeavesALargerSharpFactorThatFits) {
    for (double floor : {kAny, kQt}) {
        for (double desktop : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0}) {
            for (int width = 300; width <= 4000; width += 37) {
                for (int height = 200; height <= 2400; height += 29) {
                    SCOPED_TRACE(testing::Message() << width << "x" << height << " at " << desktop
                                                    << ", floor " << floor);
                    const double f = FittingScaleFactor(width, height, desktop, 8, 40, floor);
                    ASSERT_LE(f, desktop);
                    ASSERT_GE(f, floor);
                    ASSERT_TRUE(f == desktop ||
                                std::find(std::begin(kSharpFactors), std::end(kSharpFactors), f) !=
                                    std::end(kSharpFactors));
                    if (f != floor) {
                        ASSERT_TRUE(WindowFitsAt(width, height, f, 8, 40));
                    }
                    for (double larger : kSharpFactors) {
                        if (larger > f && larger < desktop) {
                            ASSERT_FALSE(WindowFitsAt(width, height, larger, 8, 40)) << larger;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace

// The page's stage: half device pixels while it fits, the exact fit below one device pixel.
TEST(PageStageScaleTest, GrowsByHalfDevicePixelsAndShrinksOnlyBelowOne) {
    struct Case {
        double width, height, stageWidth, stageHeight, ratio, scale;
    };
    for (const Case c :
         {Case{1280, 800, 1009, 725, 1, 1.0}, Case{2200, 1500, 1009, 725, 1, 2.0},
          Case{2200, 1500, 1009, 725, 1.25, 2.0}, Case{1600, 1200, 1009, 725, 2, 1.5},
          Case{700, 500, 1009, 725, 1, 500.0 / 725}, Case{412, 915, 1009, 1164, 2.625, 1.0 / 2.625},
          Case{1280, 800, 1009, 725, 0, 1.0}}) {
        EXPECT_DOUBLE_EQ(PageStageScale(c.width, c.height, c.stageWidth, c.stageHeight, c.ratio),
                         c.scale)
            << c.width << "x" << c.height << " at " << c.ratio;
    }
}
