// score_file.h: the best scores kept in the text file "score", one line per level.
#pragma once

#include <cstdint>
#include <string>

#include "game/score_line.h"
#include "game/state.h"
#include "platform/controls.h"

// The score file's name; it lives in the current directory.
inline constexpr const char* kScoreFileName = "score";

// Converts text to an integer: leading blanks, an optional sign, then decimal digits, or hex
// digits after "$", "x", "X", "0x" or "0X"; throws EConvertError on anything else.
std::int32_t StrToInt(const std::string& text);

// Returns the score of one line: StrToInt of the text from the second character after the
// first colon; throws EConvertError for a bad score or a line without a colon.
std::int32_t ParseScoreLine(const std::string& line);

// Reads BestScores[1..20] from the list's first twenty lines, in order; an error leaves the
// entries before the failing line set.
void ReadBestScores(GameState& state, const ListBox& list);
