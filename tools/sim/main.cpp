// main.cpp: wendeloop-sim, the game run headless from a script of events.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/sim/simulator.h"

namespace {

int Usage() {
    std::cerr << "usage: wendeloop-sim [--assets DIR] [--score FILE] SCRIPT\n"
                 "  SCRIPT '-' reads standard input; one event per line:\n"
                 "  select N | key CODE | left [N] | up [N] | right [N] | down [N] |\n"
                 "  tick [K] | wait [K] | dump | shot PATH\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    SimulatorOptions options;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--assets" || arg == "--score") && i + 1 < argc) {
            (arg == "--assets" ? options.assetsDir : options.scoreFile) = argv[++i];
        } else if (script.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) {
            script = arg;
        } else {
            return Usage();
        }
    }
    if (script.empty()) return Usage();

    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "wendeloop-sim: cannot open " << script << "\n";
            return 2;
        }
    }
    std::istream& in = script == "-" ? std::cin : file;
    Simulator sim(options, std::cerr);
    return sim.RunScript(in, std::cout, std::cerr);
}
