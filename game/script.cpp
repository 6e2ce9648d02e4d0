// script.cpp: reading and writing script lines.
#include "game/script.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <utility>

#include "platform/excerpt.h"
#include "platform/file_bytes.h"
#include "platform/key_codes.h"

namespace {

// Largest tick count in one line: enough for any life, small enough to end soon.
constexpr std::int64_t kMaxTicks = 100'000'000;
// Largest count of presses in one line: far more than any walk across the board.
constexpr std::int64_t kMaxPresses = 1'000'000;

// The arrow keys by their words.
constexpr std::pair<std::string_view, int> kArrowWords[] = {
    {"left", kKeyLeft}, {"up", kKeyUp}, {"right", kKeyRight}, {"down", kKeyDown}};

// Returns the key code of an arrow's word, or 0 for any other word.
int ArrowKey(std::string_view word) {
    for (const auto& [name, code] : kArrowWords) {
        if (name == word) return code;
    }
    return 0;
}

// Returns the word of an arrow key, or "" for any other key.
std::string_view ArrowWord(int key) {
    for (const auto& [name, code] : kArrowWords) {
        if (code == key) return name;
    }
    return {};
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Reads a whole decimal number in lo..hi, or nothing.
std::optional<std::int64_t> Number(std::string_view s, std::int64_t lo, std::int64_t hi) {
    std::int64_t value = 0;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || err != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

ScriptEvent NumberEvent(ScriptEvent::Kind kind, std::string_view arg, std::int64_t lo,
                        std::int64_t hi) {
    const auto n = Number(arg, lo, hi);
    if (!n) throw ScriptError("bad number");
    return ScriptEvent{kind, *n, {}};
}

// An arrow's word with its count of presses, 1 when none is given.
ScriptEvent ArrowEvent(int code, std::string_view arg) {
    const auto presses = arg.empty() ? std::optional<std::int64_t>(1) : Number(arg, 1, kMaxPresses);
    if (!presses) throw ScriptError("bad number");
    return ScriptEvent{ScriptEvent::Kind::Key, code, {}, *presses};
}

}  // namespace

std::optional<ScriptEvent> ParseScriptLine(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return std::nullopt;
    const auto space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    const std::string_view arg =
        space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));

    using Kind = ScriptEvent::Kind;
    if (word == "select") return NumberEvent(Kind::Select, arg, 1, 1'000'000);
    if (word == "key") return NumberEvent(Kind::Key, arg, 0, 65535);
    if (const int arrow = ArrowKey(word)) return ArrowEvent(arrow, arg);
    if (word == "tick" || word == "wait") {
        if (arg.empty()) return ScriptEvent{Kind::Tick, 1, {}};
        return NumberEvent(Kind::Tick, arg, 0, kMaxTicks);
    }
    if (word == "rewind") {
        if (arg.empty()) return ScriptEvent{Kind::Rewind, 1, {}};
        return NumberEvent(Kind::Rewind, arg, 1, kMaxPresses);
    }
    if (word == "dump" && arg.empty()) return ScriptEvent{Kind::Dump, 0, {}};
    if (word == "shot" && !arg.empty()) return ScriptEvent{Kind::Shot, 0, std::string(arg)};
    throw ScriptError("unknown event");
}

std::string QuotedScriptLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return Excerpt(line);
}

std::vector<ScriptEvent> ParseScript(std::string_view text) {
    std::vector<ScriptEvent> events;
    ParseScript(text, [&](ScriptEvent&& event) { events.push_back(std::move(event)); });
    return events;
}

void ParseScript(std::string_view text, const std::function<void(ScriptEvent&&)>& take) {
    long long number = 1;
    for (std::size_t start = 0; start < text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        try {
            if (auto event = ParseScriptLine(line)) take(std::move(*event));
        } catch (const ScriptError& e) {
            // Only the start of a long line is quoted: a hostile script's line may be huge.
            throw ScriptError("line " + std::to_string(number) + ": " + e.what() + ": " +
                              QuotedScriptLine(line));
        }
        start = end + 1;
    }
}

std::vector<ScriptEvent> ReadScriptFile(const std::string& path) {
    return ParseScript(ReadFileBytes(path, kMaxScriptBytes));
}

void ScriptWriter::Key(int code) {
    if (ArrowWord(code).empty()) {
        Line("key " + std::to_string(code));
        return;
    }
    if (code != key_ || ticks_ > 0) Flush();
    key_ = code;
    ++presses_;
}

void ScriptWriter::Ticks(std::int64_t count) {
    if (presses_ > 0) Flush();
    ticks_ += count;
}

void ScriptWriter::Line(std::string_view line) {
    Flush();
    out_ << line << "\n";
}

void ScriptWriter::Flush() {
    if (presses_ == 1) out_ << ArrowWord(key_) << "\n";
    if (presses_ > 1) out_ << ArrowWord(key_) << " " << presses_ << "\n";
    if (ticks_ > 0) out_ << "tick " << ticks_ << "\n";
    key_ = 0;
    presses_ = 0;
    ticks_ = 0;
}
