// program.h: the simulator program's body, which every build of it shares.
#pragma once

#include "tools/sim/simulator.h"

// Runs wendeloop-sim with its command line and returns its exit status: 0, 2 for a usage error
// or a script that cannot be read or taken, 1 when the run broke down. Nothing escapes it. Its
// shots go through `writePicture`; without one a shot line ends the run.
int SimulatorProgram(int argc, char** argv, PictureWriter writePicture = nullptr);
