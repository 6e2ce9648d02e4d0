// help_window_test.cpp: the help text over the board and in its own window, in both languages.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPushButton>
#include <QScrollBar>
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

// Returns the width of a text's widest line in a box's face.
qreal WidestLine(const QTextEdit* box, std::string_view text) {
    const QFontMetricsF metrics(box->font());
    qreal width = 0;
    for (const QString& line :
         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split('\n'))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// Expects every line that the box lays out to fit within its text's width.
void ExpectEveryLineFits(QTextEdit* box) {
    QTextDocument* document = box->document();
    document->documentLayout();
    const qreal width = document->textWidth() - 2 * document->documentMargin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            EXPECT_LE(block.layout()->lineAt(i).naturalTextWidth(), width + 0.5)
                << "line " << i << " of paragraph " << block.blockNumber() + 1;
        }
    }
}

// Expects the box to show the whole text, or to scroll to the rest of it.
void ExpectAllOfItCanBeRead(QTextEdit* box) {
    const qreal height = box->document()->size().height();
    const int shown = box->viewport()->height();
    if (height > shown) {
        EXPECT_NE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_GE(box->verticalScrollBar()->maximum(), static_cast<int>(height) - shown - 1);
    }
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
// where such a face is installed, the memo and the help window break none of them on their own.
// A text of the run's language that is wrapped by hand as well keeps its lines likewise.
TEST_P(HelpWindowTest, MemoBreaksNoLineWhereTheFaceFitsTheDutchText) {
    SetLanguage(Language::Dutch);
    QTextEdit* dutch = Start().Memo1().Widget();
    if (!WrappedLines(dutch).empty()) {
        GTEST_SKIP() << "no face of the design's width is installed: "
                     << dutch->fontInfo().family().toStdString() << " breaks the Dutch lines too";
    }
    SetLanguage(GetParam());
    TForm1& form = Start();
    // A text of paragraphs is wrapped by the box instead; one wrapped by hand for the box has
    // no line wider than the Dutch text's widest.
    const std::string text = Tr(TextId::Help);
    QTextEdit* memo = form.Memo1().Widget();
    if (WidestLine(memo, text) > WidestLine(memo, Tr(TextId::Help, Language::Dutch)))
        GTEST_SKIP() << "the text is not wrapped by hand for the memo";
    EXPECT_EQ(WrappedLines(form.Memo1().Widget()), std::vector<int>{});
    form.ShowHelp();
    EXPECT_EQ(WrappedLines(form.Help()->TextBox()), std::vector<int>{});
}

// Whatever face stands in, each help fits the memo without scrolling.
TEST(HelpTextWidthTest, EachHelpFitsTheMemoWrappedAtItsWidth) {
    TestApp();
    QWidget owner;
    QtMemo memo(&owner);
    ShowHelpText(memo, "");
    // Wrapped at the memo's width, each help fits its height: the game's help needs no scrolling.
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

// Whatever face stands in, no line of the help is cut off at the right, in the memo or in the
// help window: a line too wide for the box, wrapped by hand or not, is wrapped at a word. All
// of it can be read: what is longer than the box scrolls.
TEST_P(HelpWindowTest, EveryLaidOutLineFitsTheBoxAndTheWholeTextCanBeRead) {
    TForm1& form = Start();
    form.ShowHelp();
    for (QTextEdit* box : {form.Memo1().Widget(), form.Help()->TextBox()}) {
        ExpectEveryLineFits(box);
        ExpectAllOfItCanBeRead(box);
    }
}

// A paragraph without a single line break, as a reflowed text has, is wrapped at the box's
// width into lines that each fit, spaced as the hand-wrapped ones; one too long for the box
// scrolls.
TEST(HelpTextWrapTest, ParagraphWithoutLineBreaksIsWrappedIntoLinesThatFit) {
    TestApp();
    QWidget owner;
    QtMemo memo(&owner);
    memo.Widget()->setGeometry(kHelpBox.left, kHelpBox.top, kHelpBox.width, kHelpBox.height);
    memo.Widget()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    std::string paragraph;
    for (int i = 0; i < 12; ++i) paragraph += "Every press counts, also one against a wall. ";
    ShowHelpText(memo, paragraph + "\n\n" + paragraph);
    owner.show();
    QTextEdit* box = memo.Widget();
    EXPECT_EQ(WrappedLines(box), (std::vector<int>{1, 3}));
    ExpectEveryLineFits(box);
    const QTextBlock first = box->document()->begin();
    EXPECT_EQ(first.blockFormat().lineHeight(), kHelpLineHeight);
    // Broken at words: no line starts or ends inside one.
    const QString text = first.text();
    for (int i = 0; i < first.layout()->lineCount(); ++i) {
        const QTextLine line = first.layout()->lineAt(i);
        const int end = line.textStart() + line.textLength();
        if (end < text.size()) EXPECT_EQ(text.at(end - 1), QLatin1Char(' ')) << i;
    }

    std::string longer;
    for (int i = 0; i < 8; ++i) longer += paragraph + "\n\n";
    ShowHelpText(memo, longer);
    ExpectAllOfItCanBeRead(box);
    EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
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

// The help window closes by its Close button, for the mouse, and by Escape; the button takes
// neither the focus nor a key, and neither way reaches the game.
TEST_P(HelpWindowTest, CloseButtonAndEscapeCloseTheHelpWindow) {
    TForm1& form = Start();
    form.ShowHelp();
    HelpWindow* help = form.Help();
    ASSERT_NE(help, nullptr);
    QPushButton* close = help->CloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), Text(TextId::ButtonClose));
    EXPECT_EQ(close->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(close->isVisible());
    // The button lies below the text, which keeps the memo's size.
    EXPECT_GE(close->mapTo(help, QPoint(0, 0)).y(), help->TextBox()->geometry().bottom());
    EXPECT_EQ(help->TextBox()->size(), QSize(kHelpBox.width, kHelpBox.height));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(help->isVisible());

    form.ShowHelp();
    ASSERT_TRUE(help->isVisible());
    QApplication::setActiveWindow(help);
    help->TextBox()->setFocus();
    QTest::keyClick(help->TextBox(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    // Tab in the help window never lands on the button.
    form.ShowHelp();
    QApplication::setActiveWindow(help);
    help->TextBox()->setFocus();
    QTest::keyClick(help->TextBox(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), close);
    EXPECT_TRUE(keys_.empty());
    EXPECT_TRUE(reports_.empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpWindowTest,
                         ::testing::Values(Language::Dutch, Language::English), LanguageName);

}  // namespace
