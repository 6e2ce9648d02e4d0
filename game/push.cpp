// push.cpp: (being written)
#include "game/rules.h"
bool PushBlocks(Game&, int, int, int, int) { return false; }
