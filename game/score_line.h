// score_line.h: a level's line in the level list and the score file, and its score.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The score file's name; it lives in the current directory.
inline constexpr const char* kScoreFileName = "score";

// Returns a level's line as the list shows it and the file stores it: "level : score".
inline std::string ScoreLine(int level, std::int32_t score) {
    return std::to_string(level) + " : " + std::to_string(score);
}

// Converts text to an integer: leading blanks, an optional sign, then decimal digits, or hex
// digits after "$", "x", "X", "0x" or "0X"; throws EConvertError on anything else.
std::int32_t StrToInt(const std::string& text);

// Returns the score of one line: StrToInt of the text from the second character after the
// first colon; throws EConvertError for a bad score or a line without a colon.
std::int32_t ParseScoreLine(const std::string& line);

// Returns the lines to save for a new best `score` of `level`, given the file's lines as they
// are now (nothing when unreadable) and the list's lines, which already hold the new best: the
// file's lines with the level's line replaced when the new best beats it or it holds no score;
// the list's lines when the file cannot be read or has fewer lines than there are levels.
std::vector<std::string> MergeBestScore(const std::optional<std::vector<std::string>>& file,
                                        const std::vector<std::string>& list, int level,
                                        std::int32_t score);
