// score_line.h: a level's line in the level list and the score file.
#pragma once

#include <cstdint>
#include <string>

// Returns a level's line as the list shows it and the file stores it: "level : score".
inline std::string ScoreLine(int level, std::int32_t score) {
    return std::to_string(level) + " : " + std::to_string(score);
}
