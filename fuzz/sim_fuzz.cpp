// sim_fuzz.cpp: arbitrary script lines played through the game, invariants checked after each.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "tests/reliability/invariants.h"
#include "tools/sim/simulator.h"

namespace {

// Clock events per input: long lives are the long-play test's job, not the fuzzer's.
constexpr std::int64_t kTickBudget = 20'000;

// One input's game, without drawing, and what has been seen of it.
struct Run {
    explicit Run(const SimulatorOptions& options) : sim(options, errors) {}

    std::ostringstream errors;
    std::ostringstream out;
    Simulator sim;
    PlayObserver seen;
    std::int64_t ticksLeft = kTickBudget;
};

void Check(Run& run, std::string_view line) {
    const std::string broken = BrokenInvariant(run.sim.game(), run.seen);
    if (broken.empty()) return;
    std::fprintf(stderr, "invariant broken after \"%.*s\": %s\n", static_cast<int>(line.size()),
                 line.data(), broken.c_str());
    std::abort();
}

// Runs one event; a clock event of many ticks runs, and is checked, one tick at a time.
void Play(Run& run, const ScriptEvent& event, std::string_view line) {
    Game& game = run.sim.game();
    switch (event.kind) {
        case ScriptEvent::Kind::Select:
            run.seen.BeforeSelect(game, static_cast<int>(event.number - 1));
            try {
                run.sim.Run(event, run.out);
            } catch (const ScriptError&) {
                // A line that the list does not have; the game is untouched.
            }
            break;
        case ScriptEvent::Kind::Key:
            run.seen.BeforeKey(game, static_cast<int>(event.number));
            run.sim.Run(event, run.out);
            break;
        case ScriptEvent::Kind::Tick:
            for (std::int64_t i = 0; i < event.number && run.ticksLeft > 0; ++i, --run.ticksLeft) {
                if (!game.ui.timer1.Enabled()) break;
                run.seen.BeforeTick(game);
                run.sim.Run(ScriptEvent{ScriptEvent::Kind::Tick, 1, {}}, run.out);
                Check(run, line);
            }
            break;
        case ScriptEvent::Kind::Dump:
            run.sim.Run(event, run.out);
            run.out.str({});
            break;
        case ScriptEvent::Kind::Shot:
            // Writes files; nothing of the game's own.
            break;
    }
    Check(run, line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SimulatorOptions options;
    options.drawing = false;
    Run run(options);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::optional<ScriptEvent> event;
        try {
            event = ParseScriptLine(line);
        } catch (const ScriptError&) {
            continue;
        }
        if (event) Play(run, *event, line);
    }
    return 0;
}
