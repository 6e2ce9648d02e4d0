// score_import.h: a score file that the player chose, checked before it replaces the kept
// bests: what is wrong with it in plain words, or how many bests it makes better and worse.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/texts.h"
#include "levels/levels.h"

// The best scores of levels 1..LevelCount(), as the game state keeps them (index 0 unused).
using LevelBests = std::array<std::int32_t, kMostLevels + 1>;

// What a chosen score file would do, or what keeps it out.
struct ScoreImport {
    // What is wrong with the file, in plain words; empty when it can be taken.
    std::string problem;
    // The levels whose best the file makes better (fewer presses), and those it makes worse.
    int better = 0;
    int worse = 0;
    // What to ask before the file replaces the kept bests: its name and the two counts.
    std::string question;

    // Tells whether the file can be taken.
    bool Good() const { return problem.empty(); }
};

// The score in the example of a good line that a problem shows: "3 : 120".
inline constexpr std::int32_t kExampleScore = 120;

// Checks the text of a chosen file named `fileName` exactly as the score file is read at start:
// at most kMaxTextFileBytes bytes, split into lines as ReadTextLines splits them, and a score on
// each of the first kLevelCount lines as ParseScoreLine reads it; the first fault found is told,
// with its line. A good file's bests are set against `bests`.
ScoreImport CheckScoreImport(std::string_view bytes, std::string_view fileName,
                             const LevelBests& bests, Language language);

// Reads the chosen file at `path` within the score file's limit and checks it as
// CheckScoreImport does; a file too large or that cannot be read is told as its problem.
ScoreImport CheckScoreImportFile(const std::string& path, std::string_view fileName,
                                 const LevelBests& bests, Language language);
