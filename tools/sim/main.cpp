// main.cpp: wendeloop-sim, the game run headless from a script of events, its shots as PNGs.
#include "platform/raster/png_writer.h"
#include "tools/sim/program.h"

int main(int argc, char** argv) { return SimulatorProgram(argc, argv, WritePng); }
