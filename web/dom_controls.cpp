// dom_controls.cpp: the controls shown on the page.
#include "web/dom_controls.h"

#include "web/page_bridge.h"

void DomLabel::SetCaption(const std::string& caption) { PageSetCounter(caption); }

void DomMemo::SetVisible(bool visible) { PageShowHelp(visible); }

// The lines go up first, since the selection is an index into them. A new list counts as a
// possible selection change even when the index stays the same.
void DomListView::ShowLines(const std::vector<std::string>& lines, int selected) {
    PageSetLines(lines);
    PageSelectLine(selected);
    Selected();
}

void DomListView::ShowLine(int i, const std::string& text) { PageSetLine(i, text); }

void DomListView::ShowSelection(int i) {
    PageSelectLine(i);
    Selected();
}

void DomListView::ShowEnabled(bool enabled) { PageEnableList(enabled); }

void DomListView::ShowTip(int i, const std::string& text) { PageSetTip(i, text); }

void DomListView::Selected() {
    // Until SetOnSelection has given a function there is none to call, and calling an empty
    // std::function throws.
    if (onSelection_) onSelection_();
}
