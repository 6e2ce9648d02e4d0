// help_look.cpp: the design's faces and the help text's look, shared by the memo and the help
// window.
#include "app/help_look.h"

#include <QPalette>
#include <QTextEdit>

#include "game/layout.h"
#include "platform/qt/image_canvas.h"

namespace {

constexpr Color kHelpColor = RGB(255, 255, 128);
constexpr int kHelpLetterSpacing = 96;  // percent

}  // namespace

// The design's face first, then faces of about its width; the help text was wrapped by hand
// for that width.
QFont DesignFont(int pixelHeight) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

void ShowHelpText(QtMemo& box, const std::string& text) {
    QTextEdit* edit = box.Widget();
    // The faces that stand in for the design's are a little wider; set a touch tighter, the
    // hand-wrapped lines fit again instead of leaving one word on a line of its own.
    QFont font = DesignFont(kHelpFontHeight);
    font.setLetterSpacing(QFont::PercentageSpacing, kHelpLetterSpacing);
    edit->setFont(font);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, ToQColor(kHelpColor));
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    box.SetText(text, kHelpLineHeight);
}
