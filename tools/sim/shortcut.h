// shortcut.h: a search for the fewest presses from one state of a life to later ones.
#pragma once

#include <cstddef>
#include <vector>

#include "game/game.h"

// A state of the game that a search starts from or looks for: the game state and its clock.
struct LifeState {
    GameState state;
    bool timer = false;
};

// A state to look for, and how many presses reach it today.
struct ShortcutGoal {
    const LifeState* state = nullptr;  // null: a solved level
    int presses = 0;
};

// A cheaper way to a goal: the arrow codes to press, 0 for a clock event between them.
struct Shortcut {
    std::size_t goal = 0;  // its index in the goals
    std::vector<int> actions;
    bool exact = true;  // false: the same cell, stars and clock, but another board
};

// What the search may spend.
struct ShortcutLimits {
    long maxNodes = 40'000;
    bool loose = true;  // also offer ways that leave another board behind
};

// Searches from `start` with the real rules, arrows costing one and clock events nothing, and
// returns for each goal that it reaches with fewer presses than today the cheapest way found.
// The search stays in the start's life; in the first life it sends no clock events, which
// change nothing there but the track's ticks, and a goal matches whatever its track.
std::vector<Shortcut> FindShortcuts(Game& game, const LifeState& start,
                                    const std::vector<ShortcutGoal>& goals,
                                    const ShortcutLimits& limits = {});
