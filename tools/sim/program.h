// program.h: the simulator program's body, which every build of it shares.
#pragma once

// Runs wendeloop-sim with its command line and returns its exit status: 0, 2 for a usage error
// or a script that cannot be read or taken, 1 when the run broke down. Nothing escapes it.
int SimulatorProgram(int argc, char** argv);
