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

// A list widget that tells when the user, not the program, selects a line.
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

  private:
    std::function<void()> onSelect_;
};

// The level list: lines of text kept byte for byte and shown as plain text, one selectable.
class QtListBox : public ListBox {
  public:
    // Makes the list as a child of `parent`.
    explicit QtListBox(QWidget* parent);
    // The list operations; a disabled list hands the keyboard focus to the window itself.
    int ItemIndex() const override { return list_->SelectedRow(); }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return list_->isEnabled(); }
    int Count() const override { return list_->count(); }
    std::string Item(int i) const override;
    void SetItem(int i, const std::string& text) override;
    void LoadFromFile(const std::string& path) override;
    void SaveToFile(const std::string& path) override;
    void SaveMergedToFile(const std::string& path, const LineUpdate& merge) override;
    // Gives every line the same height in pixels.
    void SetLineHeight(int pixels);
    // Gives line i a tooltip; throws EStringListError when there is no such line.
    void SetTip(int i, const std::string& text);
    // Sets what runs when the user selects a line.
    void SetOnClick(std::function<void()> onClick) { list_->SetOnUserSelect(std::move(onClick)); }
    // Returns the widget, for layout and tests.
    ListWidget* Widget() const { return list_; }

  private:
    void CheckIndex(int i) const;
    // Shows new lines, changing only the lines that differ.
    void ShowLines(const std::vector<std::string>& lines);

    ListWidget* list_;  // owned by its parent widget
};
