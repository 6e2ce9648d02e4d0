// solve.cpp: wendeloop-solve, which solves a level from its layout, bounds its score from below,
// or shortens a solving script.
//
// A solution is searched over both lives at once (tools/sim/best_first.h), replayed with the
// real rules, shortened by the post-pass and printed as a script with a final dump.
#include <cstdint>
#include <iostream>
#include <limits>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "game/level_pack.h"
#include "platform/exceptions.h"
#include "platform/file_bytes.h"
#include "platform/output_file.h"
#include "tools/sim/arguments.h"
#include "tools/sim/improve.h"
#include "tools/sim/solver.h"

namespace {

constexpr std::string_view kUsage =
    "usage: wendeloop-solve LEVEL [--nodes N] [--seconds S] [--weight W] [--below N]\n"
    "                       [--memory MB] [--threads T] [--out FILE]\n"
    "       wendeloop-solve --bound LEVEL [--nodes N] [--seconds S] [--below N] [--memory MB]\n"
    "                       [--threads T]\n"
    "       wendeloop-solve --improve SCRIPT [PAIR_WINDOW [SHIFT_WINDOW [MAX_SHIFT]]]\n"
    "       wendeloop-solve --repair SCRIPT [--nodes N] [--seconds S] [--stride K]\n"
    "                       [--weight W] [--memory MB] [--threads T] [--out FILE]\n"
    "       wendeloop-solve --levels FILE LEVEL ... or --levels FILE --bound LEVEL ...\n"
    "       W in 1..10; T in 1..16; the windows and the shift in 0..4000; --levels plays a\n"
    "       pack's levels\n";

// The greediest weight: f is kept in sixteenths of a press in one stack per value, so the
// weight decides how many stacks there are.
constexpr double kMaxWeight = 10;
// The largest memory budget taken, in MB: 16 TB, far beyond any machine's memory.
constexpr std::uint64_t kMaxMemoryMB = std::uint64_t{1} << 24;

// The command line of a search or a bound.
struct Request {
    int level = 0;
    bool bound = false;
    SearchOptions search;
    std::uint64_t memory = 0;  // the search's budget in bytes; 0: from the machine's memory
    std::string out;
};

// Reads LEVEL and the options that follow it; nothing for a bad command line.
std::optional<Request> ReadRequest(int argc, char** argv) {
    Request request;
    int i = 1;
    if (i < argc && std::string_view(argv[i]) == "--bound") {
        request.bound = true;
        ++i;
    }
    if (i >= argc) return std::nullopt;
    const auto level = ReadNumber<int>(argv[i++], 1, LevelCount());
    if (!level) return std::nullopt;
    request.level = *level;
    for (; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string_view value = argv[i + 1];
        if (name == "--nodes") {
            const auto n = ReadNumber<long long>(value, 1, std::numeric_limits<long long>::max());
            if (!n) return std::nullopt;
            request.search.maxNodes = *n;
        } else if (name == "--below") {
            const auto n = ReadNumber<int>(value, 1, std::numeric_limits<int>::max());
            if (!n) return std::nullopt;
            request.search.below = *n;
        } else if (name == "--seconds") {
            const auto x = ReadNumber<double>(value, 0, std::numeric_limits<double>::max());
            if (!x || *x == 0) return std::nullopt;
            request.search.maxSeconds = *x;
        } else if (name == "--weight") {
            const auto x = ReadNumber<double>(value, 1, kMaxWeight);
            if (!x) return std::nullopt;
            request.search.weight = *x;
        } else if (name == "--threads") {
            const auto n = ReadNumber<int>(value, 1, kMaxSearchThreads);
            if (!n) return std::nullopt;
            request.search.threads = *n;
        } else if (name == "--memory") {
            const auto mb = ReadNumber<std::uint64_t>(value, 1, kMaxMemoryMB);
            if (!mb) return std::nullopt;
            request.memory = *mb << 20;
        } else if (name == "--out" && !request.bound && !value.empty()) {
            request.out = value;
        } else {
            return std::nullopt;
        }
    }
    if (i != argc) return std::nullopt;
    request.search.maxBytes = request.memory != 0 ? request.memory : DefaultSearchBytes();
    return request;
}

// Says which limit stopped a search, or nothing when none did.
std::string StoppedBy(const SearchResult& search, const SearchOptions& options) {
    switch (search.stoppedBy) {
        case SearchLimit::Nodes:
            return ", stopped by the limit of " + std::to_string(options.maxNodes) + " states";
        case SearchLimit::Memory:
            return ", stopped by the memory budget of " + std::to_string(options.maxBytes >> 20) +
                   " MB (--memory)";
        case SearchLimit::Seconds:
            return ", stopped by the time limit";
        case SearchLimit::None:
            break;
    }
    return "";
}

int Solve(const Request& request) {
    // A path that cannot take the script is refused before the search, not after it.
    if (!request.out.empty()) CheckOutputPath(request.out);
    std::cerr << "level " << request.level << ": searching both lives, weight "
              << request.search.weight << ", memory " << (request.search.maxBytes >> 20) << " MB\n";
    const Solution solution = SolveLevel(request.level, request.search);
    const SearchResult& search = solution.search;
    if (!solution.found) {
        std::cerr << (search.found ? "the search's solution does not replay" : "no solution found")
                  << " after " << search.nodes << " states in " << search.seconds << " s"
                  << (search.exhausted ? ", every state searched" : "")
                  << StoppedBy(search, request.search) << "; lower bound " << search.lowerBound
                  << "\n";
        return 1;
    }
    if (request.out.empty()) {
        std::cout << solution.script;
    } else {
        WriteOutputFile(request.out, solution.script);
    }
    std::cerr << "solved in " << solution.presses << " presses (the search found "
              << solution.searchPresses << " with " << search.nodes << " states, "
              << search.expanded << " expanded, in " << search.seconds << " s)\n";
    return 0;
}

int Bound(const Request& request) {
    const LevelBound bound = BoundLevel(request.level, request.search);
    std::cout << "level " << request.level << ": bound " << bound.bound
              << (bound.proven ? " (optimal)" : "") << ", " << bound.method << "\n";
    return 0;
}

// Runs `read`, which reads a script and goes on with it; a file that cannot be read or a
// script that cannot be played is told as every command tells it, and gives status 2.
template <class Read>
int ReadingScript(Read&& read) {
    try {
        return read();
    } catch (const EFOpenError& e) {
        std::cerr << "wendeloop-solve: " << MessageText(e.what()) << "\n";
    } catch (const ScriptError& e) {
        std::cerr << "wendeloop-solve: " << e.what() << "\n";
    }
    return 2;
}

// The header line of an improved script; an older one is dropped when a script is improved again.
constexpr std::string_view kImprovedMark = "# Shortened by wendeloop-solve --improve";

// Shortens a solving script; prints it with its leading comments under a line saying how.
int ImproveScript(const char* path, ImproveOptions options) {
    std::string text;
    Timeline start;
    if (const int status = ReadingScript([&] {
            text = ReadFileBytes(path, kMaxScriptBytes);
            start = ReadTimeline(text);
            return 0;
        })) {
        return status;
    }
    const Outcome before = Play(start);
    options.progress = &std::cerr;
    const auto result = Improve(start, options);
    if (!result) {
        std::cerr << "wendeloop-solve: the script does not solve its level\n";
        return 1;
    }
    std::cout << kImprovedMark << " from a solution of score " << before.moveCount << ".\n";
    std::istringstream in(text);
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;) {
        if (line.rfind(kImprovedMark, 0) != 0) std::cout << line << "\n";
    }
    WriteTimeline(result->timeline, std::cout);
    std::cerr << "score " << before.moveCount << " -> " << result->outcome.moveCount << " ("
              << result->checks << " checks)\n";
    return 0;
}

// Repairs a solving script with exact searches from its states; --nodes bounds each search,
// --seconds the whole repair.
int RepairScript(int argc, char** argv) {
    RepairOptions options;
    options.search.maxNodes = 1'000'000;
    std::uint64_t memory = 0;
    std::string out;
    for (int i = 3; i < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string_view value = i + 1 < argc ? argv[i + 1] : "";
        std::optional<double> number = ReadNumber<double>(value, 1, 1e12);
        if (name == "--out" && !value.empty()) {
            out = value;
        } else if (!number) {
            std::cerr << kUsage;
            return 2;
        } else if (name == "--nodes") {
            options.search.maxNodes = static_cast<long long>(*number);
        } else if (name == "--seconds") {
            options.maxSeconds = *number;
        } else if (name == "--threads" && *number <= kMaxSearchThreads) {
            options.search.threads = static_cast<int>(*number);
        } else if (name == "--weight" && *number <= kMaxWeight) {
            options.search.weight = *number;
        } else if (name == "--stride" && *number <= kMaxSolutionEvents) {
            options.stride = static_cast<int>(*number);
        } else if (name == "--memory" && *number <= static_cast<double>(kMaxMemoryMB)) {
            memory = static_cast<std::uint64_t>(*number) << 20;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (!out.empty()) CheckOutputPath(out);
    options.search.maxBytes = memory != 0 ? memory : DefaultSearchBytes();
    options.progress = &std::cerr;
    if (!out.empty()) {
        options.afterFind = [&out](const std::string& script) { WriteOutputFile(out, script); };
    }
    return ReadingScript([&] {
        const std::string text = ReadFileBytes(argv[2], kMaxScriptBytes);
        const Repair repair = RepairSolution(text, options);
        if (!repair.found) {
            std::cerr << "wendeloop-solve: the script does not solve its level as one way of both"
                         " lives\n";
            return 1;
        }
        if (out.empty()) {
            std::cout << repair.script;
        } else {
            WriteOutputFile(out, repair.script);
        }
        std::cerr << "level " << repair.level << ": score " << repair.before << " -> "
                  << repair.presses << " (" << repair.searches << " searches)\n";
        return 0;
    });
}

int Run(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "--repair") return RepairScript(argc, argv);
    if (argc >= 3 && argc <= 6 && std::string_view(argv[1]) == "--improve") {
        ImproveOptions options;
        int* const sizes[] = {&options.pairWindow, &options.shiftWindow, &options.maxShift};
        for (int i = 3; i < argc; ++i) {
            const auto size = ReadNumber<int>(argv[i], 0, static_cast<int>(kMaxSolutionEvents));
            if (!size) {
                std::cerr << kUsage;
                return 2;
            }
            *sizes[i - 3] = *size;
        }
        return ImproveScript(argv[2], options);
    }
    auto request = ReadRequest(argc, argv);
    if (!request) {
        std::cerr << kUsage;
        return 2;
    }
    request->search.progress = &std::cerr;
    return request->bound ? Bound(*request) : Solve(*request);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // A pack's levels take the place of the twenty before anything reads a level.
        if (argc >= 3 && std::string_view(argv[1]) == "--levels") {
            if (const std::optional<std::string> problem = PlayPackFile(argv[2])) {
                std::cerr << "wendeloop-solve: " << *problem << "\n";
                return 2;
            }
            argv[2] = argv[0];
            return Run(argc - 2, argv + 2);
        }
        return Run(argc, argv);
    } catch (const EFCreateError& e) {
        std::cerr << "wendeloop-solve: " << MessageText(e.what()) << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "wendeloop-solve: out of memory\n";
        return 1;
    }
}
