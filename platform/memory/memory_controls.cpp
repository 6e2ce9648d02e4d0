// memory_controls.cpp: the in-memory level list.
#include "platform/memory/memory_controls.h"

#include "platform/exceptions.h"
#include "platform/text_file.h"

std::string MemoryListBox::Item(int i) const {
    if (i < 0 || i >= Count()) {
        throw EStringListError("List index out of bounds (" + std::to_string(i) + ")");
    }
    return lines_[static_cast<size_t>(i)];
}

void MemoryListBox::SetItem(int i, const std::string& text) {
    if (i < 0 || i >= Count()) {
        throw EStringListError("List index out of bounds (" + std::to_string(i) + ")");
    }
    lines_[static_cast<size_t>(i)] = text;
}

void MemoryListBox::LoadFromFile(const std::string& path) {
    lines_ = ReadTextLines(path);
    index_ = -1;
}

void MemoryListBox::SaveToFile(const std::string& path) {
    ++saves_;
    if (saving_) WriteTextLines(path, lines_);
}

void MemoryListBox::SaveMergedToFile(const std::string& path, const LineUpdate& merge) {
    ++saves_;
    if (saving_) lines_ = UpdateTextLines(path, merge);
}
