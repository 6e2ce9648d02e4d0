// list_box.cpp: the level list's lines, selection and saves.
#include "platform/list_box.h"

#include <algorithm>

#include "platform/exceptions.h"
#include "platform/key_codes.h"

void ListBox::SetEnabled(bool enabled) {
    // An unchanged state returns before the view is told; a view attached later learns the current
    // state from SetView.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (view_) view_->ShowEnabled(enabled);
}

std::string ListBox::Item(int i) const {
    CheckIndex(i);
    return lines_[static_cast<size_t>(i)];
}

void ListBox::SetItem(int i, const std::string& text) {
    CheckIndex(i);
    lines_[static_cast<size_t>(i)] = text;
    if (view_) view_->ShowLine(i, text);
}

void ListBox::SetTip(int i, const std::string& text) {
    CheckIndex(i);
    if (view_) view_->ShowTip(i, text);
}

void ListBox::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    // Reset before the view is told, since the old index could lie past the end of a shorter list.
    index_ = -1;
    if (view_) view_->ShowLines(lines_, index_);
}

void ListBox::Select(int i) {
    // With 3 lines, 0 to 2 are kept while 3 or -5 become -1, so index_ never points outside
    // lines_.
    index_ = i >= 0 && i < Count() ? i : -1;
    if (view_) view_->ShowSelection(index_);
}

bool ListBox::IsListKey(int key) {
    switch (key) {
        case kKeyUp:
        case kKeyDown:
        case kKeyHome:
        case kKeyPageUp:
        case kKeyEnd:
        case kKeyPageDown:
            return true;
        default:
            return false;
    }
}

// Only works out the target from index_; the selection moves when the result is passed to Select.
int ListBox::LineAfterKey(int key) const {
    const int last = Count() - 1;
    // On an empty list Up or Home would otherwise answer 0, a line that does not exist.
    if (last < 0) return index_;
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

void ListBox::LoadFromFile(const std::string& path) {
    // Reading first means a file that cannot be opened leaves the lines as they were.
    SetLines(ReadTextLines(path));
}

void ListBox::SaveToFile(const std::string& path) {
    // Counted before the switch is read and before writing, so a save that is turned off or throws
    // counts too.
    ++saves_;
    if (!saving_) return;
    WriteTextLines(path, lines_);
    Saved(path);
}

void ListBox::SaveMergedToFile(const std::string& path, const LineUpdate& merge) {
    ++saves_;
    if (!saving_) return;
    if (onSaving_) onSaving_(path);
    // If the update throws, neither TakeLines nor Saved runs, so the lines stay and onSaved_ is
    // not called.
    TakeLines(UpdateTextLines(path, merge));
    Saved(path);
}

void ListBox::TakeLines(const std::vector<std::string>& lines) {
    if (lines.size() != lines_.size()) {
        // The selection stays on its line while the list still has it.
        const int selected = index_ < static_cast<int>(lines.size()) ? index_ : -1;
        lines_ = lines;
        index_ = selected;
        if (view_) view_->ShowLines(lines_, index_);
        return;
    }
    for (int i = 0; i < Count(); ++i) {
        // Equal lines are skipped, so the view is told of changed ones only.
        if (lines_[static_cast<size_t>(i)] != lines[static_cast<size_t>(i)])
            SetItem(i, lines[static_cast<size_t>(i)]);
    }
}

void ListBox::SetView(ListView* view) {
    // The pointer is borrowed: the view must stay alive until another view or null replaces it.
    view_ = view;
    if (!view_) return;
    view_->ShowLines(lines_, index_);
    view_->ShowEnabled(enabled_);
}

void ListBox::CheckIndex(int i) const {
    if (i < 0 || i >= Count()) {
        throw EStringListError("List index out of bounds (" + std::to_string(i) + ")");
    }
}

void ListBox::Saved(const std::string& path) {
    if (onSaved_) onSaved_(path);
}
