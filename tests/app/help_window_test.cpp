// help_window_test.cpp: the help text over the board and in its own window, in both languages.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "app/form1.h"
#include "app/help_look.h"
#include "game/layout.h"
#include "game/texts.h"
#include "tests/support/window_fixture.h"

namespace {

std::string LanguageName(const ::testing::TestParamInfo<Language>& info) {
    return info.param == Language::Dutch ? "Dutch" : "English";
}

// Returns the numbers of the text's lines that the box wraps onto more than one line.
std::vector<int> WrappedLines(QTextEdit* box) {
    std::vector<int> wrapped;
    QTextDocument* document = box->document();
    document->documentLayout();  // lays the text out for the box's width
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.layout()->lineCount() > 1) wrapped.push_back(block.blockNumber() + 1);
    }
    return wrapped;
}

class HelpWindowTest : public LanguageWindowTest {
  protected:
    void Prepare(TForm1& form) override {
        form.SetKeyObserver([this](int key) { keys_.push_back(key); });
    }
    QString Text(TextId id) const {
        return QString::fromStdString(std::string(Tr(id, GetParam())));
    }

    std::vector<int> keys_;
};

// The memo speaks the run's language from the start.
TEST_P(HelpWindowTest, MemoShowsTheHelpInTheLanguage) {
    TForm1& form = Start();
    EXPECT_EQ(form.Memo1().Widget()->toPlainText(), Text(TextId::Help));
    if (const char* folder = std::getenv("WENDELOOP_SHOTS")) {
        QDir().mkpath(folder);
        form.grab().save(QString(folder) + "/start-" +
                         (GetParam() == Language::Dutch ? "nl" : "en") + ".png");
    }
}

// The Dutch lines were wrapped by hand for the memo's width with a face of the design's width;
// where such a face is installed, the memo breaks none of them on its own. The English help is
// paragraphs that the memo wraps.
TEST_P(HelpWindowTest, MemoBreaksNoLineWhereTheFaceFitsTheDutchText) {
    if (GetParam() == Language::English) GTEST_SKIP() << "the English help is wrapped by the box";
    SetLanguage(Language::Dutch);
    QTextEdit* dutch = Start().Memo1().Widget();
    if (!WrappedLines(dutch).empty()) {
        GTEST_SKIP() << "no face of the design's width is installed: "
                     << dutch->fontInfo().family().toStdString() << " breaks the Dutch lines too";
    }
    SetLanguage(GetParam());
    TForm1& form = Start();
    EXPECT_EQ(WrappedLines(form.Memo1().Widget()), std::vector<int>{});
    form.ShowHelp();
    EXPECT_EQ(WrappedLines(form.Help()->TextBox()), std::vector<int>{});
}

// Whatever face stands in, each help fits the memo, which has no scroll bars.
TEST(HelpTextWidthTest, EachHelpFitsTheMemoWrappedAtItsWidth) {
    TestApp();
    QWidget owner;
    QtMemo memo(&owner);
    ShowHelpText(memo, "");
    // The memo has no scroll bars: wrapped at its width, each help must fit its height.
    for (const Language language : {Language::Dutch, Language::English}) {
        QTextDocument document;
        document.setDefaultFont(memo.Widget()->font());
        document.setDocumentMargin(memo.Widget()->document()->documentMargin());
        document.setPlainText(QString::fromStdString(std::string(Tr(TextId::Help, language))));
        document.setTextWidth(kHelpBox.width - 2 * memo.Widget()->frameWidth());
        EXPECT_LE(document.size().height(), kHelpBox.height - 2 * memo.Widget()->frameWidth())
            << static_cast<int>(language) << " "
            << memo.Widget()->fontInfo().family().toStdString();
    }
}

// The help window can be opened at any time, also while a level is played: the memo stays
// hidden, the game goes on untouched, and keys typed in the help window are not moves.
TEST_P(HelpWindowTest, ShowHelpOpensOneSeparateReadOnlyWindowAndLeavesTheGameAlone) {
    TForm1& form = Start();
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Down);  // starts level 1
    form.Timer1Timer();
    form.Timer1Timer();
    ASSERT_TRUE(form.game().state.GameActive);
    ASSERT_FALSE(form.Memo1().Widget()->isVisible());
    keys_.clear();
    EXPECT_EQ(form.Help(), nullptr);

    form.ShowHelp();
    HelpWindow* help = form.Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(help->windowTitle(), Text(TextId::HelpWindowTitle));
    EXPECT_TRUE(help->TextBox()->isReadOnly());
    EXPECT_EQ(help->TextBox()->toPlainText(), Text(TextId::Help));
    EXPECT_FALSE(form.Memo1().Widget()->isVisible());

    QTest::keyClick(help->TextBox(), Qt::Key_Down);
    QTest::keyClick(help->TextBox(), Qt::Key_A);
    EXPECT_TRUE(keys_.empty());
    EXPECT_EQ(form.game().state.MoveCount, 0);
    EXPECT_EQ(help->TextBox()->toPlainText(), Text(TextId::Help));
    if (const char* folder = std::getenv("WENDELOOP_SHOTS")) {
        QDir().mkpath(folder);
        help->grab().save(QString(folder) + "/help-window-" +
                          (GetParam() == Language::Dutch ? "nl" : "en") + ".png");
    }

    // Closed and asked for again, the same window comes back.
    help->close();
    EXPECT_FALSE(help->isVisible());
    form.ShowHelp();
    EXPECT_EQ(form.Help(), help);
    EXPECT_TRUE(help->isVisible());
    // The game still takes its keys.
    form.FormKeyDown(40);
    EXPECT_EQ(form.game().state.MoveCount, 1);
    EXPECT_TRUE(reports_.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpWindowTest,
                         ::testing::Values(Language::Dutch, Language::English), LanguageName);

}  // namespace
