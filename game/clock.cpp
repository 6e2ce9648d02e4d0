// clock.cpp: the game clock's event, which builds each life's board and drives the replay.
#include <limits>

#include "game/rules.h"

void Timer1Timer(Game& game) {
    GameState& s = game.state;
    // The second event of each life builds its board.
    if (s.TickCount == kBuildTick) {
        BuildLevel(game);
        DrawOrange(game);
    }
    // Key presses between two events share a tick, so several steps may be due at once. Each
    // is made in turn; a step that stopped the clock (a failure or the last one) ends the run.
    if (s.Phase == SecondLife) {
        while (game.ui.timer1.Enabled() && ReplayStep(game)) {
        }
    }
    // A clock left running for years stops counting rather than wrapping round.
    if (s.TickCount < std::numeric_limits<std::int32_t>::max()) ++s.TickCount;
}
