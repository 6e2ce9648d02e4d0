// main.cpp: wendeloop-sim, the game run headless from a script of events.
#include "tools/sim/program.h"

int main(int argc, char** argv) { return SimulatorProgram(argc, argv); }
