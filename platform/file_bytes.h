// file_bytes.h: whole files read within a size limit and replaced atomically, free of Qt.
// Two layers give these calls: POSIX files for the window and the tools, files kept in memory
// for the web page (platform/memory/memory_files.h); CMake links one of them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// How long a save waits for another program's lock on the file before it gives up.
inline constexpr std::chrono::milliseconds kFileLockWait{2000};

// Turns a file's bytes as they are now, or nothing when they cannot be read, into new bytes.
using ByteUpdate = std::function<std::string(const std::optional<std::string>& current)>;

// Returns a path made absolute and free of "." and ".." parts, as messages name files.
std::string FullPath(const std::string& path);

// Reads a whole regular file of at most `maxBytes` bytes, following symbolic links, without
// ever waiting on a pipe or a device; throws EFOpenError "Cannot open file "%s". %s" (full path,
// reason) for a file that cannot be opened or read, is no regular file or is too large.
std::string ReadFileBytes(const std::string& path, std::size_t maxBytes);

// Replaces a file whole by one holding `bytes`, written beside it first; the new file keeps the
// old one's mode, and its owner and group where the system permits, and a symbolic link keeps
// pointing at it (a link to a missing file gets that file made). A folder that takes no new file
// has an existing file written in place instead. Throws EFCreateError "Cannot create file "%s".
// %s" and leaves the old file as it was when it cannot be written, or is read-only to this
// program.
void ReplaceFileBytes(const std::string& path, std::string_view bytes);

// Replaces a file by `update` of its bytes as they are now (read as ReadFileBytes does), under
// an exclusive advisory lock held from the reading to the replacing, so that updates by every
// program that locks the file come one after the other. Waits up to `lockWait` for another's
// lock, then throws EFCreateError; fails otherwise as ReplaceFileBytes does.
void UpdateFileBytes(const std::string& path, std::size_t maxBytes, const ByteUpdate& update,
                     std::chrono::milliseconds lockWait = kFileLockWait);

// Returns the size of the file that `path` names, following symbolic links, or nothing when it
// cannot be told.
std::optional<std::uintmax_t> FileSize(const std::string& path);

// Tells whether `path` names anything at all, a symbolic link to nothing included.
bool PathTaken(const std::string& path);

// Removes the file that `path` names, if any; a file that cannot be removed stays.
void RemoveFile(const std::string& path);
