// level_tip.h: the words about levels and scores that the list's tooltips and the status show.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/texts.h"
#include "levels/levels.h"

// The best score that the shipped score file holds for a level not solved yet: a best below it
// means the level has been solved.
inline constexpr std::int32_t kNoScoreYet = 999;

// Returns the tooltip of level 1..20's line: not solved yet, or whether the best beats, matches
// or misses the level's par.
std::string LevelTip(int level, std::int32_t best, Language language);
// Returns the tooltip of a line of the pack in play: the level's title as plain text, then on
// a line of its own its par and best as LevelTip tells them, or that it has no par yet.
std::string PackLevelTip(int level, std::int32_t best, Language language);
// Returns a number of key presses in words: "1 press", "12 presses".
std::string PressesText(std::int64_t presses, Language language);
// How many levels are in play, how many of them are solved and how many at par or better.
struct Progress {
    int solved = 0;
    int levels = 0;
    int atPar = 0;
    friend bool operator==(const Progress&, const Progress&) = default;
};
// Counts the progress from the bests 1..20 of the levels in play.
Progress CountProgress(std::span<const std::int32_t> bests);
// Returns the progress in words: "Solved 5 of 20 · 3 at par or better".
std::string ProgressText(const Progress& progress, Language language);
std::string ProgressText(std::span<const std::int32_t> bests, Language language);
