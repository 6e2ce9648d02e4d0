// search_sandbox.h: a private game for a search to play the rules on, where nobody looks.
#pragma once

#include "game/game.h"
#include "platform/null_canvas.h"
#include "platform/null_controls.h"

// The list takes no clicks and writes no file.
inline ListBox DisabledList() {
    ListBox list;
    list.SetEnabled(false);
    list.SetSavingEnabled(false);
    return list;
}

// A game on do-nothing surfaces and controls; `Clock` is the timer the search needs.
template <class Clock>
struct SearchSandbox {
    // What the search finds must not reach the list or the score file.
    SearchSandbox() { game.KeepsBestScores = false; }

    NullCanvas form;
    NullCanvas achter;
    NullLabel label;
    ListBox list = DisabledList();
    NullMemo memo;
    Clock timer;
    Game game{Ui{form, achter, label, list, memo, timer}};
};
