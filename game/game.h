// game.h: the game state together with the controls and surfaces it draws on.
#pragma once

#include <string>

#include "game/score_line.h"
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

// What stood in the way when a level failed.
enum class FailureCause {
    None,
    DoorOnOrange,      // the door closed with the orange figure in the doorway
    DoorOnGreen,       // the door closed with the green figure in the doorway
    DoorOnBlock,       // the door closed with a block in the doorway
    DoorAlreadyShut,   // a figure stepped off a button while the door was shut already
    GreenPushBlocked,  // the green figure could not make a push of its first life
};

// How the level on the board ended, for the words shown with its fan; the rules never read it.
struct LevelEnding {
    bool Solved = false;
    // The score beat the stored best and the score file was written.
    bool NewBest = false;
    // The first failure of the level, when it failed.
    FailureCause Failure = FailureCause::None;
};

// One run of the game: its state, its controls and what has been shown.
struct Game {
    explicit Game(const Ui& controls) : ui(controls) {}

    GameState state;
    Ui ui;
    // Fans drawn since the start of the run; for tools and tests, not part of the rules.
    int Failures = 0;
    int Successes = 0;
    // How the level now on the board ended; cleared at each level start.
    LevelEnding Ending;
    // The presses are a player's score. Not while a script is watched or a search plays the
    // level: then no best score is kept.
    bool KeepsBestScores = true;
    // The level in play was helped (a press taken back, a hint): its end keeps no best score.
    bool Practice = false;
    // Every level in play is practice, such as one opened from a link: none keeps a best.
    bool PracticeLevels = false;
    // Where a new best is saved: the score file, or a pack's own.
    std::string ScoreFile = kScoreFileName;
};
