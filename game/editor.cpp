// editor.cpp: painting a level of one's own, and checking it with the hint's search.
#include "game/editor.h"

#include <sstream>

#include "game/keys.h"
#include "game/level_pack.h"
#include "game/rules.h"
#include "game/search_sandbox.h"

namespace {

// The clock of the game that plays a way through: it runs only when the script would tick it.
class WayTimer final : public Timer {
  public:
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }

  private:
    bool enabled_ = false;
};

// The most clock events the green figure may take to make its next step: far more than any
// life's track leaves between two.
constexpr int kMostTicksPerStep = 1 << 16;

ScriptEvent Event(ScriptEvent::Kind kind, std::int64_t number) {
    ScriptEvent event;
    event.kind = kind;
    event.number = number;
    return event;
}

// Plays the rules and writes what it did as script events, presses of one key in a row and
// clock events in a row folded together.
class ScriptedGame {
  public:
    ScriptedGame() {
        sandbox_.list.SetLines({"1"});
        sandbox_.list.Select(0);
        events_.push_back(Event(ScriptEvent::Kind::Select, 1));
        ListBox1Click(game());
    }
    Game& game() { return sandbox_.game; }
    // One clock event, where the clock runs; returns whether it ran.
    bool Tick() {
        if (!sandbox_.timer.Enabled()) return false;
        Timer1Timer(game());
        if (events_.back().kind == ScriptEvent::Kind::Tick) {
            ++events_.back().number;
        } else {
            events_.push_back(Event(ScriptEvent::Kind::Tick, 1));
        }
        return true;
    }
    void Key(int key) {
        FormKeyDown(game(), key);
        ScriptEvent& last = events_.back();
        if (last.kind == ScriptEvent::Kind::Key && last.number == key) {
            ++last.presses;
        } else {
            events_.push_back(Event(ScriptEvent::Kind::Key, key));
        }
    }
    // Ticks until the clock's `count` of the life reaches `tick`; returns whether it did.
    bool TickUntil(std::int32_t tick) {
        while (game().state.TickCount < tick) {
            if (!Tick()) return false;
        }
        return true;
    }
    // Ticks until the green figure has made its next step; returns whether it did.
    bool NextGreenStep() {
        const std::int32_t before = game().state.ReplayIndex;
        for (int i = 0; i < kMostTicksPerStep && game().state.ReplayIndex == before; ++i) {
            if (!Tick()) break;
        }
        return game().state.ReplayIndex != before;
    }
    std::vector<ScriptEvent> TakeEvents() { return std::move(events_); }

  private:
    SearchSandbox<WayTimer> sandbox_;
    std::vector<ScriptEvent> events_;
};

}  // namespace

void PlayOneLevel(const Layout& layout, const std::string& title, std::optional<int> par) {
    LevelPack pack;
    pack.levels.push_back(PackLevel{title, par, layout});
    PlayPack(std::move(pack));
}

LevelEditor::LevelEditor() : search_(kCheckSlices, HintSearch::kDefaultStateCap, true) {}

void LevelEditor::SetLevel(const Layout& layout) {
    layout_ = layout;
    LayoutChanged();
}

bool LevelEditor::Paintable(int x, int y) {
    return x >= 1 && x <= kFieldWidth && y >= 1 && y <= kFieldHeight &&
           !(x == kStartX && y == kStartY);
}

bool LevelEditor::Paint(int x, int y, char mapChar) {
    if (!Paintable(x, y) || mapChar == '\0' || kLevelMapChars.find(mapChar) == std::string::npos)
        return false;
    std::int32_t& cell = layout_[x - 1][y - 1];
    const std::int32_t code = CellFromChar(mapChar);
    if (cell == code) return false;
    cell = code;
    LayoutChanged();
    return true;
}

void LevelEditor::LayoutChanged() {
    fault_ = CheckLayout(layout_);
    DropCheck();
}

char LevelEditor::CellAt(int x, int y) const { return CharFromCell(layout_[x - 1][y - 1]); }

LevelEditor::Verdict LevelEditor::StartCheck(int budgetSlices, int stateCap) {
    DropCheck();
    if (Fault()) return verdict_ = Verdict::Unplayable;
    PlayOneLevel(layout_, "", std::nullopt);
    search_ = HintSearch(budgetSlices, stateCap, true);
    // The search starts where a player's first key would: the board built, the first life on.
    ScriptedGame start;
    start.TickUntil(kFirstKeyTick);
    const HintSearch::Verdict started = search_.Start(start.game().state);
    verdict_ = Verdict::Searching;
    if (started != HintSearch::Verdict::Searching) return CheckStep();
    return verdict_;
}

LevelEditor::Verdict LevelEditor::CheckStep() {
    if (verdict_ != Verdict::Searching) return verdict_;
    switch (search_.Step()) {
        case HintSearch::Verdict::Searching:
            break;
        case HintSearch::Verdict::Found:
            verdict_ = PlayWay() ? Verdict::Solved : Verdict::Undecided;
            break;
        case HintSearch::Verdict::NoWayLeft:
            verdict_ = Verdict::Unsolvable;
            break;
        case HintSearch::Verdict::NotFound:
        case HintSearch::Verdict::NotApplicable:
            verdict_ = Verdict::Undecided;
            break;
    }
    return verdict_;
}

void LevelEditor::DropCheck() {
    search_.Stop();
    verdict_ = Verdict::Unchecked;
    par_ = 0;
    solution_.clear();
}

std::optional<int> LevelEditor::Par() const {
    if (verdict_ != Verdict::Solved) return std::nullopt;
    return par_;
}

bool LevelEditor::PlayWay() {
    // The search lets each press of the first life have a clock event of its own, and the
    // second life's presses come between the green figure's steps: the first life is played
    // first, a tick after each press, then the second in the order the search found.
    ScriptedGame way;
    way.TickUntil(kFirstKeyTick);
    for (const HintSearch::WayStep& step : search_.Way()) {
        if (!step.firstLife) continue;
        way.Key(step.key);
        if (way.game().state.Phase == FirstLife) way.Tick();
    }
    if (way.game().state.Phase != SecondLife) return false;
    way.TickUntil(kFirstKeyTick);
    for (const HintSearch::WayStep& step : search_.Way()) {
        if (way.game().Successes > 0) break;
        if (step.firstLife || step.key == 0) {
            if (!way.NextGreenStep()) break;
        } else {
            way.Key(step.key);
        }
    }
    if (way.game().Successes != 1) return false;
    par_ = way.game().state.MoveCount;
    solution_ = way.TakeEvents();
    return true;
}

std::string LevelEditor::SolutionText() const {
    std::ostringstream out;
    ScriptWriter writer(out);
    for (const ScriptEvent& event : solution_) {
        switch (event.kind) {
            case ScriptEvent::Kind::Select:
                writer.Line("select " + std::to_string(event.number));
                break;
            case ScriptEvent::Kind::Key:
                for (std::int64_t i = 0; i < event.presses; ++i)
                    writer.Key(static_cast<int>(event.number));
                break;
            case ScriptEvent::Kind::Tick:
                writer.Ticks(event.number);
                break;
            default:
                break;
        }
    }
    writer.Flush();
    return out.str();
}
