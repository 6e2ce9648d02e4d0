// script.cpp: reading the simulator's event lines.
#include "tools/sim/script.h"

#include <charconv>

namespace {

// Largest tick count in one line: enough for any life, small enough to end soon.
constexpr std::int64_t kMaxTicks = 100'000'000;

// The result is a view into the caller's text, so it must not outlive it. Stripping "\r" lets
// lines with CRLF endings parse.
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
    // from_chars stops at the first character that doesn't fit, so the end check is what refuses
    // "12x" or "3 4"; a leading "+" is refused too.
    if (s.empty() || err != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

ScriptEvent NumberEvent(ScriptEvent::Kind kind, std::string_view arg, std::int64_t lo,
                        std::int64_t hi) {
    const auto n = Number(arg, lo, hi);
    // Malformed, missing and out-of-range numbers all end here with the same error.
    if (!n) throw ScriptError("bad number");
    return ScriptEvent{kind, *n, {}};
}

}  // namespace

std::optional<ScriptEvent> ParseScriptLine(std::string_view line) {
    line = Trim(line);
    // "#" counts only at the start of a line: "tick 5 # x" leaves "5 # x" as the argument and
    // throws.
    if (line.empty() || line.front() == '#') return std::nullopt;
    const auto space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    // Inner blanks stay in the argument, so a shot path may contain spaces.
    const std::string_view arg =
        space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));

    using Kind = ScriptEvent::Kind;
    if (word == "select") return NumberEvent(Kind::Select, arg, 1, 1'000'000);
    if (word == "key") return NumberEvent(Kind::Key, arg, 0, 65535);
    if (word == "tick") {
        if (arg.empty()) return ScriptEvent{Kind::Tick, 1, {}};
        return NumberEvent(Kind::Tick, arg, 0, kMaxTicks);
    }
    // "dump x" matches nothing and falls through to the throw, as does "shot" without a path.
    if (word == "dump" && arg.empty()) return ScriptEvent{Kind::Dump, 0, {}};
    if (word == "shot" && !arg.empty()) return ScriptEvent{Kind::Shot, 0, std::string(arg)};
    throw ScriptError("unknown event");
}
