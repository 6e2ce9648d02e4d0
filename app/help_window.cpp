// help_window.cpp: the help window's layout.
#include "app/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/help_look.h"
#include "game/layout.h"
#include "game/texts.h"

namespace {

constexpr int kButtonFontHeight = 15;
constexpr int kMargin = 6;

}  // namespace

HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window),
      text_(this),
      close_(new QPushButton(
          QString::fromStdString(Tr(TextId::ButtonClose)).replace('&', QStringLiteral("&&")),
          this)) {
    setWindowTitle(QString::fromStdString(Tr(TextId::HelpWindowTitle)));
    QTextEdit* box = text_.Widget();
    box->setReadOnly(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ShowHelpText(text_, Tr(TextId::Help));

    // The mouse's way out; the keyboard's is Escape, so the button takes no focus.
    close_->setFont(DesignFont(kButtonFontHeight));
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(box);
    layout->addLayout(buttons);
    // The text starts at the memo's size over the board, which the Dutch lines were wrapped for.
    resize(kHelpBox.width, kHelpBox.height + buttons->sizeHint().height());
}
