// list_box.h: the level list itself, its lines, selection and saves, shown through a view.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/text_file.h"

// What shows the list on a screen: the Qt widget, the page's list, or nothing at all. The list
// tells its view of every change; the view never changes the list by itself.
class ListView {
  public:
    virtual ~ListView() = default;
    // Shows every line anew, line `selected` selected (-1: none).
    virtual void ShowLines(const std::vector<std::string>& lines, int selected) = 0;
    // Shows the new text of line i.
    virtual void ShowLine(int i, const std::string& text) = 0;
    // Shows line i as the selected one, or none with -1.
    virtual void ShowSelection(int i) = 0;
    // Lets the shown list take clicks and the keyboard focus, or not.
    virtual void ShowEnabled(bool enabled) = 0;
    // Shows the tooltip of line i.
    virtual void ShowTip(int i, const std::string& text) = 0;
};

// The level list: lines of text kept byte for byte, one of them selectable.
class ListBox {
  public:
    // Makes an empty, enabled list with nothing selected, shown by `view` when there is one.
    explicit ListBox(ListView* view = nullptr) : view_(view) {}

    // Returns the selected line, counted from 0, or -1.
    int ItemIndex() const { return index_; }
    // Lets the list take clicks and the keyboard focus, or not.
    void SetEnabled(bool enabled);
    // Tells whether the list takes clicks.
    bool Enabled() const { return enabled_; }
    // Returns the number of lines.
    int Count() const { return static_cast<int>(lines_.size()); }
    // Returns line i; throws EStringListError when there is no such line.
    std::string Item(int i) const;
    // Replaces line i in place, keeping the selection and raising no click; throws
    // EStringListError when there is no such line.
    void SetItem(int i, const std::string& text);
    // Gives line i a tooltip; throws EStringListError when there is no such line.
    void SetTip(int i, const std::string& text);
    // Returns every line.
    const std::vector<std::string>& Lines() const { return lines_; }
    // Replaces every line, with nothing selected.
    void SetLines(std::vector<std::string> lines);
    // Selects line i as a click does, raising nothing; a line the list does not have selects
    // none.
    void Select(int i);
    // Returns the line that a list key (a virtual-key code) moves the selection to: the arrows
    // step, Home and Page Up go to the first line, End and Page Down to the last, as every line
    // shows at once. The first arrow or Home on a list with nothing selected selects the first.
    int LineAfterKey(int key) const;
    // Returns whether a virtual-key code is one of the list keys above, which a front end whose
    // list has the focus hands to the list rather than to the page.
    static bool IsListKey(int key);

    // Replaces every line by the lines of a text file, with nothing selected; throws EFOpenError
    // and keeps the lines when the file cannot be opened.
    void LoadFromFile(const std::string& path);
    // Writes every line to a text file; throws EFCreateError when it cannot be written.
    void SaveToFile(const std::string& path);
    // Rewrites a text file, under its lock, with `merge` of its lines as they are now (nothing
    // when they cannot be read), then takes the lines written in place: the selection stays on
    // its line while the list still has it. Throws EFCreateError and keeps the lines when the
    // file cannot be written.
    void SaveMergedToFile(const std::string& path, const LineUpdate& merge);
    // Takes new lines in place, as after a save: changed lines replaced, the selection kept
    // while the list still has its line, else none.
    void TakeLines(const std::vector<std::string>& lines);

    // Lets saves write files, or only count them: a headless run must not touch the player's
    // score file.
    void SetSavingEnabled(bool on) { saving_ = on; }
    // Counts the saves asked for, written or not.
    int Saves() const { return saves_; }
    // Sets what runs before a merged save reads the file it merges with, with its path: the page
    // puts there what another of its tabs may have stored since.
    void SetOnSaving(std::function<void(const std::string&)> onSaving) {
        onSaving_ = std::move(onSaving);
    }
    // Sets what runs after every save that wrote a file, with its path: the page keeps the
    // score file in the browser.
    void SetOnSaved(std::function<void(const std::string&)> onSaved) {
        onSaved_ = std::move(onSaved);
    }
    // Sets the view that shows the list and shows it whole there.
    void SetView(ListView* view);

  private:
    void CheckIndex(int i) const;
    void Saved(const std::string& path);

    std::vector<std::string> lines_;
    int index_ = -1;
    bool enabled_ = true;
    bool saving_ = true;
    int saves_ = 0;
    ListView* view_ = nullptr;
    std::function<void(const std::string&)> onSaving_;
    std::function<void(const std::string&)> onSaved_;
};
