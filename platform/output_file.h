// output_file.h: files that a tool writes at a path it was given, never waiting on a pipe.
#pragma once

#include <string>
#include <string_view>

// Checks that `path` may be written as an output file: it names nothing yet, or a regular file
// (through symbolic links). Throws EFCreateError "Cannot create file "%s". Not a regular file"
// (full path) for anything else: a pipe would keep the writer waiting for a reader, a device or
// a folder is no place for a script or a picture.
void CheckOutputPath(const std::string& path);

// Opens `path` for writing as a new or emptied regular file, as CheckOutputPath allows, without
// ever waiting; returns the descriptor, which the caller closes. Throws EFCreateError "Cannot
// create file "%s". %s" (full path, reason) when it cannot.
int OpenOutputFile(const std::string& path);

// Writes `bytes` as the whole of the file at `path`, opened as OpenOutputFile does; throws
// EFCreateError as it does, and when the bytes cannot be written.
void WriteOutputFile(const std::string& path, std::string_view bytes);
