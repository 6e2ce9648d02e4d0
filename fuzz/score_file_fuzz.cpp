// score_file_fuzz.cpp: arbitrary bytes read as a score file, line by line and score by score.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules.h"
#include "game/state.h"
#include "platform/exceptions.h"
#include "platform/excerpt.h"
#include "platform/memory/memory_controls.h"
#include "platform/text_file.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The lines hold every byte before the first zero byte except the line ends, in order.
void CheckLines(std::string_view text, const std::vector<std::string>& lines) {
    text = text.substr(0, text.find('\0'));
    size_t at = 0;
    for (const std::string& line : lines) {
        Require(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        Require(text.substr(at, line.size()) == line);
        at += line.size();
        // Each line ends at a line end (CR LF, CR or LF) or at the end of the text.
        const std::string_view rest = text.substr(at);
        Require(rest.empty() || rest[0] == '\r' || rest[0] == '\n');
        at += rest.starts_with("\r\n") ? 2 : rest.empty() ? 0 : 1;
    }
    Require(at == text.size());
}

// A score that was read is written back and read again as the same number.
void CheckScore(const std::string& line) {
    try {
        const std::int32_t score = ParseScoreLine(line);
        Require(ParseScoreLine(ScoreLine(1, score)) == score);
        Require(StrToInt(std::to_string(score)) == score);
    } catch (const EConvertError& e) {
        // The reading error that the player is shown; anything else escapes and is a finding.
        // It quotes at most kExcerptCharacters characters of the line, of four bytes at most.
        Require(std::string_view(e.what()).size() <= 4 * kExcerptCharacters + 64);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = SplitLines(text);
    CheckLines(text, lines);
    for (const std::string& line : lines) CheckScore(line);

    // The whole reading, as the window does it after loading the list.
    MemoryListBox list;
    list.SetLines(std::move(lines));
    GameState state;
    try {
        ReadBestScores(state, list);
    } catch (const EConvertError&) {
    } catch (const EStringListError&) {
    }
    return 0;
}
