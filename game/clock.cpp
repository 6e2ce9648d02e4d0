// clock.cpp: (being written)
#include "game/rules.h"
void Timer1Timer(Game&) {}
bool ReplayStep(Game&) { return false; }
