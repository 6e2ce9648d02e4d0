// sim_bench.cpp: the simulator playing a long script, with and without pictures.
#include "bench/sim_bench.h"

#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/bench_world.h"
#include "tools/sim/simulator.h"

namespace {

constexpr int kRounds = 2000;
constexpr int kStepsEachWay = 18;

// Level 1's top row is open: the figure runs right to x = 20 and back to x = 2, never
// reaching the start cell, so the first life and its track go on for the whole script. A
// clock event follows every key, as for a quick player.
std::string LongScript() {
    std::ostringstream script;
    script << "select 1\ntick 2\nright\n";
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kStepsEachWay; ++i) script << "right\ntick\n";
        for (int i = 0; i < kStepsEachWay; ++i) script << "left\ntick\n";
    }
    return script.str();
}

void RunSimulator(benchmark::State& state, const SimulatorOptions& options) {
    const std::string script = LongScript();
    std::ostringstream errors;
    Simulator sim(options, errors);
    long long keys = 0;
    long long events = 0;
    for (auto _ : state) {
        const long long before = sim.AcceptedKeys();
        std::istringstream in(script);
        std::ostringstream out;
        sim.RunScript(in, out, errors);
        keys += sim.AcceptedKeys() - before;
        events += 3 + kRounds * kStepsEachWay * 4;
    }
    state.counters["keys_per_s"] = benchmark::Counter(keys, benchmark::Counter::kIsRate);
    state.counters["events_per_s"] = benchmark::Counter(events, benchmark::Counter::kIsRate);
}

void WithPictures(benchmark::State& state) {
    RunSimulator(state, SimulatorOptions{AssetsDir(), "", true});
}

void NoPicturesOnImages(benchmark::State& state) {
    RunSimulator(state, SimulatorOptions{"", "", true});
}

void NoDrawing(benchmark::State& state) { RunSimulator(state, SimulatorOptions{"", "", false}); }

}  // namespace

std::vector<RateGoal> RegisterSimulatorBenchmarks() {
    benchmark::RegisterBenchmark("sim/pictures-on-images", WithPictures)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sim/no-pictures-on-images", NoPicturesOnImages)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sim/no-drawing", NoDrawing)->Unit(benchmark::kMillisecond);
    return {{"sim/pictures-on-images", 300000},
            {"sim/no-pictures-on-images", 1000000},
            {"sim/no-drawing", 1000000}};
}
