// figure_contrast_test.cpp: tests that the orange and the green figure stay apart for players
// who cannot tell red from green, or who see the game in grey.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture.h"

namespace {

// A shape change counts when this share of the two figures' pixels belongs to only one of them.
constexpr double kMinShapeDifference = 0.10;
// The least gap in L* between the figures' mean colours in every simulated view.
constexpr double kMinLightnessGap = 20.0;

using Matrix = std::array<std::array<double, 3>, 3>;

// One way of seeing the screen: a linear RGB matrix, and its name for messages.
struct View {
    const char* name;
    Matrix matrix;
};

// Dichromat views at full severity (severity 1.0) from Machado, Oliveira and Fernandes, "A
// Physiologically-based Model for Simulation of Color Vision Deficiency", IEEE TVCG 15(6), 2009;
// they act on linear RGB. Grey puts the luminance Y of linear RGB into all three channels.
const View kViews[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
    {"greyscale", {{{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}}},
};

void PrintTo(const View& view, std::ostream* os) { *os << view.name; }

using Linear = std::array<double, 3>;

QImage Asset(Picture picture) {
    for (const PictureFile& file : kPictureFiles) {
        if (file.picture != picture) continue;
        const std::string path = std::string(WENDELOOP_ASSETS_DIR) + "/" + std::string(file.file);
        return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    }
    return {};
}

// The game leaves out the colour of a figure's bottom-left pixel.
bool IsOpaque(const QImage& image, int x, int y) {
    return image.pixel(x, y) != image.pixel(0, image.height() - 1);
}

// Returns the share of the two figures' drawn pixels that only one of them draws.
double ShapeDifference(const QImage& a, const QImage& b) {
    int either = 0, one = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = IsOpaque(a, x, y), inB = IsOpaque(b, x, y);
            either += inA || inB ? 1 : 0;
            one += inA != inB ? 1 : 0;
        }
    }
    return either == 0 ? 0.0 : static_cast<double>(one) / either;
}

double ToLinear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Returns the mean of the figure's drawn pixels in linear RGB as the view shows them. Each pixel
// is clipped to the screen's range first, since a dichromat matrix can push a channel past it.
Linear MeanSeen(const QImage& image, const View& view) {
    Linear sum{};
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!IsOpaque(image, x, y)) continue;
            const QRgb p = image.pixel(x, y);
            const Linear rgb{ToLinear(qRed(p)), ToLinear(qGreen(p)), ToLinear(qBlue(p))};
            for (size_t i = 0; i < 3; ++i) {
                double seen = 0;
                for (size_t j = 0; j < 3; ++j) seen += view.matrix[i][j] * rgb[j];
                sum[i] += std::clamp(seen, 0.0, 1.0);
            }
            ++count;
        }
    }
    for (double& c : sum) c /= std::max(count, 1);
    return sum;
}

// Returns CIELAB L* of a linear sRGB colour against the D65 white (Yn = 1); a* and b* do not
// enter the gap, so they are not worked out.
double Lightness(const Linear& rgb) {
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;
    return y > kEpsilon ? 116.0 * std::cbrt(y) - 16.0 : kKappa * y;
}

// Returns the two figures' mean lightness in the view.
std::pair<double, double> Lightnesses(const QImage& a, const QImage& b, const View& view) {
    return {Lightness(MeanSeen(a, view)), Lightness(MeanSeen(b, view))};
}

/* ---- The old green figure, to show that the measures catch it. */

// The green figure as first shipped: the orange drawing with its four colours swapped for
// greens, so the same outline and nearly the same lightness.
QImage OldGreen(const QImage& orange) {
    const std::pair<QRgb, QRgb> swaps[] = {{0xff5a2800, 0xff0a3c0a},
                                           {0xffff8c00, 0xff32c832},
                                           {0xffffc878, 0xffa8ff96},
                                           {0xffc85a00, 0xff188218}};
    QImage green = orange;
    for (int y = 0; y < green.height(); ++y) {
        for (int x = 0; x < green.width(); ++x) {
            for (const auto& [from, to] : swaps) {
                if (green.pixel(x, y) == from) green.setPixel(x, y, to);
            }
        }
    }
    return green;
}

// The orange figure with a mark of 4 x 4 pixels beside its head: a token change of shape.
QImage OrangeWithMark(const QImage& orange) {
    QImage marked = orange;
    for (int y = 2; y < 6; ++y) {
        for (int x = 34; x < 38; ++x) marked.setPixel(x, y, 0xff000000);
    }
    return marked;
}

std::string Describe(const QImage& orange, const QImage& green) {
    std::ostringstream out;
    out << "shape difference " << ShapeDifference(orange, green) * 100 << " %";
    for (const View& view : kViews) {
        const auto [l1, l2] = Lightnesses(orange, green, view);
        out << "; " << view.name << " L* " << l1 << " vs " << l2;
    }
    return out.str();
}

/* ---- The shipped figures. */

// The figures must differ in outline so that they can be told apart with no colour at all.
TEST(FigureShapeTest, ShippedFiguresDifferInOutline) {
    const QImage orange = Asset(Picture::Orange), green = Asset(Picture::Green);
    ASSERT_FALSE(orange.isNull());
    ASSERT_EQ(orange.size(), green.size());
    EXPECT_GE(ShapeDifference(orange, green), kMinShapeDifference) << Describe(orange, green);
}

// Red-green blind players see orange and green as one hue, so the figures must also differ
// clearly in lightness; blue-yellow blindness and grey are checked too.
class FigureLightnessTest : public ::testing::TestWithParam<View> {
  protected:
    const QImage orange_ = Asset(Picture::Orange);
    const QImage green_ = Asset(Picture::Green);
};

TEST_P(FigureLightnessTest, ShippedFiguresDifferInLightness) {
    ASSERT_FALSE(orange_.isNull());
    const auto [orange, green] = Lightnesses(orange_, green_, GetParam());
    EXPECT_GE(std::abs(orange - green), kMinLightnessGap)
        << GetParam().name << " | " << Describe(orange_, green_);
}

INSTANTIATE_TEST_SUITE_P(Views, FigureLightnessTest, ::testing::ValuesIn(kViews),
                         [](const testing::TestParamInfo<View>& info) {
                             return std::string(info.param.name);
                         });

// A green figure that the measures must reject, built from the shipped orange one.
struct Fake {
    const char* name;
    QImage (*make)(const QImage& orange);
};

void PrintTo(const Fake& fake, std::ostream* os) { *os << fake.name; }

class FakeFigureTest : public ::testing::TestWithParam<Fake> {};

// The old figure is the fault these measures guard against: one drawing in two colours of about
// the same lightness. A small mark beside the head is a change nobody sees at a glance.
TEST_P(FakeFigureTest, FailsTheShapeAndLightnessMeasures) {
    const QImage orange = Asset(Picture::Orange);
    ASSERT_FALSE(orange.isNull());
    const QImage green = GetParam().make(orange);
    EXPECT_LT(ShapeDifference(orange, green), kMinShapeDifference) << Describe(orange, green);
    for (const View& view : kViews) {
        const auto [l1, l2] = Lightnesses(orange, green, view);
        EXPECT_LT(std::abs(l1 - l2), kMinLightnessGap)
            << view.name << " | " << Describe(orange, green);
    }
}

INSTANTIATE_TEST_SUITE_P(Fakes, FakeFigureTest,
                         ::testing::Values(Fake{"OldGreen", OldGreen},
                                           Fake{"OrangeWithMark", OrangeWithMark}),
                         [](const testing::TestParamInfo<Fake>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
