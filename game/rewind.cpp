// rewind.cpp: keeping a level's events and replaying them without its last presses.
#include "game/rewind.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/rules.h"

namespace {

// Controls that keep their last word quietly: a replay of thousands of presses changes the
// counter's caption and the memo once, at its end, rather than once a press.
class QuietLabel final : public Label {
  public:
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    std::optional<std::string> caption_;
};

class QuietMemo final : public Memo {
  public:
    void SetVisible(bool visible) override { visible_ = visible; }
    std::optional<bool> visible_;
};

class QuietTimer final : public Timer {
  public:
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    bool enabled_ = false;
};

}  // namespace

void LevelHistory::Click(Game& game) {
    // A click on a line that names no level starts nothing: the level in play keeps its record.
    const int line = game.ui.listBox1.ItemIndex();
    if (line < 0 || line >= LevelCount()) {
        ListBox1Click(game);
        return;
    }
    Start before{game.state, game.Failures, game.Successes, game.Ending};
    ListBox1Click(game);
    start_ = std::move(before);
    events_.clear();
    counted_.clear();
    game.Practice = game.PracticeLevels;
}

void LevelHistory::Key(Game& game, int key) {
    const std::int32_t before = game.state.MoveCount;
    FormKeyDown(game, key);
    if (!start_) return;
    // Keys that were ignored change nothing, so their replay could be left out; they are kept
    // all the same, in case a later rule reads them.
    events_.push_back(key);
    if (game.state.MoveCount != before) counted_.push_back(events_.size() - 1);
}

void LevelHistory::Tick(Game& game) {
    Timer1Timer(game);
    if (!start_) return;
    if (!events_.empty() && events_.back() < 0 &&
        events_.back() > std::numeric_limits<std::int32_t>::min()) {
        --events_.back();
    } else {
        events_.push_back(-1);
    }
}

bool LevelHistory::CanRewind(const Game& game) const {
    return start_ && !counted_.empty() && !game.Ending.Solved;
}

void LevelHistory::Forget() {
    start_.reset();
    events_.clear();
    counted_.clear();
}

std::optional<std::int64_t> LevelHistory::Rewind(Game& game, std::int64_t presses) {
    if (!CanRewind(game) || presses <= 0) return std::nullopt;
    const std::size_t keep = counted_.size() - static_cast<std::size_t>(std::min<std::int64_t>(
                                                   presses, std::ssize(counted_)));
    events_.resize(counted_[keep]);
    counted_.resize(keep);

    // The replay runs on the real surfaces and list, so the pixels come out as they were, but
    // on quiet stand-ins for the counter, the memo and the clock.
    QuietLabel label;
    QuietMemo memo;
    QuietTimer timer;
    timer.enabled_ = game.ui.timer1.Enabled();
    Game replay(Ui{game.ui.form, game.ui.achter, label, game.ui.listBox1, memo, timer});
    replay.state = start_->state;
    // Best scores are not the level's to take back: another game may have saved some since.
    replay.state.BestScores = game.state.BestScores;
    replay.Failures = start_->failures;
    replay.Successes = start_->successes;
    replay.Ending = start_->ending;
    replay.KeepsBestScores = game.KeepsBestScores;

    ListBox& list = game.ui.listBox1;
    const int line = game.state.Level - 1;
    if (list.ItemIndex() != line) list.Select(line);
    ListBox1Click(replay);
    std::int64_t replayed = 1;
    for (const std::int32_t event : events_) {
        if (event >= 0) {
            FormKeyDown(replay, event);
            ++replayed;
            continue;
        }
        for (std::int64_t tick = 0; tick < -static_cast<std::int64_t>(event); ++tick) {
            Timer1Timer(replay);
        }
        replayed -= event;
    }

    game.state = std::move(replay.state);
    game.Failures = replay.Failures;
    game.Successes = replay.Successes;
    game.Ending = replay.Ending;
    game.Practice = true;
    if (label.caption_) game.ui.label1.SetCaption(*label.caption_);
    if (memo.visible_) game.ui.memo1.SetVisible(*memo.visible_);
    if (game.ui.timer1.Enabled() != timer.enabled_) game.ui.timer1.SetEnabled(timer.enabled_);
    return replayed;
}
