// solver_bench.cpp: the two-life search's parts, each beside the copy of a state's bytes.
//
// The floor is the least any search does per state: copying the packed state's bytes. Against
// it stand the hash that keeps each state once, a move played with the game's rules on both
// boards, the simulator's whole state copied as the older solver did, and the A* search of
// level 4 from start to optimum, counted in expanded states per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/state_set.h"
#include "tools/sim/best_first.h"
#include "tools/sim/life_pair.h"
#include "tools/sim/tour_bound.h"

namespace {

constexpr int kLevel = 4;

// The floor: one packed state's bytes copied.
void PackedStateCopy(benchmark::State& state) {
    LifePair pair(kLevel);
    std::vector<std::uint8_t> to(pair.StateBytes());
    for (auto _ : state) {
        std::memcpy(to.data(), pair.Start(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(pair.StateBytes());
}
BENCHMARK(PackedStateCopy);

// The simulator's whole game state copied, track and all: what a search without packing pays.
void GameStateCopy(benchmark::State& state) {
    LifePair pair(kLevel);
    GameState from;
    from.TrackX.assign(30, 1);
    from.TrackY.assign(30, 1);
    from.TrackTick.assign(30, 2);
    for (auto _ : state) {
        GameState to = from;
        benchmark::DoNotOptimize(to);
    }
}
BENCHMARK(GameStateCopy);

void StateHash(benchmark::State& state) {
    LifePair pair(kLevel);
    for (auto _ : state) benchmark::DoNotOptimize(HashBytes(pair.Start(), pair.StateBytes()));
}
BENCHMARK(StateHash);

// The step function: every move of both lives from a state a few presses into level 4.
void PlayEveryMove(benchmark::State& state) {
    LifePair pair(kLevel);
    std::vector<std::uint8_t> from(pair.Start(), pair.Start() + pair.StateBytes());
    std::vector<std::uint8_t> to(from.size());
    for (int move : {2, 3, 6}) {
        if (pair.Play(from.data(), move, to.data())) from.swap(to);
    }
    for (auto _ : state) {
        for (int move = 0; move < kMoveCount; ++move) {
            benchmark::DoNotOptimize(pair.Play(from.data(), move, to.data()));
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoveCount);
}
BENCHMARK(PlayEveryMove);

// The whole A* search of level 4 to its proven optimum.
void SearchLevel4(benchmark::State& state) {
    LifePair pair(kLevel);
    TourBound bound(pair);
    SearchOptions options;
    long long expanded = 0;
    long long nodes = 0;
    for (auto _ : state) {
        const SearchResult result = SearchBothLives(pair, bound, options);
        if (!result.found) {
            state.SkipWithError("level 4 not solved");
            return;
        }
        expanded += result.expanded;
        nodes += result.nodes;
    }
    state.counters["expanded_per_s"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
    state.counters["states_per_s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(SearchLevel4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
