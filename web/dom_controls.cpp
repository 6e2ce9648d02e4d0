// dom_controls.cpp: the controls' state, kept here and shown on the page after each change.
#include "web/dom_controls.h"

#include <algorithm>

#include "platform/exceptions.h"
#include "platform/key_codes.h"
#include "platform/text_file.h"
#include "web/page_bridge.h"

namespace {

// The list keys beyond the arrows; every line shows at once, so a page key goes to the end.
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;

}  // namespace

void DomLabel::SetCaption(const std::string& caption) { PageSetText("counter", caption); }

void DomMemo::SetVisible(bool visible) { PageShowHelp(visible); }

void DomTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Sync();
}

void DomTimer::SetPacing(bool pacing) {
    pacing_ = pacing;
    Sync();
}

void DomTimer::SetHeld(bool held) {
    held_ = held;
    Sync();
}

void DomTimer::Sync() {
    // A running interval keeps its rhythm: it is only started from a stop.
    const bool run = (enabled_ || pacing_) && !held_;
    if (run == running_) return;
    running_ = run;
    PageRunClock(run);
}

void DomListBox::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    PageEnableList(enabled);
}

std::string DomListBox::Item(int i) const {
    CheckIndex(i);
    return lines_[static_cast<size_t>(i)];
}

void DomListBox::SetItem(int i, const std::string& text) {
    CheckIndex(i);
    lines_[static_cast<size_t>(i)] = text;
    PageSetLine(i, text);
}

void DomListBox::LoadFromFile(const std::string& path) {
    // Reading first means a file that cannot be opened leaves the lines as they were.
    lines_ = ReadTextLines(path);
    index_ = -1;
    ShowLines();
}

void DomListBox::SaveToFile(const std::string& path) {
    WriteTextLines(path, lines_);
    if (onSaved_) onSaved_(path);
}

void DomListBox::SaveMergedToFile(const std::string& path, const LineUpdate& merge) {
    if (onSaving_) onSaving_(path);
    ReplaceLines(UpdateTextLines(path, merge));
    if (onSaved_) onSaved_(path);
}

void DomListBox::ReplaceLines(const std::vector<std::string>& lines) {
    const int count = static_cast<int>(lines.size());
    if (count != Count()) {
        lines_ = lines;
        index_ = std::min(index_, count - 1);
        ShowLines();
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (lines_[static_cast<size_t>(i)] != lines[static_cast<size_t>(i)])
            SetItem(i, lines[static_cast<size_t>(i)]);
    }
}

void DomListBox::Select(int i) {
    index_ = i >= 0 && i < Count() ? i : -1;
    PageSelectLine(index_);
}

int DomListBox::LineAfterKey(int key) const {
    const int last = Count() - 1;
    if (last < 0) return index_;
    // With nothing selected, the first arrow key or Home selects the first line.
    if (index_ < 0 && (key == kKeyUp || key == kKeyDown || key == kKeyHome)) return 0;
    switch (key) {
        case kKeyUp:
            return std::max(index_ - 1, 0);
        case kKeyDown:
            return std::min(index_ + 1, last);
        case kKeyHome:
        case kKeyPageUp:
            return 0;
        case kKeyEnd:
        case kKeyPageDown:
            return last;
        default:
            return index_;
    }
}

void DomListBox::SetTip(int i, const std::string& text) {
    CheckIndex(i);
    PageSetTip(i, text);
}

void DomListBox::CheckIndex(int i) const {
    if (i < 0 || i >= Count()) {
        throw EStringListError("List index out of bounds (" + std::to_string(i) + ")");
    }
}

void DomListBox::ShowLines() {
    PageSetLines(lines_);
    PageSelectLine(index_);
}
