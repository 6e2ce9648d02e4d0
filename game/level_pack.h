// level_pack.h: a pack of levels played in place of the twenty: read from its file, put in
// play, and its own score file; the twenty written out as a pack.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levels/pack.h"

// The score line of a level that has no best yet, as the shipped score file holds it.
inline constexpr int kPackNoScore = 999;

// Returns the twenty built-in levels as a pack: "Level N" with its par.
LevelPack BuiltInPack();

// Reads a pack file with the limits of every file the game reads (a regular file of at most
// kMaxTextFileBytes bytes); throws EFOpenError when it cannot be read, PackError for a pack
// that cannot be played.
LevelPack ReadPackFile(const std::string& path);

// Reads a pack file and plays it, as the programs' --levels does; returns what keeps it out,
// as a message that names the file and, for a bad pack, the line and the column.
std::optional<std::string> PlayPackFile(const std::string& path);

// Plays `pack`'s levels in place of the twenty built-in ones; an empty pack brings those back.
void PlayPack(LevelPack pack);
// Returns the pack in play, or null while the built-in levels are played.
const LevelPack* PackInPlay();
// Returns the par of level 1..LevelCount() in play, when it has one.
std::optional<int> LevelPar(int level);

// Returns where a pack file's bests are kept: "<name>.score", the file's name without its last
// extension, in $XDG_DATA_HOME/wendeloop, or in ~/.local/share/wendeloop without it; the folder
// is made when missing. Empty when neither variable names a folder.
std::string PackScorePath(const std::string& packPath);

// Returns the lines a pack's score file should hold for `count` levels, from the lines it holds:
// each level's own line where it holds a score, "N : 999" where it is missing or bad; lines past
// the last level are dropped. Sets `problem` to the first fault, as the score file's reading
// reports it, or leaves it empty.
std::vector<std::string> PackScoreLines(const std::vector<std::string>& lines, int count,
                                        std::string& problem);
