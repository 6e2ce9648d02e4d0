// text_file.h: reading and writing the lines of a small text file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits text into lines: a line ends at CR, at LF or at CR LF; a zero byte ends the text;
// the last line needs no line end.
std::vector<std::string> SplitLines(std::string_view text);

// Reads a file's lines as SplitLines does; throws EFOpenError "Cannot open file "%s". %s"
// (full path, the system's reason) when the file cannot be opened.
std::vector<std::string> ReadTextLines(const std::string& path);

// Writes the lines, each ended by CR LF, into a new file that then replaces the old one whole;
// throws EFCreateError "Cannot create file "%s". %s" and leaves the old file as it was on failure.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
