// hint_window_test.cpp: the hint in the window: the strip's Hint button, the arrow on its layer
// over the board, and the board's surface under it, which keeps every pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <string>

#include "app/form1.h"
#include "game/texts.h"
#include "platform/key_codes.h"
#include "tests/support/window_fixture.h"

namespace {

class HintWindowTest : public LanguageWindowTest {};

std::string LanguageName(const ::testing::TestParamInfo<Language>& info) {
    return info.param == Language::Dutch ? "Dutch" : "English";
}

// Counts the pixels of an image that are not fully transparent.
int Drawn(const QImage& image) {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) != 0;
    }
    return drawn;
}

// A click on Hint in a level's first life shows an arrow next to the orange figure, on the
// layer over the board; the surface the game draws on is the same, pixel for pixel. The next
// press takes the arrow away.
TEST_P(HintWindowTest, HintButtonShowsAnArrowOverTheBoardAndLeavesTheSurfaceAlone) {
    TForm1& form = Start();
    QPushButton* hint = form.Strip().HintButton();
    EXPECT_EQ(hint->text().toStdString(), Tr(TextId::ButtonHint));
    EXPECT_EQ(hint->focusPolicy(), Qt::NoFocus);
    form.ListBox1().Select(3);
    form.ListBox1Click();
    for (int i = 0; i < kFirstKeyTick; ++i) form.Timer1Timer();
    ASSERT_TRUE(hint->isVisible());
    ASSERT_TRUE(hint->isEnabled());
    const QImage before = form.Surface().Image().copy();
    EXPECT_FALSE(form.Overlay().isVisible());

    QTest::mouseClick(hint, Qt::LeftButton);
    for (int i = 0; i < 2000 && form.session().HintSearching(); ++i) QApplication::processEvents();
    ASSERT_FALSE(form.session().HintSearching());
    const int key = form.session().Status().hintKey;
    ASSERT_GE(key, kKeyLeft);
    ASSERT_LE(key, kKeyDown);
    EXPECT_TRUE(form.Overlay().isVisible());
    EXPECT_EQ(form.Overlay().Key(), key);
    EXPECT_EQ(form.Overlay().geometry(),
              QRect(kBoardLeft, kBoardTop, kBoardWidth * kCellSize, kBoardHeight * kCellSize));
    EXPECT_TRUE(form.Overlay().testAttribute(Qt::WA_TransparentForMouseEvents));
    // The arrow lies at the figure's cell, on the layer alone.
    QImage layer(form.Overlay().size(), QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    form.Overlay().render(&layer, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRect around((kStartX - 1) * kCellSize, (kStartY - 1) * kCellSize, 4 * kCellSize,
                       4 * kCellSize);
    EXPECT_GT(Drawn(layer.copy(around)), kCellSize);
    EXPECT_EQ(Drawn(layer), Drawn(layer.copy(around)));
    EXPECT_EQ(form.Surface().Image(), before);
    static constexpr const char* kArrows[] = {"←", "↑", "→", "↓"};
    EXPECT_EQ(form.Strip().Widget()->text().toStdString(),
              Format(Tr(TextId::HintPress), {kArrows[key - kKeyLeft]}));

    form.FormKeyDown(key);
    EXPECT_FALSE(form.Overlay().isVisible());
    EXPECT_TRUE(reports_.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, HintWindowTest,
                         ::testing::Values(Language::Dutch, Language::English), LanguageName);

}  // namespace
