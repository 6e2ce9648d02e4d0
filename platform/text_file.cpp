// text_file.cpp: text files read by line and saved whole.
#include "platform/text_file.h"

namespace {

// Ends every line, the last included, with CR LF, so SplitLines gives back the same list as long
// as no line holds a CR, an LF or a zero byte; an empty list gives no bytes.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    if (auto zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero);
    std::vector<std::string> lines;
    size_t start = 0;
    // Text that stops right after a line end adds no empty last line: "a\r\n" gives just "a",
    // while "a\n\rb" gives "a", "" and "b".
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF is one line end; LF CR is two.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

std::vector<std::string> ReadTextLines(const std::string& path) {
    return SplitLines(ReadFileBytes(path, kMaxTextFileBytes));
}

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    ReplaceFileBytes(path, JoinLines(lines));
}

std::vector<std::string> UpdateTextLines(const std::string& path, const LineUpdate& update,
                                         std::chrono::milliseconds lockWait) {
    std::vector<std::string> written;
    UpdateFileBytes(
        path, kMaxTextFileBytes,
        [&](const std::optional<std::string>& bytes) {
            // Stays without a value when there are no bytes, so `update` can tell that from an
            // empty file, which gives an empty list.
            std::optional<std::vector<std::string>> current;
            if (bytes) current = SplitLines(*bytes);
            // Kept outside the callback, which hands back only the joined bytes, so that the lines
            // can be returned below.
            written = update(current);
            return JoinLines(written);
        },
        lockWait);
    return written;
}
