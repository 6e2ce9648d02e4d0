// level_start.cpp: (being written)
#include "game/rules.h"
void ListBox1Click(Game&) {}
