// level_start.cpp: starting the level of the selected list line.
#include "game/backdrop.h"
#include "game/rules.h"
#include "game/surface.h"

namespace {

// Puts the orange figure on the start cell of a fresh first life with an empty track.
void StartFirstLife(GameState& s) {
    s.CellSize = kCellSize;
    s.OrangeX = kStartX;
    s.OrangeY = kStartY;
    s.Phase = FirstLife;
    s.TickCount = 0;
    s.TrackLength = 0;
    s.TrackX.assign(1, kStartX);
    s.TrackY.assign(1, kStartY);
    s.TrackTick.assign(1, 0);
    // Every level is built with its door closed; an open door from the last level must not
    // let a figure through the new one's door.
    s.DoorOpen = false;
}

}  // namespace

void ListBox1Click(Game& game) {
    const int line = game.ui.listBox1.ItemIndex();
    // Lines past the last level's name no level.
    if (line < 0 || line >= LevelCount()) return;
    GameState& s = game.state;
    game.Ending = {};
    game.ui.memo1.SetVisible(false);
    s.MoveCount = 0;
    game.ui.label1.SetCaption("0");
    s.Level = line + 1;
    s.GameActive = true;
    game.ui.form.SetPenWidth(1);
    game.ui.form.SetPenColor(clBlack);
    PaintBackdrop(game.ui.achter, s.Rng);
    RestoreWindow(game);
    game.ui.listBox1.SetEnabled(false);
    StartFirstLife(s);
    // The board is not built here: the clock builds it at its second event.
    game.ui.timer1.SetEnabled(true);
}
