// session_editor.cpp: the session's editor: the level being made drawn on the board and painted
// there, tried, checked and watched; and the player's own levels played in place of the twenty.
#include <string>

#include "game/backdrop.h"
#include "game/level_pack.h"
#include "game/level_tip.h"
#include "game/rules.h"
#include "game/score_line.h"
#include "game/session.h"
#include "game/surface.h"
#include "game/texts.h"
#include "game/watch.h"

// Puts the level held by editor_ on the board as a one-level game, and later swaps it for a whole
// pack. Opening, painting and taking a layout go through PlayEditedLevel, which rebuilds the list
// and selects its line, and then DrawEditedLevel, which builds the board from that level, so the
// order matters. The generator state saved in editorRng_ on opening is put back before each draw.
// Trying and watching first end a running watch, while a check only asks for idle slices. Playing
// a pack closes the editor and drops its check.
void Session::OpenEditor() {
    Batch([this] {
        EndWatch();
        DropHint();
        Handled([this] { StopWatching(game_); });
        game_.ui.memo1.SetVisible(false);
        editing_ = true;
        PlayEditedLevel();
        editorRng_ = game_.state.Rng;
        Handled([this] {
            PaintBackdrop(game_.ui.achter, editorRng_);
            DrawEditedLevel();
        });
    });
}

void Session::ChooseBrush(char mapChar) {
    if (kLevelMapChars.find(mapChar) == std::string_view::npos || mapChar == '\0') return;
    brush_ = mapChar;
    ShowEditor();
}

void Session::PaintAt(int x, int y) {
    // Pixels left of or above the board must be turned away before the division, which rounds
    // toward zero: an offset of -1 would otherwise count as cell 0.
    if (!editing_ || x < kBoardLeft || y < kBoardTop) return;
    const int cellX = (x - kBoardLeft) / kCellSize;
    const int cellY = (y - kBoardTop) / kCellSize;
    Batch([&] {
        // A stroke that Paint refuses ends here, so the list and the board are not rebuilt for it.
        if (!editor_.Paint(cellX, cellY, brush_)) return;
        PlayEditedLevel();
        Handled([this] { DrawEditedLevel(); });
    });
}

void Session::EditLevel(const Layout& layout) {
    Batch([&] {
        editor_.SetLevel(layout);
        // With the editor closed the layout is only stored; OpenEditor draws it later.
        if (!editing_) return;
        PlayEditedLevel();
        Handled([this] { DrawEditedLevel(); });
    });
}

void Session::TryEditedLevel() {
    if (editor_.Fault()) return;
    Batch([this] {
        EndWatch();
        Handled([this] { StopWatching(game_); });
        PlayEditedLevel();
        // Clicks the line that PlayEditedLevel has just selected, so the level starts as it would
        // from the list.
        ListBox1Click();
    });
}

void Session::CheckEditedLevel() {
    Batch([this] {
        // Only a check still searching needs idle slices; any other verdict is already final here.
        if (editor_.StartCheck() == LevelEditor::Verdict::Searching) AskIdle();
    });
}

void Session::WatchEditedSolution() {
    if (editor_.Checked() != LevelEditor::Verdict::Solved) return;
    Batch([this] {
        EndWatch();
        Handled([this] { StopWatching(game_); });
        PlayEditedLevel();
    });
    // Starts after the batch, when the edited level is already in play for the script to run on.
    WatchScript(editor_.Solution(), WatchKind::Replay, WatchPace::Paced);
}

void Session::PlayEditedLevel() {
    PlayOneLevel(editor_.Level(), Tr(TextId::EditorButton), editor_.Par());
    game_.PracticeLevels = true;
    game_.ScoreFile = kScoreFileName;
    Handled([this] {
        list_.SetLines({ScoreLine(1, kNoScoreYet)});
        // Reads the scores from the new line, so it must follow SetLines; bests of the levels
        // played before would otherwise stay in the state.
        ReadBestScores(game_.state, list_);
        // The line is new, so it needs its tooltip.
        tipLines_ = -1;
        list_.Select(0);
    });
}

void Session::DrawEditedLevel() {
    GameState& s = game_.state;
    s.Level = 1;
    // The same wall faces at every stroke, as the level start drew them.
    s.Rng = editorRng_;
    game_.ui.form.SetPenWidth(1);
    game_.ui.form.SetPenColor(clBlack);
    RestoreWindow(game_);
    BuildLevel(game_);
}

void Session::CloseEditor(bool dropCheck) {
    editing_ = false;
    if (dropCheck) editor_.DropCheck();
}

void Session::PlayOwnLevels(LevelPack pack, const std::string& scoreFile) {
    Batch([&] {
        EndWatch();
        DropHint();
        Handled([this] { StopWatching(game_); });
        CloseEditor(true);
        PlayPack(std::move(pack));
        game_.PracticeLevels = false;
        game_.ScoreFile = scoreFile;
        // No list has -1 lines, so the tooltips are made anew even if the new pack matches the old
        // one in bests and line count.
        tipLines_ = -1;
        Handled([&] { FormActivate(game_, nullptr, scoreFile); });
    });
}

void Session::PlayTwentyLevels() {
    Batch([this] {
        EndWatch();
        DropHint();
        Handled([this] { StopWatching(game_); });
        CloseEditor(true);
        // An empty pack stands for the twenty built-in levels.
        PlayPack({});
        game_.PracticeLevels = false;
        game_.ScoreFile = kScoreFileName;
        tipLines_ = -1;
        Handled([this] { FormActivate(game_, nullptr, game_.ScoreFile); });
    });
}

std::string Session::EditorWords() const {
    const Language language = CurrentLanguage();
    switch (editor_.Checked()) {
        case LevelEditor::Verdict::Searching:
            return Tr(TextId::CheckSearching);
        case LevelEditor::Verdict::Solved:
            return Format(Tr(TextId::CheckSolved, language), {std::to_string(*editor_.Par())});
        case LevelEditor::Verdict::Unsolvable:
            return Tr(TextId::CheckUnsolvable);
        case LevelEditor::Verdict::Undecided:
            return Tr(TextId::CheckUndecided);
        case LevelEditor::Verdict::Unchecked:
        case LevelEditor::Verdict::Unplayable:
            // Neither verdict has words of its own, so the fault, or its absence, decides them
            // below.
            break;
    }
    const std::optional<LayoutFault> fault = editor_.Fault();
    if (!fault) return Tr(TextId::EditorReady);
    // An x of 0 marks a fault that belongs to no single cell, so its message stands without a
    // position.
    if (fault->x == 0) return fault->message;
    return Format(Tr(TextId::EditorFaultAt, language),
                  {std::to_string(fault->x), std::to_string(fault->y), fault->message});
}

void Session::ShowEditor() {
    EditorStatus status;
    status.open = editing_;
    status.brush = brush_;
    status.playable = !editor_.Fault();
    status.checking = editor_.Checked() == LevelEditor::Verdict::Searching;
    status.solved = editor_.Checked() == LevelEditor::Verdict::Solved;
    // Lets callers call this after any input: the view hears only of a status that differs from
    // the last one shown.
    if (status == editorStatus_) return;
    editorStatus_ = status;
    view_.ShowEditor(editorStatus_);
}
