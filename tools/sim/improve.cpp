// improve.cpp: the post-pass that drops, moves and re-routes presses of a solution script.
#include "tools/sim/improve.h"

#include <algorithm>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/exceptions.h"
#include "platform/key_codes.h"
#include "tools/sim/shortcut.h"
#include "tools/sim/simulator.h"

namespace {

using Kind = ScriptEvent::Kind;

bool IsArrow(int key) { return key >= kKeyLeft && key <= kKeyDown; }

// Left and right, up and down: the codes run left, up, right, down.
bool Opposite(int a, int b) { return IsArrow(a) && IsArrow(b) && std::abs(a - b) == 2; }

bool Better(const Outcome& a, int aPresses, const Outcome& b, int bPresses) {
    if (a.moveCount != b.moveCount) return a.moveCount < b.moveCount;
    return aPresses < bPresses;
}

// Everything a replay changes, so that a replay can start from any earlier point of it.
struct Snapshot {
    LifeState life;
    int failures = 0;
    int successes = 0;
    LevelEnding ending;
};

// One headless game that plays timelines, keeping the game as it stood before each event of the
// current timeline: a change at event k replays only from there.
class Player {
  public:
    Player() : sim_(Options(), errors_) { start_ = Take(); }

    // Plays `timeline` from event `from`, whose predecessors must match the recorded timeline;
    // records the snapshots before each event when `record` is set.
    Outcome Run(const Timeline& timeline, std::size_t from, bool record) {
        Restore(from == 0 ? start_ : snaps_[from]);
        std::int64_t now = from == 0 ? 0 : timeline.events[from - 1].tick;
        if (record) snaps_.resize(from + 1);
        if (record && from == 0) snaps_[0] = start_;
        Game& game = sim_.game();
        Outcome out;
        for (std::size_t i = from; i < timeline.events.size(); ++i) {
            const TimedEvent& e = timeline.events[i];
            // A snapshot stands right after the event before, so that a candidate may move
            // event i to another tick.
            if (record && i > from) {
                snaps_.resize(i + 1);
                snaps_[i] = Take();
            }
            if (!Tick(now, e.tick)) return Ended(now, i);
            if (observe_) observe_(e, game);
            Do(e);
            if (game.Failures > 0 || game.Successes > 0) return Ended(now, i + 1);
        }
        Tick(now, timeline.endTick);
        return Ended(now, timeline.events.size());
    }

    // Shows every event to `observe` with the game as it stands right before it.
    void Observe(std::function<void(const TimedEvent&, const Game&)> observe) {
        observe_ = std::move(observe);
    }

    // Returns the game as it stood right after event i - 1 of the last recorded timeline.
    const Snapshot& Before(std::size_t i) const { return snaps_[i]; }
    // Returns the game that the timelines are played on, for searches between replays.
    Game& game() { return sim_.game(); }

  private:
    static SimulatorOptions Options() {
        SimulatorOptions options;
        options.drawing = false;
        return options;
    }

    Snapshot Take() {
        Game& g = sim_.game();
        return {{g.state, g.ui.timer1.Enabled()}, g.Failures, g.Successes, g.Ending};
    }

    void Restore(const Snapshot& s) {
        Game& g = sim_.game();
        g.state = s.life.state;
        g.ui.timer1.SetEnabled(s.life.timer);
        g.Failures = s.failures;
        g.Successes = s.successes;
        g.Ending = s.ending;
    }

    // Delivers clock events one at a time until `until`; returns false when the level ended.
    bool Tick(std::int64_t& now, std::int64_t until) {
        static const ScriptEvent tick{Kind::Tick, 1, {}};
        Game& game = sim_.game();
        for (; now < until; ++now) {
            if (game.Failures > 0 || game.Successes > 0) return false;
            Do(tick);
        }
        return game.Failures == 0 && game.Successes == 0;
    }

    void Do(const TimedEvent& e) { Do(ScriptEvent{e.kind, e.number, {}}); }

    void Do(const ScriptEvent& event) {
        // The game's own errors end nothing, as in a scripted run.
        try {
            sim_.Run(event, ignored_);
        } catch (const Exception&) {
        }
    }

    Outcome Ended(std::int64_t now, std::size_t used) {
        const Game& g = sim_.game();
        return {g.Successes > 0 && g.Failures == 0, g.state.MoveCount, now, used};
    }

    std::ostringstream errors_;
    std::ostringstream ignored_;
    std::function<void(const TimedEvent&, const Game&)> observe_;
    Simulator sim_;
    Snapshot start_;
    std::vector<Snapshot> snaps_;
};

// The search state: the best timeline so far and the player that knows its snapshots.
class Improver {
  public:
    Improver(const Timeline& start, const ImproveOptions& options) : options_(options) {
        best_ = start;
        outcome_ = player_.Run(best_, 0, true);
        ++checks_;
        Trim();
    }

    bool Solved() const { return outcome_.solved; }

    Improvement Result() const { return {best_, outcome_, checks_}; }

    // Makes passes over all changes until one pass finds nothing.
    void Run() {
        for (int pass = 1;; ++pass) {
            const int before = best_.Presses();
            const int score = outcome_.moveCount;
            DropSingles();
            DropPairs();
            DropWithShift();
            if (options_.searchWindow > 0) SearchShortcuts();
            if (options_.afterPass) options_.afterPass(best_);
            if (options_.progress) {
                *options_.progress << "pass " << pass << ": score " << outcome_.moveCount << ", "
                                   << best_.Presses() << " presses, " << checks_ << " checks\n";
            }
            if (best_.Presses() == before && outcome_.moveCount == score) return;
        }
    }

  private:
    // Drops events that come after the level ended, and the clock events after it.
    void Trim() {
        best_.events.resize(outcome_.usedEvents);
        best_.endTick = outcome_.endTick;
        // The snapshots are kept for the events that remain, and one beyond them is harmless.
    }

    // Plays a candidate and keeps it when it is better.
    bool Try(Timeline candidate) {
        std::stable_sort(candidate.events.begin(), candidate.events.end(),
                         [](const TimedEvent& a, const TimedEvent& b) { return a.tick < b.tick; });
        std::size_t from = 0;
        const auto& a = candidate.events;
        const auto& b = best_.events;
        while (from < a.size() && from < b.size() && a[from] == b[from]) ++from;
        ++checks_;
        const Outcome out = player_.Run(candidate, from, false);
        if (!out.solved || !Better(out, candidate.Presses(), outcome_, best_.Presses()))
            return false;
        best_ = std::move(candidate);
        outcome_ = player_.Run(best_, from, true);
        Trim();
        return true;
    }

    bool IsPress(std::size_t i) const { return best_.events[i].kind == Kind::Key; }

    Timeline Without(std::size_t i) const {
        Timeline t = best_;
        t.events.erase(t.events.begin() + static_cast<std::ptrdiff_t>(i));
        return t;
    }

    // Later presses first: their checks replay only the end of the level.
    void DropSingles() {
        for (std::size_t i = best_.events.size(); i-- > 0;) {
            if (i < best_.events.size() && IsPress(i)) Try(Without(i));
        }
    }

    void DropPairs() {
        for (std::size_t i = best_.events.size(); i-- > 0;) {
            for (std::size_t j = i + 1;
                 j < best_.events.size() && j <= i + static_cast<std::size_t>(options_.pairWindow);
                 ++j) {
                if (i >= best_.events.size() || !IsPress(i)) break;
                // Near presses may go together whatever their keys: a step and a push may
                // undo each other where a step and its opposite would not.
                if (!Opposite(best_.events[i].number, best_.events[j].number) &&
                    (j - i > static_cast<std::size_t>(options_.shiftWindow) || !IsPress(j)))
                    continue;
                Timeline t = Without(j);
                t.events.erase(t.events.begin() + static_cast<std::ptrdiff_t>(i));
                if (Try(std::move(t))) break;
            }
        }
    }

    // A press dropped can shift the timing of what follows, so a neighbour moves with it.
    void DropWithShift() {
        const auto window = static_cast<std::ptrdiff_t>(options_.shiftWindow);
        for (std::size_t i = best_.events.size(); i-- > 0;) {
            for (std::ptrdiff_t d = -window; d <= window; ++d) {
                if (i >= best_.events.size() || !IsPress(i)) break;
                const std::ptrdiff_t j = static_cast<std::ptrdiff_t>(i) + d;
                if (d == 0 || j < 0 || j >= static_cast<std::ptrdiff_t>(best_.events.size()) ||
                    !IsPress(static_cast<std::size_t>(j)))
                    continue;
                if (TryShifts(i, static_cast<std::size_t>(j))) break;
            }
        }
    }

    bool TryShifts(std::size_t drop, std::size_t move) {
        for (int shift = -options_.maxShift; shift <= options_.maxShift; ++shift) {
            const std::int64_t tick = best_.events[move].tick + shift;
            if (shift == 0 || tick < 0 || tick > best_.endTick) continue;
            Timeline t = best_;
            t.events[move].tick = tick;
            t.events.erase(t.events.begin() + static_cast<std::ptrdiff_t>(drop));
            if (Try(std::move(t))) return true;
        }
        return false;
    }

    // Replaces the presses between two states of one life with a cheaper way found by search,
    // trying every start from the back.
    void SearchShortcuts() {
        const auto& starts = options_.searchStarts;
        for (std::size_t a = best_.events.size(); a-- > 1;) {
            if (!starts.empty() && std::find(starts.begin(), starts.end(), a) == starts.end())
                continue;
            if (a < best_.events.size()) SearchFrom(a);
        }
    }

    bool SearchFrom(std::size_t a) {
        const LifeState& start = player_.Before(a).life;
        const GameState& s = start.state;
        if (!s.GameActive || (s.Phase == FirstLife && s.TickCount < kFirstKeyTick)) return false;
        std::vector<ShortcutGoal> goals;
        const std::size_t n = best_.events.size();
        for (std::size_t b = a + 1;
             b <= n && b - a <= static_cast<std::size_t>(options_.searchWindow); ++b) {
            if (!IsPress(b - 1)) break;
            const int presses = static_cast<int>(b - a);
            if (b == n) {
                goals.push_back({nullptr, presses});
            } else if (player_.Before(b).life.state.Phase == s.Phase) {
                goals.push_back({&player_.Before(b).life, presses});
            }
        }
        if (goals.empty()) return false;
        ShortcutLimits limits;
        limits.maxNodes = options_.searchNodes;
        auto found = FindShortcuts(player_.game(), start, goals, limits);
        ++searches_;
        // The biggest saving first.
        std::stable_sort(found.begin(), found.end(), [&](const Shortcut& x, const Shortcut& y) {
            return goals[x.goal].presses - Presses(x.actions) >
                   goals[y.goal].presses - Presses(y.actions);
        });
        for (const Shortcut& cut : found) {
            const std::size_t b = a + static_cast<std::size_t>(goals[cut.goal].presses);
            for (Timeline& t : Splices(a, b, cut.actions, s.Phase == FirstLife)) {
                if (Try(std::move(t))) return true;
            }
        }
        return false;
    }

    static int Presses(const std::vector<int>& actions) {
        return static_cast<int>(
            std::count_if(actions.begin(), actions.end(), [](int a) { return a != 0; }));
    }

    // The timelines with events [a, b) replaced by `actions`. In the second life the search's
    // clock events give the ticks; in the first one they are free, and the new presses take
    // the ticks of a run of the presses they replace: the first ones, the last ones or some
    // between, so that the replay keeps its start, its end or its middle in step with the
    // second life.
    std::vector<Timeline> Splices(std::size_t a, std::size_t b, const std::vector<int>& actions,
                                  bool firstLife) const {
        const auto first = best_.events.begin() + static_cast<std::ptrdiff_t>(a);
        const auto last = best_.events.begin() + static_cast<std::ptrdiff_t>(b);
        auto splice = [&](const std::vector<TimedEvent>& middle) {
            Timeline t;
            t.events.assign(best_.events.begin(), first);
            t.events.insert(t.events.end(), middle.begin(), middle.end());
            t.events.insert(t.events.end(), last, best_.events.end());
            t.endTick = std::max(best_.endTick, middle.empty() ? 0 : middle.back().tick);
            return t;
        };
        std::vector<Timeline> out;
        std::vector<TimedEvent> middle;
        if (!firstLife) {
            std::int64_t now = best_.events[a - 1].tick;
            for (int action : actions) {
                if (action == 0)
                    ++now;
                else
                    middle.push_back({now, Kind::Key, action});
            }
            // A way that ends with clock events ends the level: the replay's last step does it.
            if (!actions.empty() && actions.back() == 0) {
                Timeline t = splice(middle);
                t.endTick = std::max(t.endTick, now);
                out.push_back(std::move(t));
            } else {
                out.push_back(splice(middle));
            }
            return out;
        }
        const std::size_t k = actions.size();
        const std::size_t old = b - a;
        // Up to five offsets, the two ends among them.
        const std::size_t spare = old - k;
        const std::size_t step = std::max<std::size_t>(1, spare / 4);
        for (std::size_t offset = 0;; offset = std::min(spare, offset + step)) {
            middle.clear();
            for (std::size_t i = 0; i < k; ++i)
                middle.push_back({best_.events[a + offset + i].tick, Kind::Key, actions[i]});
            out.push_back(splice(middle));
            if (offset == spare) break;
        }
        return out;
    }

    ImproveOptions options_;
    Player player_;
    Timeline best_;
    Outcome outcome_;
    long long checks_ = 0;
    long long searches_ = 0;
};

}  // namespace

int Timeline::Presses() const {
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const TimedEvent& e) { return e.kind == Kind::Key; }));
}

Timeline ReadTimeline(std::string_view text) {
    Timeline timeline;
    std::int64_t events = 0;
    // Counted before any press is stored: a line such as "down 1000000" is refused whole.
    const auto count = [&](std::int64_t more) {
        events += more;
        if (events > kMaxSolutionEvents) {
            throw ScriptError("more than " + std::to_string(kMaxSolutionEvents) +
                              " presses and selects for a solution");
        }
    };
    ParseScript(text, [&](ScriptEvent&& event) {
        switch (event.kind) {
            case Kind::Tick:
                timeline.endTick += event.number;
                break;
            case Kind::Key:
                count(event.presses);
                for (std::int64_t i = 0; i < event.presses; ++i) {
                    timeline.events.push_back(
                        {timeline.endTick, Kind::Key, static_cast<int>(event.number)});
                }
                break;
            case Kind::Select:
                count(1);
                timeline.events.push_back(
                    {timeline.endTick, Kind::Select, static_cast<int>(event.number)});
                break;
            case Kind::Dump:
            case Kind::Shot:
                break;
            case Kind::Rewind:
                // A solution is the presses that solve; one that takes presses back is a
                // practice run, whose shortening would mean something else.
                throw ScriptError("a solution takes no press back");
        }
    });
    return timeline;
}

Timeline ReadTimeline(std::istream& in) {
    std::ostringstream text;
    text << in.rdbuf();
    return ReadTimeline(text.str());
}

void WriteTimeline(const Timeline& timeline, std::ostream& out) {
    ScriptWriter script(out);
    std::int64_t now = 0;
    for (const TimedEvent& e : timeline.events) {
        if (e.tick > now) script.Ticks(e.tick - now);
        now = e.tick;
        if (e.kind == Kind::Select) {
            script.Line("select " + std::to_string(e.number));
        } else {
            script.Key(e.number);
        }
    }
    if (timeline.endTick > now) script.Ticks(timeline.endTick - now);
    script.Line("dump");
}

Outcome Play(const Timeline& timeline) { return Player().Run(timeline, 0, false); }

std::vector<PressOnClock> PressesOnClock(const Timeline& timeline, Outcome* outcome) {
    std::vector<PressOnClock> presses;
    Player player;
    player.Observe([&](const TimedEvent& e, const Game& game) {
        if (e.kind != Kind::Key) return;
        presses.push_back({e.number, game.state.Phase == SecondLife, game.state.TickCount});
    });
    const Outcome out = player.Run(timeline, 0, false);
    if (outcome) *outcome = out;
    return presses;
}

std::optional<Improvement> Improve(const Timeline& start, const ImproveOptions& options) {
    Improver improver(start, options);
    if (!improver.Solved()) return std::nullopt;
    improver.Run();
    return improver.Result();
}
