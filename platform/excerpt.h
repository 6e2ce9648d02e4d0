// excerpt.h: the part of an outside text that a message quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most characters of an outside text that a message quotes; a longer text is cut there.
inline constexpr std::size_t kExcerptCharacters = 256;
// The mark after a cut text: "…" (U+2026) in UTF-8.
inline constexpr std::string_view kExcerptCut = "\xe2\x80\xa6";

// Returns the length in bytes of the character at the front of `text`: a well-formed UTF-8
// sequence, or a single byte of anything else.
inline std::size_t CharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 1;
    // The range of the second byte narrows for a few lead bytes, which rules out overlong
    // forms, surrogates and code points beyond U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    }
    if (length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (at(i) < low || at(i) > high) return 1;
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// Returns an outside text as a message quotes it: whole up to kExcerptCharacters characters,
// else its first kExcerptCharacters characters and "…". Characters are counted as the level
// list decodes the file's bytes, as UTF-8, so a cut never splits a character; a byte that is
// no part of a well-formed character counts as one, as it shows as one replacement mark.
inline std::string Excerpt(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t n = 0; n < kExcerptCharacters && end < text.size(); ++n)
        end += CharacterLength(text.substr(end));
    if (end >= text.size()) return std::string(text);
    std::string excerpt(text.substr(0, end));
    excerpt += kExcerptCut;
    return excerpt;
}
