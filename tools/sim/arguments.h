// arguments.h: numbers on the tools' command lines, read whole and within their ranges.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

// Reads a whole argument as a number in lo..hi; nothing for anything else, a number out of range
// and, for a floating-point type, not-a-number included.
template <typename Number>
std::optional<Number> ReadNumber(std::string_view text, Number lo, Number hi) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!(value >= lo && value <= hi)) return std::nullopt;
    return value;
}
