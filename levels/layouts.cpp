// layouts.cpp: (being written)
#include "levels/levels.h"
std::int32_t LevelLayouts(int, int, int) { return 0; }
