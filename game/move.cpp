// move.cpp: (being written)
#include "game/rules.h"
void FormKeyDown(Game&, int) {}
