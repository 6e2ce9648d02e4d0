// improve_main.cpp: wendeloop-improve, the post-pass of solution scripts with all its knobs.
//
// wendeloop-solve --improve runs the same pass with its default search; this tool sets the
// search's reach as well, for the long levels where a wider search pays.
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/sim/improve.h"

namespace {

constexpr const char* kUsage =
    "usage: wendeloop-improve SCRIPT [--pairs N] [--shift-window N] [--max-shift N]\n"
    "                         [--window N] [--nodes N] [--at EVENT]... [--keep FILE]\n";

// Reads the options after the script's name; returns false for one it does not know.
bool ParseOptions(int argc, char** argv, ImproveOptions& options, std::string& keepPath) {
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--keep") {
            keepPath = argv[i + 1];
            continue;
        }
        const long value = std::stol(argv[i + 1]);
        if (name == "--pairs") {
            options.pairWindow = static_cast<int>(value);
        } else if (name == "--shift-window") {
            options.shiftWindow = static_cast<int>(value);
        } else if (name == "--max-shift") {
            options.maxShift = static_cast<int>(value);
        } else if (name == "--window") {
            options.searchWindow = static_cast<int>(value);
        } else if (name == "--nodes") {
            options.searchNodes = value;
        } else if (name == "--at") {
            // Repeatable: the searches start only before these events.
            options.searchStarts.push_back(static_cast<std::size_t>(value));
        } else {
            return false;
        }
    }
    return argc % 2 == 0;
}

}  // namespace

int main(int argc, char** argv) {
    ImproveOptions options;
    std::string keepPath;
    if (argc < 2 || !ParseOptions(argc, argv, options, keepPath)) {
        std::cerr << kUsage;
        return 2;
    }
    std::ifstream file(argv[1]);
    std::stringstream text;
    text << file.rdbuf();
    if (!file) {
        std::cerr << "wendeloop-improve: cannot read " << argv[1] << "\n";
        return 2;
    }
    Timeline start;
    try {
        std::istringstream in(text.str());
        start = ReadTimeline(in);
    } catch (const ScriptError& e) {
        std::cerr << "wendeloop-improve: " << e.what() << "\n";
        return 2;
    }
    options.progress = &std::cerr;
    if (!keepPath.empty()) {
        // The best script so far, after every pass: a long run may be stopped at any time.
        options.afterPass = [&](const Timeline& best) {
            std::ofstream keep(keepPath);
            WriteTimeline(best, keep);
        };
    }
    const auto result = Improve(start, options);
    if (!result) {
        std::cerr << "wendeloop-improve: the script does not solve its level\n";
        return 1;
    }
    // The script's own comments stay; the route they tell may need a word by hand.
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line) && line.rfind('#', 0) == 0;)
        std::cout << line << "\n";
    WriteTimeline(result->timeline, std::cout);
    std::cerr << "score " << Play(start).moveCount << " -> " << result->outcome.moveCount << " ("
              << result->checks << " checks)\n";
    return 0;
}
