// improve_main.cpp: wendeloop-improve, the post-pass of solution scripts with all its knobs.
//
// wendeloop-solve --improve runs the same pass with its default search; this tool sets the
// search's reach as well, for the long levels where a wider search pays.
#include <fstream>
#include <iostream>
#include <new>
#include <sstream>
#include <string>

#include "platform/exceptions.h"
#include "platform/file_bytes.h"
#include "platform/output_file.h"
#include "tools/sim/arguments.h"
#include "tools/sim/improve.h"

namespace {

constexpr const char* kUsage =
    "usage: wendeloop-improve SCRIPT [--pairs N] [--shift-window N] [--max-shift N]\n"
    "                         [--window N] [--nodes N] [--at EVENT]... [--keep FILE]\n"
    "       N and EVENT in 0..4000, --nodes in 1..10000000\n";

// The most states one shortcut search may visit, each about a kilobyte.
constexpr long kMaxSearchNodes = 10'000'000;

// Reads the options after the script's name; returns false for one it does not know or a value
// out of its range.
bool ParseOptions(int argc, char** argv, ImproveOptions& options, std::string& keepPath) {
    constexpr int kMaxSize = static_cast<int>(kMaxSolutionEvents);
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string_view value = argv[i + 1];
        if (name == "--keep") {
            if (value.empty()) return false;
            keepPath = value;
            continue;
        }
        if (name == "--nodes") {
            const auto nodes = ReadNumber<long>(value, 1, kMaxSearchNodes);
            if (!nodes) return false;
            options.searchNodes = *nodes;
            continue;
        }
        const auto size = ReadNumber<int>(value, 0, kMaxSize);
        if (!size) return false;
        if (name == "--pairs") {
            options.pairWindow = *size;
        } else if (name == "--shift-window") {
            options.shiftWindow = *size;
        } else if (name == "--max-shift") {
            options.maxShift = *size;
        } else if (name == "--window") {
            options.searchWindow = *size;
        } else if (name == "--at") {
            // Repeatable: the searches start only before these events.
            options.searchStarts.push_back(static_cast<std::size_t>(*size));
        } else {
            return false;
        }
    }
    return argc % 2 == 0;
}

int Run(const char* path, ImproveOptions options, const std::string& keepPath) {
    std::string text;
    Timeline start;
    try {
        text = ReadFileBytes(path, kMaxScriptBytes);
        start = ReadTimeline(text);
    } catch (const EFOpenError& e) {
        std::cerr << "wendeloop-improve: " << MessageText(e.what()) << "\n";
        return 2;
    } catch (const ScriptError& e) {
        std::cerr << "wendeloop-improve: " << e.what() << "\n";
        return 2;
    }
    options.progress = &std::cerr;
    if (!keepPath.empty()) {
        // The best script so far, after every pass: a long run may be stopped at any time.
        options.afterPass = [&](const Timeline& best) {
            std::ostringstream keep;
            WriteTimeline(best, keep);
            WriteOutputFile(keepPath, keep.str());
        };
    }
    std::optional<Improvement> result;
    try {
        // A path that cannot take the script is refused before the first pass, not after it.
        if (!keepPath.empty()) CheckOutputPath(keepPath);
        result = Improve(start, options);
    } catch (const EFCreateError& e) {
        std::cerr << "wendeloop-improve: " << MessageText(e.what()) << "\n";
        return 1;
    }
    if (!result) {
        std::cerr << "wendeloop-improve: the script does not solve its level\n";
        return 1;
    }
    // The script's own comments stay; the route they tell may need a word by hand.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;)
        std::cout << line << "\n";
    WriteTimeline(result->timeline, std::cout);
    std::cerr << "score " << Play(start).moveCount << " -> " << result->outcome.moveCount << " ("
              << result->checks << " checks)\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ImproveOptions options;
    std::string keepPath;
    if (argc < 2 || !ParseOptions(argc, argv, options, keepPath)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        return Run(argv[1], std::move(options), keepPath);
    } catch (const std::bad_alloc&) {
        std::cerr << "wendeloop-improve: out of memory\n";
        return 1;
    }
}
