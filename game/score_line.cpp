// score_line.cpp: the score of a line, and the merge of the list's bests with the file's lines.
#include "game/score_line.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "levels/levels.h"
#include "platform/exceptions.h"
#include "platform/excerpt.h"

namespace {

constexpr std::uint64_t kMaxUnsigned = std::numeric_limits<std::uint32_t>::max();
// The largest magnitudes of decimal text, with and without a minus sign.
constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
constexpr std::uint64_t kMaxNegative = kMaxPositive + 1;

// A long text is quoted only in part: a whole line of a hostile file could be huge.
[[noreturn]] void ThrowNotInteger(const std::string& text) {
    throw EConvertError("'" + Excerpt(text) + "' is not a valid integer value");
}

std::optional<int> DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (value < 0 || value >= base) return std::nullopt;
    return value;
}

// Reads the digits that make up all of `digits`; stops at anything above 32 bits unsigned.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, int base) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const std::optional<int> digit = DigitValue(c, base);
        if (!digit) return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(*digit);
        if (value > kMaxUnsigned) return std::nullopt;
    }
    return value;
}

// Strips a hex prefix from the front of `rest` and tells whether there was one.
bool TakeHexPrefix(std::string_view& rest) {
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        rest.remove_prefix(2);
        return true;
    }
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        rest.remove_prefix(1);
        return true;
    }
    return false;
}

}  // namespace

std::int32_t StrToInt(const std::string& text) {
    std::string_view rest = text;
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) rest.remove_prefix(1);
    const bool hex = TakeHexPrefix(rest);
    const std::optional<std::uint64_t> value = ReadDigits(rest, hex ? 16 : 10);
    // Hex text spells the 32 bits themselves, as the usual run-time library reads it:
    // "$FFFFFFFF" is -1, and a sign in front negates that, wrapping, so "-$80000000" stays the
    // lowest value. Decimal text must name a value in range.
    if (!value || (!hex && *value > (negative ? kMaxNegative : kMaxPositive))) {
        ThrowNotInteger(text);
    }
    const std::uint32_t bits = static_cast<std::uint32_t>(*value);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

std::int32_t ParseScoreLine(const std::string& line) {
    const size_t colon = line.find(':');
    // A line without a colon holds no score field at all; it is reported as malformed.
    if (colon == std::string::npos) ThrowNotInteger(line);
    // The one character after the colon is skipped whatever it is: the writer puts a blank there.
    const size_t start = colon + 2;
    return StrToInt(start < line.size() ? line.substr(start) : std::string());
}

namespace {

// The score of a line, or nothing for a line that holds none: it holds no best to keep.
std::optional<std::int32_t> LineScore(const std::string& line) {
    try {
        return ParseScoreLine(line);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

}  // namespace

std::vector<std::string> MergeBestScores(const std::optional<std::vector<std::string>>& file,
                                         const std::vector<std::string>& list) {
    const size_t count = static_cast<size_t>(LevelCount());
    const bool whole = file && file->size() >= count;
    std::vector<std::string> merged = whole ? *file : list;
    const size_t levels = std::min(merged.size(), count);
    for (size_t i = 0; i < levels; ++i) {
        const std::optional<std::int32_t> saved =
            file && i < file->size() ? LineScore((*file)[i]) : std::nullopt;
        const std::optional<std::int32_t> shown =
            i < list.size() ? LineScore(list[i]) : std::nullopt;
        if (shown && (!saved || *shown < *saved)) {
            merged[i] = ScoreLine(static_cast<int>(i) + 1, *shown);
        } else if (saved) {
            merged[i] = (*file)[i];
        }
        // Neither line holds a score: the line stays as it stands.
    }
    return merged;
}
