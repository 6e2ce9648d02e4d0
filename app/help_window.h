// help_window.h: the help text in a window of its own, to be opened at any time.
#pragma once

#include <QWidget>

#include "platform/qt/qt_controls.h"

class QPushButton;

// A separate, non-modal window that shows the help text read-only; the memo over the board
// is not touched by it. Its Close button and the Escape key close it.
class HelpWindow : public QWidget {
  public:
    // Makes the window, hidden, in the language of the run; it closes with `owner`.
    explicit HelpWindow(QWidget* owner);
    // Returns the text box, for tests.
    QTextEdit* TextBox() const { return text_.Widget(); }
    // Returns the Close button, for tests.
    QPushButton* CloseButton() const { return close_; }

  private:
    QtMemo text_;
    QPushButton* close_;  // owned by this window
};
