// text_file.h: reading and writing the lines of a small text file.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_bytes.h"

// The largest text file read by line: a score file is some hundred bytes, so this is plenty.
inline constexpr std::size_t kMaxTextFileBytes = 1024 * 1024;

// Turns a text file's lines as they are now, or nothing when they cannot be read, into the
// lines to write.
using LineUpdate =
    std::function<std::vector<std::string>(const std::optional<std::vector<std::string>>& current)>;

// Splits text into lines: a line ends at CR, at LF or at CR LF; a zero byte ends the text;
// the last line needs no line end.
std::vector<std::string> SplitLines(std::string_view text);

// Reads a file's lines as SplitLines does; throws EFOpenError "Cannot open file "%s". %s"
// (full path, reason) when the file cannot be opened, is no regular file or holds more than
// kMaxTextFileBytes bytes.
std::vector<std::string> ReadTextLines(const std::string& path);

// Writes the lines, each ended by CR LF, into a new file that then replaces the old one whole;
// throws EFCreateError "Cannot create file "%s". %s" and leaves the old file as it was on failure.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

// Rewrites a file as WriteTextLines does with `update` of its lines as they are now, read as
// ReadTextLines does, under the file's lock; returns the lines written. Throws EFCreateError
// as WriteTextLines does, and when another program holds the lock for longer than `lockWait`.
std::vector<std::string> UpdateTextLines(const std::string& path, const LineUpdate& update,
                                         std::chrono::milliseconds lockWait = kFileLockWait);
