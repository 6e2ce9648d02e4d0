// program.cpp: wendeloop-sim, the game run headless from a script of events.
#include "tools/sim/program.h"

#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "game/level_pack.h"
#include "game/par_scores.h"
#include "platform/exceptions.h"
#include "platform/excerpt.h"
#include "platform/file_bytes.h"
#include "tools/sim/simulator.h"

namespace {

// The exit status of a run that broke down: the system ran out of something, or a fault.
constexpr int kBrokeDown = 1;
constexpr int kUsageOrScriptError = 2;

int Usage() {
    std::cerr
        << "usage: wendeloop-sim [--assets DIR] [--levels FILE] [--score FILE] [--no-drawing]\n"
           "                     SCRIPT\n"
           "       wendeloop-sim --par-table\n"
           "       wendeloop-sim --export-levels   (the twenty levels as a pack, on stdout)\n"
           "  SCRIPT '-' reads standard input; one event per line:\n"
           "  select N | key CODE | left [N] | up [N] | right [N] | down [N] |\n"
           "  tick [K] | wait [K] | rewind [N] | dump | shot PATH\n";
    return kUsageOrScriptError;
}

// Writes the par of every level as the rows of the README's table.
int PrintParTable() {
    for (const ParScore& entry : kParScores) {
        std::cout << "| " << entry.level << " | " << entry.par << " | " << entry.bound << " | "
                  << (entry.Proven() ? "yes" : "no") << " | " << (entry.unaided ? "yes" : "no")
                  << " | `solutions/" << entry.solution << "` |\n";
    }
    return 0;
}

int Run(int argc, char** argv, PictureWriter writePicture) {
    if (argc == 2 && std::string(argv[1]) == "--par-table") return PrintParTable();
    if (argc == 2 && std::string(argv[1]) == "--export-levels") {
        std::cout << WritePack(BuiltInPack());
        return 0;
    }
    SimulatorOptions options;
    options.writePicture = writePicture;
    std::string script;
    std::string levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--assets" || arg == "--score" || arg == "--levels") && i + 1 < argc) {
            (arg == "--assets"  ? options.assetsDir
             : arg == "--score" ? options.scoreFile
                                : levels) = argv[++i];
        } else if (arg == "--no-drawing") {
            options.drawing = false;
        } else if (script.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) {
            script = arg;
        } else {
            return Usage();
        }
    }
    if (script.empty()) return Usage();
    if (!levels.empty()) {
        const std::optional<std::string> problem = PlayPackFile(levels);
        if (problem) {
            std::cerr << "wendeloop-sim: " << *problem << "\n";
            return kUsageOrScriptError;
        }
        options.packScores = true;
    }

    // A script file is read whole, with the checks of any file the game reads: a folder, a pipe
    // or a device is refused, and so is a file beyond the limit. Its lines are taken straight
    // from the text, which in WebAssembly costs a fraction of a stream's reading them.
    // Standard input stays a stream.
    std::string text;
    if (script != "-") {
        try {
            text = ReadFileBytes(script, kMaxScriptBytes);
        } catch (const EFOpenError& e) {
            std::cerr << "wendeloop-sim: " << MessageText(e.what()) << "\n";
            return kUsageOrScriptError;
        }
    }
    Simulator sim(options, std::cerr);
    if (script != "-") return sim.RunScriptText(text, std::cout, std::cerr);
    // A stream keeps to itself what goes wrong while it reads, such as a line too long for the
    // memory, and would end the run as if the script were over; let it throw instead.
    std::cin.exceptions(std::ios::badbit);
    return sim.RunScript(std::cin, std::cout, std::cerr);
}

}  // namespace

int SimulatorProgram(int argc, char** argv, PictureWriter writePicture) {
    // Whatever escapes a run is reported and ends it with a status, never with an abort.
    try {
        return Run(argc, argv, writePicture);
    } catch (const std::bad_alloc&) {
        std::cerr << "wendeloop-sim: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "wendeloop-sim: " << Excerpt(e.what()) << "\n";
    } catch (...) {
        std::cerr << "wendeloop-sim: unknown error\n";
    }
    return kBrokeDown;
}
