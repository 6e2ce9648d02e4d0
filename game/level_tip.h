// level_tip.h: the words a level's line of the list shows on hovering: its par and the best.
#pragma once

#include <cstdint>
#include <string>

#include "game/texts.h"

// Returns the tooltip of level 1..20's line: the level's par and whether the best score beats,
// matches or misses it.
std::string LevelTip(int level, std::int32_t best, Language language);
