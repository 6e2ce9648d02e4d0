// cells.cpp: (being written)
#include "game/rules.h"
void LeaveCell(Game&, int, int) {}
void OpenDoor(Game&) {}
void DrawOrange(Game&) {}
void DrawGreen(Game&, int, int) {}
