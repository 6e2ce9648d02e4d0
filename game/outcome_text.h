// outcome_text.h: the words that tell the player how a level ended.
#pragma once

#include <string>

#include "game/game.h"
#include "game/texts.h"

// Returns how the level on the board ended, in words: solved with its score, or what made it
// fail; empty while it is being played and before the first level.
std::string OutcomeText(const Game& game, Language language);
