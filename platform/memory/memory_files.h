// memory_files.h: the file layer of file_bytes.h kept in memory, for the web page, where a
// browser gives the program no files of its own. Paths name files in one tree under "/", made
// absolute and lexically normal as FullPath makes them; folders need not be made first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Puts a file that the program was built with at `path`: it is read in place, so `bytes` must
// outlive the program, and a save replaces it as it would any file.
void ShipFile(const std::string& path, std::string_view bytes);

// Returns the paths of the files in the folder `folder` and below it, in order.
std::vector<std::string> FilesUnder(const std::string& folder);
