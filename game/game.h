// game.h: the game state together with the controls and surfaces it draws on.
#pragma once

#include "game/state.h"
#include "platform/canvas.h"
#include "platform/controls.h"

// The window's surfaces and controls, reached only through the platform's interfaces.
struct Ui {
    Canvas& form;    // the window surface: board, figures and fans
    Canvas& achter;  // the backdrop that cells are restored from
    Label& label1;
    ListBox& listBox1;
    Memo& memo1;
    Timer& timer1;
};

// One run of the game: its state, its controls and what has been shown.
struct Game {
    explicit Game(const Ui& controls) : ui(controls) {}

    GameState state;
    Ui ui;
    // Fans drawn since the start of the run; for tools and tests, not part of the rules.
    int Failures = 0;
    int Successes = 0;
};
