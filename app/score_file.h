// score_file.h: the best scores kept in the text file "score", one line per level.
#pragma once

#include "game/score_line.h"
#include "game/state.h"
#include "platform/controls.h"

// Reads BestScores[1..20] from the list's first twenty lines, in order; an error leaves the
// entries before the failing line set.
void ReadBestScores(GameState& state, const ListBox& list);
