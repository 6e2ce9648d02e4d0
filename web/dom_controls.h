// dom_controls.h: the window's label, memo, timer and level list as elements of the web page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"

// The move counter, #counter.
class DomLabel : public Label {
  public:
    // Shows the caption as the element's text.
    void SetCaption(const std::string& caption) override;
};

// The help text over the board, #help.
class DomMemo : public Memo {
  public:
    // Shows or hides the element.
    void SetVisible(bool visible) override;
};

// The game clock: the page's 40 ms interval runs while the game has its clock enabled, or while
// a watched script needs the clock's pace, unless a script run holds it.
class DomTimer : public Timer {
  public:
    // Starts or stops the game's clock; the page's interval follows at once.
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    // Lets the interval run for a watched script even while the game's clock is stopped.
    void SetPacing(bool pacing);
    // Holds the interval, whatever the game wants, until released.
    void SetHeld(bool held);
    // Tells whether the page's interval runs.
    bool Running() const { return running_; }

  private:
    // Starts or stops the page's interval to match what is wanted.
    void Sync();

    bool enabled_ = false;
    bool pacing_ = false;
    bool held_ = false;
    bool running_ = false;
};

// The level list, #levels: its lines live here and each change is shown on the page.
class DomListBox : public ListBox {
  public:
    int ItemIndex() const override { return index_; }
    // A disabled list hands the keyboard focus back to the page.
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    int Count() const override { return static_cast<int>(lines_.size()); }
    std::string Item(int i) const override;
    void SetItem(int i, const std::string& text) override;
    void LoadFromFile(const std::string& path) override;
    void SaveToFile(const std::string& path) override;
    void SaveMergedToFile(const std::string& path, const LineUpdate& merge) override;

    // Selects line i, or none with -1, as a click or an arrow key does, raising nothing.
    void Select(int i);
    // Returns the line that a list key (a virtual-key code) moves the selection to, as the
    // desktop list moves it, or the selected line when the key moves nothing.
    int LineAfterKey(int key) const;
    // Gives line i a tooltip; throws EStringListError when there is no such line.
    void SetTip(int i, const std::string& text);
    // Sets what runs after the list has written a file.
    void SetOnSaved(std::function<void(const std::string& path)> onSaved) {
        onSaved_ = std::move(onSaved);
    }
    // Sets what runs before a merged save reads the file it merges with.
    void SetOnSaving(std::function<void(const std::string& path)> onSaving) {
        onSaving_ = std::move(onSaving);
    }
    // Shows `lines` in place of the list's: changed lines are replaced, the selection stays
    // where it was, and no click is raised.
    void ReplaceLines(const std::vector<std::string>& lines);
    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    void CheckIndex(int i) const;
    // Puts every line on the page afresh.
    void ShowLines();

    std::vector<std::string> lines_;
    int index_ = -1;
    bool enabled_ = true;
    std::function<void(const std::string& path)> onSaved_;
    std::function<void(const std::string& path)> onSaving_;
};
