// controls.h: the window's controls as the game sees them.
#pragma once

#include <string>

#include "platform/list_box.h"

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
