// sim_bench.h: the headless simulator running a long script, in key events per second.
#pragma once

#include <string>
#include <vector>

// A simulator benchmark and the key events per second it must reach.
struct RateGoal {
    std::string name;
    double keysPerSecond;
};

// Registers the simulator's benchmarks; returns their names with their goals.
std::vector<RateGoal> RegisterSimulatorBenchmarks();
