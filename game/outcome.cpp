// outcome.cpp: the two ends of a level, each drawn as a fan of lines from the start cell.
#include <algorithm>
#include <string>
#include <vector>

#include "game/geometry.h"
#include "game/rules.h"
#include "game/score_line.h"
#include "platform/exceptions.h"

namespace {

inline constexpr int kFailureLines = 50;
inline constexpr int kSuccessLines = 100;
inline constexpr int kFanPenWidth = 3;

// The colour of a success fan on most levels, by Level mod 5.
Color SuccessColour(int level) {
    static constexpr Color kColours[5] = {clYellow, clWhite, clLime, clRed, clAqua};
    return kColours[level % 5];
}

// The last level's fan gives each line its own colour, by the line's number mod 5.
Color LastLevelLineColour(int line) {
    static constexpr Color kColours[5] = {clYellow, clWhite, clBlue, clRed, clGreen};
    return kColours[line % 5];
}

// Draws a fan of lines on the window surface, with the pen as it is set unless the lines
// take colours of their own. The y end is drawn before the x end.
void DrawFan(Game& game, int lines, bool ownColours) {
    Canvas& form = game.ui.form;
    for (int line = 1; line <= lines; ++line) {
        if (ownColours) form.SetPenColor(LastLevelLineColour(line));
        form.MoveTo(kStartCentreX, kStartCentreY);
        const int r1 = game.state.Rng(600);
        const int r2 = game.state.Rng(850);
        form.LineTo(r2 + 50, r1 + 50);
    }
}

bool IsSolved(const GameState& s) {
    return s.OrangeOnStart() && s.Phase == SecondLife && s.ReplayIndex == s.TrackLength &&
           s.StarsLeft == 0;
}

// Keeps a score that beats the level's best, in the list and in the score file. An equal
// score is no better and writes nothing, and the presses of a watched script, of a search or of
// a helped run are nobody's score.
void KeepBestScore(Game& game) {
    if (!game.KeepsBestScores || game.Practice) return;
    GameState& s = game.state;
    // The list line that started the level is the level's own line.
    const int level = s.Level;
    if (level < 1 || level > LevelCount() || s.MoveCount >= s.BestScores[level]) return;
    const std::int32_t score = s.MoveCount;
    ListBox& list = game.ui.listBox1;
    s.BestScores[level] = score;
    list.SetItem(level - 1, ScoreLine(level, score));
    // Another game running beside this one may have saved bests of its own since this one read
    // the file, and an earlier save of this one may have failed. So the save starts from the
    // file as it is now and keeps, level by level, the better of its best and the list's; alone,
    // that gives this game's own list, byte for byte.
    const std::vector<std::string> shown = list.Lines();
    list.SaveMergedToFile(game.ScoreFile,
                          [&](const auto& file) { return MergeBestScores(file, shown); });
    // The list now shows the merged lines, other games' bests among them; the best scores follow
    // it, so that later solutions are compared with what the player sees.
    TakeShownBestScores(s, list);
    game.Ending.NewBest = true;
}

}  // namespace

void TakeShownBestScores(GameState& s, const ListBox& list) {
    for (int level = 1; level <= std::min(LevelCount(), list.Count()); ++level) {
        try {
            s.BestScores[level] = ParseScoreLine(list.Item(level - 1));
        } catch (const EConvertError&) {
            // A line without a score leaves its level's best as it was.
        }
    }
}

void ShowFailure(Game& game) {
    game.ui.timer1.SetEnabled(false);
    game.state.GameActive = false;
    game.ui.form.SetPenWidth(kFanPenWidth);
    game.ui.form.SetPenColor(clBlack);
    DrawFan(game, kFailureLines, false);
    ++game.Failures;
}

void FailBecause(Game& game, FailureCause cause) {
    // A replay step can fail twice; the first failure is the one that ended the level.
    if (game.Ending.Failure == FailureCause::None) game.Ending.Failure = cause;
    ShowFailure(game);
}

void CheckSuccess(Game& game) {
    if (!IsSolved(game.state)) return;
    // The clock has already stopped: only the replay's last step makes the level solvable.
    game.state.GameActive = false;
    game.ui.form.SetPenWidth(kFanPenWidth);
    game.ui.form.SetPenColor(SuccessColour(game.state.Level));
    DrawFan(game, kSuccessLines, game.state.Level == LevelCount());
    ++game.Successes;
    game.Ending.Solved = true;
    KeepBestScore(game);
}
