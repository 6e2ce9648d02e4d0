// dom_controls.h: the window's label, memo and level list as elements of the web page.
#pragma once

#include <functional>
#include <string>
#include <utility>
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

// The level list's view, #levels: each change is shown on the page.
class DomListView : public ListView {
  public:
    // Sets a function told whenever the selection may have changed, after it is shown.
    void SetOnSelection(std::function<void()> onSelection) {
        onSelection_ = std::move(onSelection);
    }
    void ShowLines(const std::vector<std::string>& lines, int selected) override;
    void ShowLine(int i, const std::string& text) override;
    void ShowSelection(int i) override;
    // A disabled list hands the keyboard focus back to the page.
    void ShowEnabled(bool enabled) override;
    void ShowTip(int i, const std::string& text) override;

  private:
    void Selected();

    std::function<void()> onSelection_;
};
