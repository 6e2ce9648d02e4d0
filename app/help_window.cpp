// help_window.cpp: the help window's layout.
#include "app/help_window.h"

#include <QTextEdit>
#include <QVBoxLayout>

#include "app/help_look.h"
#include "game/layout.h"
#include "game/texts.h"

namespace {

// The memo's size over the board, where the lines were wrapped for.

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), text_(this) {
    setWindowTitle(QString::fromStdString(Tr(TextId::HelpWindowTitle)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_.Widget());
    QTextEdit* box = text_.Widget();
    box->setReadOnly(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ShowHelpText(text_, Tr(TextId::Help));
    resize(kHelpBox.width, kHelpBox.height);
}
