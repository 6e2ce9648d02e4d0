// controls.h: the window's controls as the game sees them.
#pragma once

#include <string>

#include "platform/text_file.h"

// A line of text on the window.
class Label {
  public:
    virtual ~Label() = default;
    // Shows a new caption.
    virtual void SetCaption(const std::string& caption) = 0;
};

// The help text box.
class Memo {
  public:
    virtual ~Memo() = default;
    // Shows or hides the box.
    virtual void SetVisible(bool visible) = 0;
};

// The periodic game clock.
class Timer {
  public:
    virtual ~Timer() = default;
    // Starts or stops the clock; starting a running clock keeps its rhythm.
    virtual void SetEnabled(bool enabled) = 0;
    // Tells whether the clock runs.
    virtual bool Enabled() const = 0;
};

// The level list: lines of text, one selectable.
class ListBox {
  public:
    virtual ~ListBox() = default;
    // Returns the selected line, counted from 0, or -1.
    virtual int ItemIndex() const = 0;
    // Lets the list take clicks and the keyboard focus, or not.
    virtual void SetEnabled(bool enabled) = 0;
    // Tells whether the list takes clicks.
    virtual bool Enabled() const = 0;
    // Returns the number of lines.
    virtual int Count() const = 0;
    // Returns line i; throws EStringListError when there is no such line.
    virtual std::string Item(int i) const = 0;
    // Replaces line i in place, keeping the selection and raising no click.
    virtual void SetItem(int i, const std::string& text) = 0;
    // Replaces every line by the lines of a text file; throws EFOpenError and keeps the lines
    // when the file cannot be opened.
    virtual void LoadFromFile(const std::string& path) = 0;
    // Writes every line to a text file; throws EFCreateError when it cannot be written.
    virtual void SaveToFile(const std::string& path) = 0;
    // Rewrites a text file, under its lock, with `merge` of its lines as they are now (nothing
    // when they cannot be read), then shows the lines written, replaced in place: selection kept,
    // no click. Throws EFCreateError and keeps the lines when the file cannot be written.
    virtual void SaveMergedToFile(const std::string& path, const LineUpdate& merge) = 0;
};
