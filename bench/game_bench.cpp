// game_bench.cpp: each handler's time beside the floor of its own pixel work, and their ratio.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_world.h"
#include "bench/sim_bench.h"
#include "game/rewind.h"
#include "game/rules.h"
#include "platform/key_codes.h"

namespace {

// The densest board: nearly every cell a wall with its own picture.
constexpr int kDenseLevel = 4;

// A game handler and its floor, timed side by side; the ratio is held against a goal.
struct Pair {
    std::string name;
    double goal;
};

std::vector<Pair>& Pairs() {
    static std::vector<Pair> pairs;
    return pairs;
}

// Puts the orange figure on (x, y) of a built level whose replay has ended, so that keys
// move it without recording a track or ending a life.
void PlaceOrange(World& world, int x, int y) {
    GameState& s = world.state();
    s.Cell(s.OrangeX, s.OrangeY) = CellEmpty;
    s.OrangeX = x;
    s.OrangeY = y;
    s.Cell(x, y) = CellOccupied;
    s.Phase = SecondLife;
    s.ReplayIndex = s.TrackLength;
}

// ---- Key press: a plain step, right and left in turn on the top row.

void KeyStepGame(benchmark::State& state) {
    World world;
    world.StartLevel(kDenseLevel);
    PlaceOrange(world, 3, 1);
    int key = kKeyRight;
    for (auto _ : state) {
        FormKeyDown(world.game(), key);
        key = key == kKeyRight ? kKeyLeft : kKeyRight;
    }
}

void KeyStepFloor(benchmark::State& state) {
    World world;
    world.StartLevel(kDenseLevel);
    PlaceOrange(world, 3, 1);
    const Recorded right = Record(world, [](Game& g) { FormKeyDown(g, kKeyRight); });
    PlaceOrange(world, 4, 1);
    const Recorded left = Record(world, [](Game& g) { FormKeyDown(g, kKeyLeft); });
    const QImage achter = FloorImage(world.achter());
    QImage form = FloorImage(world.form());
    bool toRight = true;
    for (auto _ : state) {
        PaintDirect(form, (toRight ? right : left).form, achter);
        toRight = !toRight;
    }
}

// ---- Key press: a push of a row of three blocks, put back after each press.

void PlaceForPush(World& world) {
    GameState& s = world.state();
    s.Cell(3, 3) = CellBlock;
    s.Cell(6, 3) = CellEmpty;
    PlaceOrange(world, 2, 3);
}

void KeyPushGame(benchmark::State& state) {
    World world;
    world.StartLevel(kDenseLevel);
    PlaceForPush(world);
    for (auto _ : state) {
        FormKeyDown(world.game(), kKeyRight);
        PlaceForPush(world);
    }
}

void KeyPushFloor(benchmark::State& state) {
    World world;
    world.StartLevel(kDenseLevel);
    PlaceForPush(world);
    const Recorded push = Record(world, [](Game& g) { FormKeyDown(g, kKeyRight); });
    const QImage achter = FloorImage(world.achter());
    QImage form = FloorImage(world.form());
    for (auto _ : state) PaintDirect(form, push.form, achter);
}

// ---- Clock event with a replay step: the green figure steps right, then left.

// A track that steps from (3, 1) to (4, 1) at tick 5 and back at tick 6; its last entry is
// never due, so the clock keeps running.
void PlaceReplay(World& world) {
    GameState& s = world.state();
    PlaceOrange(world, 6, 1);
    s.TrackX = {3, 4, 3, 3};
    s.TrackY = {1, 1, 1, 1};
    s.TrackTick = {0, 5, 6, 1 << 30};
    s.TrackLength = 3;
    s.ReplayIndex = 0;
    s.TickCount = 5;
}

void TickReplayGame(benchmark::State& state) {
    World world;
    world.StartLevel(kDenseLevel);
    PlaceReplay(world);
    for (auto _ : state) {
        Timer1Timer(world.game());
        if (world.state().ReplayIndex == 2) {
            world.state().ReplayIndex = 0;
            world.state().TickCount = 5;
        }
    }
}

void TickReplayFloor(benchmark::State& state) {
    World world;
    world.StartLevel(kDenseLevel);
    PlaceReplay(world);
    const Recorded there = Record(world, [](Game& g) { Timer1Timer(g); });
    world.state().ReplayIndex = 1;
    world.state().TickCount = 6;
    const Recorded back = Record(world, [](Game& g) { Timer1Timer(g); });
    const QImage achter = FloorImage(world.achter());
    QImage form = FloorImage(world.form());
    bool out = true;
    for (auto _ : state) {
        PaintDirect(form, (out ? there : back).form, achter);
        out = !out;
    }
}

// ---- Clock event that changes nothing: a first-life tick after the build.

void TickIdleGame(benchmark::State& state) {
    World world;
    world.StartLevel(kDenseLevel);
    world.form().TakeDirtyRegion();
    for (auto _ : state) Timer1Timer(world.game());
    // What such a tick leaves for the window to repaint: nothing.
    state.counters["dirty_px"] = world.form().TakeDirtyRegion().boundingRect().width();
}

// ---- Rewind: a first life of 10,000 presses over 10,000 clock events, taken back by one press.
// The rewind replays the level from its start on the real surfaces.

constexpr double kRewindLimitSeconds = 0.050;

void RewindLongFirstLife(benchmark::State& state) {
    World world;
    Game& game = world.game();
    LevelHistory history;
    world.list().Select(0);
    history.Click(game);
    for (int tick = 0; tick < kFirstKeyTick; ++tick) history.Tick(game);
    // Level 1's top row is open: off the start cell, then to and fro, never home again.
    history.Key(game, kKeyRight);
    history.Key(game, kKeyRight);
    for (int press = 2; press < 10'000; ++press) {
        history.Tick(game);
        history.Key(game, press % 2 == 0 ? kKeyLeft : kKeyRight);
    }
    if (game.state.Phase != FirstLife || game.state.MoveCount != 10'000) {
        state.SkipWithError("the first life did not last 10,000 presses");
        return;
    }
    for (auto _ : state) {
        history.Rewind(game, 1);
        state.PauseTiming();
        history.Key(game, kKeyRight);
        state.ResumeTiming();
    }
}

// ---- Clock event that builds the densest level.

void TickBuildGame(benchmark::State& state) {
    World world;
    world.StartLevel(kDenseLevel);
    for (auto _ : state) {
        world.state().TickCount = kBuildTick;
        Timer1Timer(world.game());
    }
}

void TickBuildFloor(benchmark::State& state) {
    World world;
    world.StartLevel(kDenseLevel);
    world.state().TickCount = kBuildTick;
    const Recorded build = Record(world, [](Game& g) { Timer1Timer(g); });
    const QImage achter = FloorImage(world.achter());
    QImage form = FloorImage(world.form());
    for (auto _ : state) PaintDirect(form, build.form, achter);
}

// ---- Level start: the backdrop and its copy to the window, with the most outlines.

// A generator state whose next number makes the backdrop draw 249 pairs of outlines.
constexpr Random kBusiestBackdrop{0x4d60ae66u};

void LevelStartGame(benchmark::State& state) {
    World world;
    world.list().Select(kDenseLevel - 1);
    for (auto _ : state) {
        world.state().Rng = kBusiestBackdrop;
        ListBox1Click(world.game());
    }
    Random rng = kBusiestBackdrop;
    state.counters["outline_pairs"] = rng(200) + 50;
}

void LevelStartFloor(benchmark::State& state) {
    World world;
    world.list().Select(kDenseLevel - 1);
    world.state().Rng = kBusiestBackdrop;
    const Recorded start = Record(world, [](Game& g) { ListBox1Click(g); });
    QImage achter = FloorImage(world.achter());
    QImage form = FloorImage(world.form());
    for (auto _ : state) {
        PaintDirect(achter, start.achter, achter);
        PaintDirect(form, start.form, achter);
    }
}

// ---- The success fan of 100 lines.

void PlaceSolved(World& world) {
    GameState& s = world.state();
    PlaceOrange(world, kStartX, kStartY);
    s.StarsLeft = 0;
    // No new best: the fan alone is timed, not the score file.
    s.BestScores[s.Level] = 0;
}

void FanGame(benchmark::State& state) {
    World world;
    world.StartLevel(kDenseLevel);
    PlaceSolved(world);
    for (auto _ : state) CheckSuccess(world.game());
}

void FanFloor(benchmark::State& state) {
    World world;
    world.StartLevel(kDenseLevel);
    PlaceSolved(world);
    const Recorded fan = Record(world, [](Game& g) { CheckSuccess(g); });
    const QImage achter = FloorImage(world.achter());
    QImage form = FloorImage(world.form());
    for (auto _ : state) PaintDirect(form, fan.form, achter);
}

void RegisterPair(const std::string& name, void (*game)(benchmark::State&),
                  void (*floor)(benchmark::State&), double goal) {
    benchmark::RegisterBenchmark((name + "/game").c_str(), game)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((name + "/floor").c_str(), floor)->Unit(benchmark::kMicrosecond);
    Pairs().push_back({name, goal});
}

// Keeps every run's time per iteration, so that pairs can be compared at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.iterations > 0) {
                // Processor time: other programs on the machine do not blur the ratio.
                seconds_[run.benchmark_name()] =
                    run.cpu_accumulated_time / static_cast<double>(run.iterations);
                const auto keys = run.counters.find("keys_per_s");
                if (keys != run.counters.end()) rates_[run.benchmark_name()] = keys->second;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints each pair with its ratio and goal; returns how many goals were missed.
    int PrintRatios() const {
        std::printf("\n%-24s %12s %12s %8s %6s\n", "handler", "game us", "floor us", "ratio",
                    "goal");
        int missed = 0;
        for (const Pair& pair : Pairs()) {
            const auto game = seconds_.find(pair.name + "/game");
            const auto floor = seconds_.find(pair.name + "/floor");
            if (game == seconds_.end() || floor == seconds_.end()) continue;
            const double ratio = game->second / floor->second;
            const bool met = ratio <= pair.goal;
            missed += met ? 0 : 1;
            std::printf("%-24s %12.2f %12.2f %8.2f %5.2fx %s\n", pair.name.c_str(),
                        game->second * 1e6, floor->second * 1e6, ratio, pair.goal,
                        met ? "met" : "MISSED");
        }
        return missed;
    }

    // Prints a time against its limit; returns whether it was missed.
    int PrintLimit(const std::string& name, double limitSeconds) const {
        const auto time = seconds_.find(name);
        if (time == seconds_.end()) return 0;
        const bool met = time->second <= limitSeconds;
        std::printf("\n%-24s %12s %12s\n%-24s %12.2f %12.2f %s\n", "limit", "ms", "limit ms",
                    name.c_str(), time->second * 1e3, limitSeconds * 1e3, met ? "met" : "MISSED");
        return met ? 0 : 1;
    }

    // Prints the simulator's key rates against their goals; returns how many were missed.
    int PrintRates(const std::vector<RateGoal>& goals) const {
        std::printf("\n%-24s %14s %14s\n", "simulator", "keys/s", "goal");
        int missed = 0;
        for (const RateGoal& goal : goals) {
            const auto rate = rates_.find(goal.name);
            if (rate == rates_.end()) continue;
            const bool met = rate->second >= goal.keysPerSecond;
            missed += met ? 0 : 1;
            std::printf("%-24s %14.0f %14.0f %s\n", goal.name.c_str(), rate->second,
                        goal.keysPerSecond, met ? "met" : "MISSED");
        }
        return missed;
    }

  private:
    std::map<std::string, double> seconds_;
    std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    // Painting on images needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterPair("key/step", KeyStepGame, KeyStepFloor, 2.0);
    RegisterPair("key/push", KeyPushGame, KeyPushFloor, 2.0);
    RegisterPair("tick/replay", TickReplayGame, TickReplayFloor, 2.0);
    RegisterPair("tick/build-level4", TickBuildGame, TickBuildFloor, 1.3);
    RegisterPair("level-start", LevelStartGame, LevelStartFloor, 1.3);
    RegisterPair("fan/100-lines", FanGame, FanFloor, 2.0);
    benchmark::RegisterBenchmark("tick/nothing-due", TickIdleGame)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("rewind/10000-presses", RewindLongFirstLife)
        ->Unit(benchmark::kMillisecond);
    const std::vector<RateGoal> rateGoals = RegisterSimulatorBenchmarks();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    reporter.PrintRates(rateGoals);
    reporter.PrintLimit("rewind/10000-presses", kRewindLimitSeconds);
    benchmark::Shutdown();
    return 0;
}
