// memory_controls.cpp: the in-memory view of the level list.
#include "platform/memory/memory_controls.h"

#include <cassert>

void MemoryListView::ShowLines(const std::vector<std::string>& lines, int selected) {
    lines_ = lines;
    // One empty tip per line keeps tips_ as long as lines_. Earlier tips are dropped, and as
    // ListBox keeps none, they must be set again.
    tips_.assign(lines.size(), std::string());
    selected_ = selected;
}

void MemoryListView::ShowLine(int i, const std::string& text) {
    // ListBox::SetItem checks the index before calling; a direct caller must do so itself, as
    // NDEBUG removes the assert.
    assert(i >= 0 && i < static_cast<int>(lines_.size()));
    lines_[static_cast<size_t>(i)] = text;
}

void MemoryListView::ShowTip(int i, const std::string& text) {
    assert(i >= 0 && i < static_cast<int>(tips_.size()));
    tips_[static_cast<size_t>(i)] = text;
}

std::string MemoryListView::Tip(int i) const {
    return i >= 0 && i < static_cast<int>(tips_.size()) ? tips_[static_cast<size_t>(i)]
                                                        : std::string();
}
