// memory_controls.h: controls that live in memory only, for tests and headless tools.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"

// A label that keeps its caption.
class MemoryLabel : public Label {
  public:
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    const std::string& Caption() const { return caption_; }

  private:
    std::string caption_ = "0";
};

// A memo that keeps its visibility.
class MemoryMemo : public Memo {
  public:
    void SetVisible(bool visible) override { visible_ = visible; }
    bool Visible() const { return visible_; }

  private:
    bool visible_ = true;
};

// A timer that only keeps its state; the caller delivers the ticks.
class MemoryTimer : public Timer {
  public:
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }

  private:
    bool enabled_ = false;
};

// A level list's view that keeps what it was told to show, for tests.
class MemoryListView : public ListView {
  public:
    void ShowLines(const std::vector<std::string>& lines, int selected) override;
    void ShowLine(int i, const std::string& text) override;
    void ShowSelection(int i) override { selected_ = i; }
    void ShowEnabled(bool enabled) override { enabled_ = enabled; }
    void ShowTip(int i, const std::string& text) override;

    const std::vector<std::string>& Lines() const { return lines_; }
    int Selected() const { return selected_; }
    bool Enabled() const { return enabled_; }
    // Returns the tooltip shown on line i, empty when it has none.
    std::string Tip(int i) const;

  private:
    std::vector<std::string> lines_;
    std::vector<std::string> tips_;
    int selected_ = -1;
    bool enabled_ = true;
};

// A level list shown in memory only; files are read and written as the real list does.
class MemoryListBox : public ListBox {
  public:
    MemoryListBox() { SetView(&shown_); }
    MemoryListBox(const MemoryListBox&) = delete;
    MemoryListBox& operator=(const MemoryListBox&) = delete;
    // Returns what the list shows.
    const MemoryListView& Shown() const { return shown_; }

  private:
    MemoryListView shown_;
};
