// sim_fixture.h: running simulator scripts in-process and reading their dumps.
#pragma once

#include <sstream>
#include <string>

#include "tools/sim/simulator.h"

// The outcome of one script: exit status, what it printed and what it reported.
struct SimRun {
    int status = 0;
    std::string out;
    std::string errors;
};

// Runs a script with the given options.
inline SimRun RunSim(const std::string& script, const SimulatorOptions& options = {}) {
    SimRun run;
    std::ostringstream out, errors;
    Simulator sim(options, errors);
    std::istringstream in(script);
    run.status = sim.RunScript(in, out, errors);
    run.out = out.str();
    run.errors = errors.str();
    return run;
}

// Returns the raw JSON value of a key in a one-line dump, or "" when it is missing.
inline std::string Field(const std::string& dump, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    const auto at = dump.find(tag);
    if (at == std::string::npos) return "";
    auto start = at + tag.size();
    int depth = 0;
    bool quoted = false;
    for (auto i = start; i < dump.size(); ++i) {
        const char c = dump[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '[' || c == '{') ++depth;
        if ((c == ']' || c == '}') && depth-- == 0) return dump.substr(start, i - start);
        if (c == ',' && depth == 0) return dump.substr(start, i - start);
    }
    return dump.substr(start);
}

// Returns the n-th line of the output, counted from 0.
inline std::string Line(const std::string& text, int n) {
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i <= n && std::getline(in, line); ++i) {
        if (i == n) return line;
    }
    return "";
}
