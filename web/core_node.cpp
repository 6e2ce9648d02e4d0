// core_node.cpp: the game's core under Node: the simulator's own program, always without drawing,
// for timing the core in WebAssembly against the native simulator. It reads the script named by
// its argument, or standard input.
#include <string>
#include <vector>

#include "tools/sim/program.h"

int main(int argc, char** argv) {
    // The simulator's option that leaves out the drawing, then what the caller gave.
    std::string noDrawing = "--no-drawing";
    std::string standardInput = "-";
    std::vector<char*> args{argv[0], noDrawing.data()};
    args.insert(args.end(), argv + 1, argv + argc);
    // Without a script's name the script comes on standard input.
    if (argc < 2) args.push_back(standardInput.data());
    args.push_back(nullptr);
    return SimulatorProgram(static_cast<int>(args.size()) - 1, args.data());
}
