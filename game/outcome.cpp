// outcome.cpp: (being written)
#include "game/rules.h"
void ShowFailure(Game&) {}
void CheckSuccess(Game&) {}
