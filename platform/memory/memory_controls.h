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

// A list of lines in memory; files are read and written as the real list does.
class MemoryListBox : public ListBox {
  public:
    int ItemIndex() const override { return index_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Item(int i) const override;
    void SetItem(int i, const std::string& text) override;
    void LoadFromFile(const std::string& path) override;
    void SaveToFile(const std::string& path) override;
    void SaveMergedToFile(const std::string& path, const LineUpdate& merge) override;

    // Selects a line as a click would, without raising anything.
    void Select(int i) { index_ = i; }
    // Replaces all lines.
    void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
    const std::vector<std::string>& Lines() const { return lines_; }
    // Counts the saves; with saving off, a save only counts and never touches a file.
    int Saves() const { return saves_; }
    void SetSavingEnabled(bool on) { saving_ = on; }

  private:
    std::vector<std::string> lines_;
    int index_ = -1;
    bool enabled_ = true;
    bool saving_ = true;
    int saves_ = 0;
};
