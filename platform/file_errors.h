// file_errors.h: the messages of files that cannot be read or written, the same from every file
// layer: "Cannot open file "FULL PATH". Reason" and "Cannot create file "FULL PATH". Reason".
#pragma once

#include <cstddef>
#include <string>
#include <system_error>

#include "platform/exceptions.h"
#include "platform/excerpt.h"
#include "platform/file_bytes.h"

// Returns the system's words for an error number: "No such file or directory".
inline std::string SystemReason(int error) { return std::generic_category().message(error); }

// Returns the reason that a file over the limit of `maxBytes` is refused.
inline std::string SizeReason(std::size_t maxBytes) {
    return "File is larger than " + std::to_string(maxBytes) + " bytes";
}

[[noreturn]] inline void ThrowOpenError(const std::string& path, const std::string& reason) {
    throw EFOpenError("Cannot open file \"" + VisibleControls(FullPath(path)) + "\". " + reason);
}

[[noreturn]] inline void ThrowCreateError(const std::string& path, const std::string& reason) {
    throw EFCreateError("Cannot create file \"" + VisibleControls(FullPath(path)) + "\". " +
                        reason);
}
