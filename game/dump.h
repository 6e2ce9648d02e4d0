// dump.h: the game state as one line of JSON.
#pragma once

#include <string>

#include "game/game.h"

// Returns the state as a JSON object on one line: keys sorted, no spaces.
std::string DumpState(const Game& game);
