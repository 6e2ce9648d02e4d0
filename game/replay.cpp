// replay.cpp: the green figure's replay of the first life in the second.
#include "game/push.h"
#include "game/rules.h"

bool ReplayStep(Game& game) {
    GameState& s = game.state;
    if (s.ReplayIndex >= s.TrackLength) return false;
    const int n = s.ReplayIndex + 1;
    if (s.TrackTick[n] != s.TickCount) return false;
    const int fromX = s.TrackX[s.ReplayIndex];
    const int fromY = s.TrackY[s.ReplayIndex];
    const int toX = s.TrackX[n];
    const int toY = s.TrackY[n];
    LeaveCell(game, fromX, fromY);
    // Leaving erased the orange figure too where both stood; it is drawn back at once.
    if (s.OrangeX == fromX && s.OrangeY == fromY) DrawOrange(game);
    // The green figure has no choice: a push it cannot make fails the level, and it steps
    // onto the target all the same.
    if (NeedsPush(s.Cell(toX, toY)) && !PushBlocks(game, fromX, fromY, toX, toY)) {
        FailBecause(game, FailureCause::GreenPushBlocked);
    }
    s.ReplayIndex = n;
    DrawGreen(game, toX, toY);
    if (s.ReplayIndex == s.TrackLength) {
        game.ui.timer1.SetEnabled(false);
        CheckSuccess(game);
    }
    return true;
}
