// watch.cpp: a script's steps in the watch's time, and the end of watching.
#include "game/watch.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "game/state.h"

namespace {

// A speed as the fraction of 1× that the watch's time passes at.
struct SpeedRatio {
    std::int64_t num;
    std::int64_t den;
    const char* words;
};

// Full speed passes the time at 1×: its ticks take the game's own 40 ms, its presses none.
constexpr std::array<SpeedRatio, kWatchSpeedCount> kSpeeds{{{1, 4, "¼×"},
                                                            {1, 2, "½×"},
                                                            {1, 1, "1×"},
                                                            {2, 1, "2×"},
                                                            {4, 1, "4×"},
                                                            {8, 1, "8×"},
                                                            {16, 1, "16×"},
                                                            {1, 1, nullptr}}};

constexpr std::int64_t kMicros = 1000;

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    return a > std::numeric_limits<std::int64_t>::max() - b
               ? std::numeric_limits<std::int64_t>::max()
               : a + b;
}

}  // namespace

std::string WatchSpeedText(int speed, Language language) {
    if (speed == kWatchFullSpeed) return std::string(Tr(TextId::WatchSpeedFull, language));
    return kSpeeds.at(static_cast<std::size_t>(speed)).words;
}

ScriptTimeline::ScriptTimeline(std::vector<ScriptEvent> events, int speed) {
    using Kind = ScriptEvent::Kind;
    // A tick line of 0 waits for nothing; it goes with the lines that would write something.
    std::erase_if(events, [](const ScriptEvent& e) {
        return e.kind == Kind::Dump || e.kind == Kind::Shot ||
               (e.kind == Kind::Tick && e.number == 0);
    });
    events_ = std::move(events);
    // The strip names a level by the presses the script makes for it, counted up front.
    for (const ScriptEvent& e : events_) {
        if (e.kind == Kind::Select) pressesAfterClick_.push_back(0);
        if (e.kind == Kind::Key && !pressesAfterClick_.empty())
            pressesAfterClick_.back() = SaturatingAdd(pressesAfterClick_.back(), e.presses);
    }
    if (!Done() && events_.front().kind == Kind::Tick) ticksLeft_ = events_.front().number;
    SetSpeed(speed);
}

void ScriptTimeline::SetSpeed(int speed) { speed_ = std::clamp(speed, 0, kWatchSpeedCount - 1); }

void ScriptTimeline::Advance() {
    ++next_;
    pressed_ = 0;
    ticksLeft_ =
        !Done() && events_[next_].kind == ScriptEvent::Kind::Tick ? events_[next_].number : 0;
}

std::int64_t ScriptTimeline::DueAt() const {
    // A tick takes the clock's interval; a click or a press comes a press's time after the last
    // one, sooner at full speed, and no sooner than the step before it.
    if (ticksLeft_ > 0) return lastStep_ + kClockIntervalMs * kMicros;
    if (speed_ == kWatchFullSpeed) return lastStep_;
    return std::max(lastStep_, lastPress_ + kWatchPressMs * kMicros);
}

void ScriptTimeline::CountClockEvent() {
    if (Done() || HasDue()) return;
    const SpeedRatio& ratio = kSpeeds[static_cast<std::size_t>(speed_)];
    now_ += kClockIntervalMs * kMicros * ratio.num / ratio.den;
}

void ScriptTimeline::RunDue(ScriptActions& actions, std::int64_t mostPresses) {
    // The timeline moves past each step before it runs: one that throws is not run again.
    for (std::int64_t presses = 0; HasDue();) {
        const ScriptEvent& due = events_[next_];
        // Ticks need no count: each waits for its time.
        if (due.kind != ScriptEvent::Kind::Tick) {
            if (presses == mostPresses) return;
            ++presses;
        }
        const std::int64_t number = due.number;
        const bool secondLife = actions.InSecondLife();
        lastStep_ = DueAt();
        switch (due.kind) {
            case ScriptEvent::Kind::Select:
                levelPresses_ =
                    nextClick_ < pressesAfterClick_.size() ? pressesAfterClick_[nextClick_++] : 0;
                lastPress_ = lastStep_;
                Advance();
                actions.Select(number);
                break;
            case ScriptEvent::Kind::Key:
                lastPress_ = lastStep_;
                if (++pressed_ >= due.presses) Advance();
                actions.Press(static_cast<int>(number));
                break;
            case ScriptEvent::Kind::Tick:
                if (--ticksLeft_ == 0) Advance();
                actions.Tick();
                break;
            // A rewind is the player's press on the rewind control: paced as a press is.
            case ScriptEvent::Kind::Rewind:
                lastPress_ = lastStep_;
                Advance();
                actions.TakeBack(number);
                break;
            case ScriptEvent::Kind::Dump:
            case ScriptEvent::Kind::Shot:
                Advance();
                break;
        }
        // The first life's end is the watch's turning point: a pause lets the player see it.
        if (!secondLife && actions.InSecondLife() && speed_ != kWatchFullSpeed) {
            lastStep_ += kWatchLifePauseMs * kMicros;
            lastPress_ += kWatchLifePauseMs * kMicros;
        }
    }
}

void StopWatching(Game& game) {
    game.ui.timer1.SetEnabled(false);
    game.state.GameActive = false;
    // Stopped before the clock built the board, the level leaves the list still disabled.
    game.ui.listBox1.SetEnabled(true);
    game.KeepsBestScores = true;
}
