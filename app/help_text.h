// help_text.h: the help text that covers the board until the first level starts.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The number of lines of the help text.
inline constexpr int kHelpLineCount = 26;

// Returns the help text's lines, blanks at their ends included.
const std::array<std::string_view, kHelpLineCount>& HelpLines();
// Returns the help text as one string, its lines joined by line feeds.
std::string HelpText();
