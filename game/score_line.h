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

// Returns the lines to save, given the file's lines as they are now (nothing when unreadable)
// and the list's lines, which already hold this game's new bests: level by level the better of
// the two bests, so that no save lowers a best that the file holds or the list shows. A level's
// line is the file's unless the list's holds a strictly lower score or the file's holds none,
// and then it is written anew; lines past the twentieth are the file's when it holds every
// level's line, the list's otherwise.
std::vector<std::string> MergeBestScores(const std::optional<std::vector<std::string>>& file,
                                         const std::vector<std::string>& list);
