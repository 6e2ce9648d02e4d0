// builder.cpp: (being written)
#include "levels/levels.h"
void BuildLevel(Game&) {}
