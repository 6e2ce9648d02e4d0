// generate_main.cpp: wendeloop-generate, which makes new levels from a seed and writes them as a
// pack with their pars, and their solutions as scripts.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/output_file.h"
#include "tools/sim/arguments.h"
#include "tools/sim/generate.h"

namespace {

// main turns the arguments into a Request, and Run generates the levels from it, then writes the
// pack and after it the scripts. Progress and the summary go to standard error, so standard output
// carries nothing but the pack. The exit status is 0 when the full count was kept, 1 when fewer
// were kept or a caught error ended the run, and 2 when the arguments cannot be read.
constexpr std::string_view kUsage =
    "usage: wendeloop-generate [--seed N] [--count N] [--attempts N] [--nodes N]\n"
    "                          [--alone-nodes N] [--least-par N] [--out PACK]\n"
    "                          [--solutions DIR]\n"
    "       makes COUNT levels (1..200) from the seed, each solved by A* within --nodes states\n"
    "       and shown, within --alone-nodes states, to need the second life's orange figure;\n"
    "       the pack goes to PACK (or stdout), the scripts to DIR/levelNN.txt\n";

// An empty `out` sends the pack to standard output and an empty `solutions` writes no scripts.
// ReadRequest refuses empty values for both, so empty means the option was not given.
struct Request {
    GenerateOptions options;
    std::string out;
    std::string solutions;
};

std::optional<Request> ReadRequest(int argc, char** argv) {
    Request request;
    constexpr long long kMost = std::numeric_limits<long long>::max();
    // Arguments come in pairs of name and value, hence the step of two; a last name without its
    // value refuses the whole command line. With no arguments the defaults stand, and of a
    // repeated option the last one counts.
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::string_view value = argv[i + 1];
        GenerateOptions& o = request.options;
        bool ok = true;
        if (name == "--seed") {
            const auto n = ReadNumber<std::uint64_t>(value, 0, ~std::uint64_t{0});
            ok = n.has_value();
            if (ok) o.seed = *n;
        } else if (name == "--count") {
            const auto n = ReadNumber<int>(value, 1, kMostLevels);
            ok = n.has_value();
            if (ok) o.count = *n;
        } else if (name == "--attempts") {
            const auto n = ReadNumber<int>(value, 1, 1'000'000);
            ok = n.has_value();
            if (ok) o.attempts = *n;
        } else if (name == "--nodes") {
            const auto n = ReadNumber<long long>(value, 1, kMost);
            ok = n.has_value();
            if (ok) o.solveNodes = *n;
        } else if (name == "--alone-nodes") {
            const auto n = ReadNumber<long long>(value, 1, kMost);
            ok = n.has_value();
            if (ok) o.aloneNodes = *n;
        } else if (name == "--least-par") {
            // 0 is allowed and keeps solved levels however few presses they take.
            const auto n = ReadNumber<int>(value, 0, kMostPar);
            ok = n.has_value();
            if (ok) o.leastPar = *n;
        } else if (name == "--out" && !value.empty()) {
            request.out = value;
        } else if (name == "--solutions" && !value.empty()) {
            request.solutions = value;
        } else {
            // Reached by an unknown name and also by an empty path for --out or --solutions.
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    return request;
}

// Pads to two digits: 7 gives level07.txt, 12 gives level12.txt and 120 gives level120.txt.
std::string SolutionName(int number) {
    return std::string("level") + (number < 10 ? "0" : "") + std::to_string(number) + ".txt";
}

int Run(const Request& request) {
    // Checked before the search, which can run long, and not only when the pack is ready.
    if (!request.out.empty()) CheckOutputPath(request.out);
    const auto start = std::chrono::steady_clock::now();
    GenerateOptions options = request.options;
    options.progress = &std::cerr;
    const std::vector<GeneratedLevel> levels = GenerateLevels(options);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Must come before the summary, which reads levels.back() and divides by the number of levels.
    if (levels.empty()) {
        std::cerr << "wendeloop-generate: no level kept of " << options.attempts << " candidates\n";
        return 1;
    }
    // The first line records each option that decides which levels come out, defaults included, so
    // the same pack can be made again from it.
    const std::string pack =
        "# Made by wendeloop-generate --seed " + std::to_string(options.seed) + " --count " +
        std::to_string(options.count) + " --attempts " + std::to_string(options.attempts) +
        " --nodes " + std::to_string(options.solveNodes) + " --alone-nodes " +
        std::to_string(options.aloneNodes) + " --least-par " + std::to_string(options.leastPar) +
        "\n" + WritePack(GeneratedPack(levels, options.seed));
    if (request.out.empty()) {
        std::cout << pack;
    } else {
        WriteOutputFile(request.out, pack);
    }
    if (!request.solutions.empty()) {
        // The pack is already written here, so an error from the directory or a script leaves it
        // in place.
        std::filesystem::create_directories(request.solutions);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Numbered from 1 in pack order, so the script's file name and its select line both
            // name the level it solves.
            const int number = static_cast<int>(i) + 1;
            WriteOutputFile(
                (std::filesystem::path(request.solutions) / SolutionName(number)).string(),
                ScriptForLevel(levels[i], number));
        }
    }
    // Attempts count from 0: a last kept level from candidate 57 prints 58.
    std::cerr << levels.size() << " levels kept of " << levels.back().attempt + 1
              << " candidates in " << seconds << " s, "
              << seconds / static_cast<double>(levels.size()) << " s a level\n";
    // A short pack is still written, but the status tells a calling script that the count was not
    // reached.
    return static_cast<int>(levels.size()) == options.count ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const auto request = ReadRequest(argc, argv);
        if (!request) {
            std::cerr << kUsage;
            return 2;
        }
        return Run(*request);
    } catch (const EFCreateError& e) {
        std::cerr << "wendeloop-generate: " << MessageText(e.what()) << "\n";
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "wendeloop-generate: " << e.what() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        // The searches keep their states in memory, so large node budgets can end here.
        std::cerr << "wendeloop-generate: out of memory\n";
        return 1;
    }
}
