// outcome_strip.cpp: the band's look and place.
#include "app/outcome_strip.h"

#include "app/help_look.h"

namespace {

// The help text's light yellow, under a black rule, reads well over any wall picture.
const char* const kStripStyle =
    "QLabel { background: rgb(255, 255, 128); color: black; border-top: 2px solid black; }";

}  // namespace

OutcomeStrip::OutcomeStrip(QWidget* parent) : label_(new QLabel(parent)) {
    label_->setGeometry(kGeometry);
    label_->setFont(DesignFont(kStripFontHeight));
    label_->setAlignment(Qt::AlignCenter);
    // The band may quote a script's file name, which is never read as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setStyleSheet(QString::fromLatin1(kStripStyle));
    // Clicks on the wall row meant nothing before; the band lets them through all the same.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setFocusPolicy(Qt::NoFocus);
    label_->hide();
}

void OutcomeStrip::Show(const std::string& text) {
    label_->setText(QString::fromStdString(text));
    label_->show();
    label_->raise();
}

void OutcomeStrip::Hide() { label_->hide(); }
