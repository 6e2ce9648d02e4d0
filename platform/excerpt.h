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

// Appends one character of an outside text, as CharacterLength delimits it, as a message shows
// it: a control character as the \xHH of each of its bytes, so that a text quoted on a terminal
// can neither move its cursor nor set its title or colours; any other character as it is.
// Controls are C0 and DEL, tab included, and C1 as a well-formed UTF-8 character; a lone byte
// beyond ASCII stays, as the level list shows it as a Latin-1 character.
inline void AppendVisible(std::string& out, std::string_view character) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    const bool control = character.size() == 1
                             ? at(0) < 0x20 || at(0) == 0x7F
                             : character.size() == 2 && at(0) == 0xC2 && at(1) < 0xA0;
    if (!control) {
        out += character;
        return;
    }
    constexpr std::string_view kHex = "0123456789abcdef";
    for (std::size_t i = 0; i < character.size(); ++i) {
        out += "\\x";
        out += kHex[at(i) >> 4];
        out += kHex[at(i) & 0xF];
    }
}

// Returns an outside text whole, with its control characters shown as AppendVisible shows them;
// a text without any comes back byte for byte.
inline std::string VisibleControls(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text.substr(at));
        AppendVisible(visible, text.substr(at, length));
        at += length;
    }
    return visible;
}

// Returns an outside text as a message quotes it: whole up to kExcerptCharacters characters,
// else its first kExcerptCharacters characters and "…", with its control characters shown as
// AppendVisible shows them. Characters are counted as the level list decodes the file's bytes,
// as UTF-8, so a cut never splits a character; a byte that is no part of a well-formed
// character counts as one, as it shows as one replacement mark, and a control counts as one
// however it is shown.
inline std::string Excerpt(std::string_view text) {
    std::string excerpt;
    std::size_t at = 0;
    for (std::size_t n = 0; n < kExcerptCharacters && at < text.size(); ++n) {
        const std::size_t length = CharacterLength(text.substr(at));
        AppendVisible(excerpt, text.substr(at, length));
        at += length;
    }
    if (at < text.size()) excerpt += kExcerptCut;
    return excerpt;
}
