// qt_controls.h: the window's label, memo, timer and level list as Qt widgets.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/controls.h"

// A label that fits its size to each new caption, always shown as plain text.
class QtLabel : public Label {
  public:
    // Makes the label as a child of `parent`.
    explicit QtLabel(QWidget* parent);
    // Shows the caption and fits the label around it.
    void SetCaption(const std::string& caption) override;
    // Returns the widget, for layout and tests.
    QLabel* Widget() const { return label_; }

  private:
    QLabel* label_;  // owned by its parent widget
};

// The help text box.
class QtMemo : public Memo {
  public:
    // Makes the box as a child of `parent`.
    explicit QtMemo(QWidget* parent);
    // Shows or hides the box.
    void SetVisible(bool visible) override;
    // Shows plain text whose lines are each `lineHeight` pixels apart, whatever the font.
    void SetText(const std::string& text, int lineHeight);
    // Returns the widget, for layout and tests.
    QTextEdit* Widget() const { return edit_; }

  private:
    QTextEdit* edit_;  // owned by its parent widget
};

// A precise periodic timer that only runs while enabled.
class QtTimer : public Timer {
  public:
    // Makes a stopped timer with the given period.
    explicit QtTimer(int intervalMs);
    // Starts or stops the clock; throws EOutOfResources when no timer can be started.
    void SetEnabled(bool enabled) override;
    // Tells whether the clock runs.
    bool Enabled() const override { return timer_.isActive(); }
    // Sets what runs at each tick.
    void SetOnTimer(std::function<void()> onTimer) { onTimer_ = std::move(onTimer); }
    // Returns the period in milliseconds.
    int Interval() const { return timer_.interval(); }

  private:
    QTimer timer_;
    std::function<void()> onTimer_;
};

// A list widget that tells when the user, not the program, selects a line, and shows plainly
// when it has the keyboard focus.
class ListWidget : public QListWidget {
  public:
    using QListWidget::QListWidget;
    // Sets what runs when the user selects a line with the mouse or the keyboard.
    void SetOnUserSelect(std::function<void()> onSelect) { onSelect_ = std::move(onSelect); }
    // Returns the selected row, or -1.
    int SelectedRow() const;

  protected:
    // Reports a click on a line, also on the selected one.
    void mousePressEvent(QMouseEvent* event) override;
    // Reports a key that moved the selection.
    void keyPressEvent(QKeyEvent* event) override;
    // Keeps a list without a selection free of a current line.
    void focusInEvent(QFocusEvent* event) override;
    // Takes the focus ring away with the focus.
    void focusOutEvent(QFocusEvent* event) override;
    // Draws the lines, and a ring inside the edge while the list has the keyboard focus.
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void()> onSelect_;
};

// The level list's view: a list widget showing the lines as plain text, one selectable.
class QtListView : public ListView {
  public:
    // Makes the widget as a child of `parent`.
    explicit QtListView(QWidget* parent);
    void ShowLines(const std::vector<std::string>& lines, int selected) override;
    void ShowLine(int i, const std::string& text) override;
    void ShowSelection(int i) override;
    // A disabled list hands the keyboard focus to the window itself.
    void ShowEnabled(bool enabled) override;
    void ShowTip(int i, const std::string& text) override;
    // Gives every line the same height in pixels.
    void SetLineHeight(int pixels);
    // Sets what runs when the user selects a line, with the line.
    void SetOnClick(std::function<void(int line)> onClick);
    // Returns the widget, for layout and tests.
    ListWidget* Widget() const { return list_; }

  private:
    ListWidget* list_;  // owned by its parent widget
};
