// no_way_left_bench.cpp: how fast the search for a way left runs, whole and a slice at a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/hint.h"
#include "game/no_way_left.h"
#include "game/rules.h"
#include "platform/memory/memory_controls.h"
#include "platform/memory/recording_canvas.h"

namespace {

constexpr int kKeyUp = 38;
// Level 20 alone after a first life of one press: hopeless, with some 40,000 positions.
constexpr int kHopelessLevel = 20;
// Level 12 alone: more positions than the cap, so slices never run out.
constexpr int kOpenLevel = 12;

// Plays a first life of one blocked press on a level and lets the replay end, or with
// `firstLife` stops once the board is built; returns the position the front end would hand the
// search.
GameState AfterTrivialReplay(int level, bool firstLife = false) {
    RecordingCanvas form;
    RecordingCanvas achter;
    form.SetRecording(false);
    achter.SetRecording(false);
    MemoryLabel label;
    MemoryListBox list;
    MemoryMemo memo;
    MemoryTimer timer;
    list.SetSavingEnabled(false);
    std::vector<std::string> lines;
    for (int i = 1; i <= kLevelCount; ++i) lines.push_back(std::to_string(i) + " : 999");
    list.SetLines(lines);
    Game game(Ui{form, achter, label, list, memo, timer});
    list.Select(level - 1);
    ListBox1Click(game);
    Timer1Timer(game);
    Timer1Timer(game);
    if (firstLife) return game.state;
    FormKeyDown(game, kKeyUp);
    for (int i = 0; i < 100 && timer.Enabled(); ++i) Timer1Timer(game);
    return game.state;
}

// The whole search on a hopeless position, start to verdict.
void WholeHopelessSearch(benchmark::State& state) {
    const GameState position = AfterTrivialReplay(kHopelessLevel);
    NoWayLeftSearch search;
    std::int64_t expanded = 0;
    for (auto _ : state) {
        search.Start(position);
        if (search.Step(INT_MAX) != NoWayLeftSearch::Verdict::NoWayLeft) {
            state.SkipWithError("the position is not hopeless");
            return;
        }
        expanded += search.StatesExpanded();
    }
    state.counters["states"] = search.StatesFound();
    state.counters["states_per_s"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}

// One slice at the default budget, as the front end's idle timer runs it.
void OneSlice(benchmark::State& state) {
    const GameState position = AfterTrivialReplay(kOpenLevel);
    NoWayLeftSearch search;
    search.Start(position);
    std::int64_t expanded = 0;
    for (auto _ : state) {
        const int before = search.StatesExpanded();
        search.Step(NoWayLeftSearch::kDefaultSliceBudget);
        expanded += search.StatesExpanded() - before;
        if (search.Current() != NoWayLeftSearch::Verdict::Searching) {
            state.PauseTiming();
            search.Start(position);
            state.ResumeTiming();
        }
    }
    state.counters["budget"] = NoWayLeftSearch::kDefaultSliceBudget;
    state.counters["states_per_s"] =
        benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}

// One slice of the hint's search, as the session runs it in an idle turn: in the first life of
// the largest level, which searches both lives, and in level 12's open second life.
void HintSlice(benchmark::State& state) {
    const GameState position =
        AfterTrivialReplay(static_cast<int>(state.range(0)), state.range(1) != 0);
    HintSearch search;
    search.Start(position);
    std::int64_t units = 0;
    int most = 0;
    for (auto _ : state) {
        const std::int64_t before = search.Units();
        search.Step();
        units += search.Units() - before;
        most = std::max(most, search.MostSliceUnits());
        if (search.Current() != HintSearch::Verdict::Searching) {
            state.PauseTiming();
            search.Start(position);
            state.ResumeTiming();
        }
    }
    state.counters["slice_units"] = HintSearch::kSliceUnits;
    state.counters["most_units"] = most;
    state.counters["units_per_s"] =
        benchmark::Counter(static_cast<double>(units), benchmark::Counter::kIsRate);
}

BENCHMARK(HintSlice)
    ->Args({kHopelessLevel, 1})
    ->Args({kOpenLevel, 0})
    ->ArgNames({"level", "first_life"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeHopelessSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(OneSlice)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
