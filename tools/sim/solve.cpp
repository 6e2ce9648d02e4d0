// solve.cpp: wendeloop-solve, which solves a level from its layout, bounds its score from below,
// or shortens a solving script.
//
// A solution is searched over both lives at once (tools/sim/best_first.h), replayed with the
// real rules, shortened by the post-pass and printed as a script with a final dump.
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/sim/improve.h"
#include "tools/sim/solver.h"

namespace {

constexpr std::string_view kUsage =
    "usage: wendeloop-solve LEVEL [--nodes N] [--seconds S] [--weight W] [--below N] [--out FILE]\n"
    "       wendeloop-solve --bound LEVEL [--nodes N] [--seconds S] [--below N]\n"
    "       wendeloop-solve --improve SCRIPT [PAIR_WINDOW [SHIFT_WINDOW [MAX_SHIFT]]]\n";

// Reads a whole argument as a number of the given type; nothing for anything else.
template <typename Number>
std::optional<Number> ReadNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The command line of a search or a bound.
struct Request {
    int level = 0;
    bool bound = false;
    SearchOptions search;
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
    const auto level = ReadNumber<int>(argv[i++]);
    if (!level || *level < 1 || *level > kLevelCount) return std::nullopt;
    request.level = *level;
    for (; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string_view value = argv[i + 1];
        if (name == "--nodes") {
            const auto n = ReadNumber<long long>(value);
            if (!n || *n < 1) return std::nullopt;
            request.search.maxNodes = *n;
        } else if (name == "--below") {
            const auto n = ReadNumber<int>(value);
            if (!n || *n < 1) return std::nullopt;
            request.search.below = *n;
        } else if (name == "--seconds" || name == "--weight") {
            const auto x = ReadNumber<double>(value);
            if (!x || !(*x > 0) || (name == "--weight" && *x < 1)) return std::nullopt;
            (name == "--seconds" ? request.search.maxSeconds : request.search.weight) = *x;
        } else if (name == "--out" && !request.bound && !value.empty()) {
            request.out = value;
        } else {
            return std::nullopt;
        }
    }
    if (i != argc) return std::nullopt;
    return request;
}

int Solve(const Request& request) {
    std::cerr << "level " << request.level << ": searching both lives, weight "
              << request.search.weight << "\n";
    const Solution solution = SolveLevel(request.level, request.search);
    const SearchResult& search = solution.search;
    if (!solution.found) {
        std::cerr << (search.found ? "the search's solution does not replay" : "no solution found")
                  << " after " << search.nodes << " states in " << search.seconds << " s"
                  << (search.exhausted ? ", every state searched" : "") << "; lower bound "
                  << search.lowerBound << "\n";
        return 1;
    }
    if (request.out.empty()) {
        std::cout << solution.script;
    } else {
        std::ofstream file(request.out);
        file << solution.script;
        if (!file.flush()) {
            std::cerr << "wendeloop-solve: cannot write " << request.out << "\n";
            return 1;
        }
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

// The header line of an improved script; an older one is dropped when a script is improved again.
constexpr std::string_view kImprovedMark = "# Shortened by wendeloop-solve --improve";

// Shortens a solving script; prints it with its leading comments under a line saying how.
int ImproveScript(const char* path, ImproveOptions options) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << "wendeloop-solve: cannot read " << path << "\n";
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    Timeline start;
    try {
        std::istringstream in(text.str());
        start = ReadTimeline(in);
    } catch (const ScriptError& e) {
        std::cerr << "wendeloop-solve: " << e.what() << "\n";
        return 2;
    }
    const Outcome before = Play(start);
    options.progress = &std::cerr;
    const auto result = Improve(start, options);
    if (!result) {
        std::cerr << "wendeloop-solve: the script does not solve its level\n";
        return 1;
    }
    std::cout << kImprovedMark << " from a solution of score " << before.moveCount << ".\n";
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;) {
        if (line.rfind(kImprovedMark, 0) != 0) std::cout << line << "\n";
    }
    WriteTimeline(result->timeline, std::cout);
    std::cerr << "score " << before.moveCount << " -> " << result->outcome.moveCount << " ("
              << result->checks << " checks)\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && argc <= 6 && std::string_view(argv[1]) == "--improve") {
        ImproveOptions options;
        int* const sizes[] = {&options.pairWindow, &options.shiftWindow, &options.maxShift};
        for (int i = 3; i < argc; ++i) {
            const auto size = ReadNumber<int>(argv[i]);
            if (!size || *size < 0) {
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
