// solution_files.h: where the game finds the par solutions that it plays for the player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Returns the folders searched for a solution, in order: "solutions" beside the program (a
// build, started by ./run), the installed game's shared "solutions", and "solutions" in the
// current folder.
std::vector<std::string> SolutionFolders();
// Returns the path of a solution's file in the first folder that holds it; when none does, its
// path in the first folder, which then cannot be opened.
std::string FindSolution(std::string_view fileName, const std::vector<std::string>& folders);
