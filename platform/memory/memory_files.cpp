// memory_files.cpp: whole files in a map: the same answers and messages as the POSIX layer, with
// no links, locks or devices to mind, since nothing else writes these files.
#include "platform/memory/memory_files.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <variant>

#include "platform/file_bytes.h"
#include "platform/file_errors.h"

namespace {

// A file's bytes: its own after a save, or a shipped file's read in place.
using Bytes = std::variant<std::string, std::string_view>;

std::map<std::string, Bytes, std::less<>>& Files() {
    static std::map<std::string, Bytes, std::less<>> files;
    return files;
}

std::string_view View(const Bytes& bytes) {
    return std::visit([](const auto& b) { return std::string_view(b); }, bytes);
}

const Bytes* Find(const std::string& path) {
    const auto it = Files().find(FullPath(path));
    return it == Files().end() ? nullptr : &it->second;
}

}  // namespace

void ShipFile(const std::string& path, std::string_view bytes) { Files()[FullPath(path)] = bytes; }

std::string FullPath(const std::string& path) {
    std::filesystem::path full(path);
    if (!full.is_absolute()) full = std::filesystem::path("/") / full;
    return full.lexically_normal().string();
}

std::string ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    const Bytes* file = Find(path);
    if (file == nullptr) ThrowOpenError(path, SystemReason(ENOENT));
    const std::string_view bytes = View(*file);
    if (bytes.size() > maxBytes) ThrowOpenError(path, SizeReason(maxBytes));
    return std::string(bytes);
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    Files()[FullPath(path)] = std::string(bytes);
}

void UpdateFileBytes(const std::string& path, std::size_t maxBytes, const ByteUpdate& update,
                     std::chrono::milliseconds /*lockWait*/) {
    std::optional<std::string> current;
    try {
        current = ReadFileBytes(path, maxBytes);
    } catch (const EFOpenError&) {
        // Missing or too large: the update decides what to write without it.
    }
    ReplaceFileBytes(path, update(current));
}

std::optional<std::uintmax_t> FileSize(const std::string& path) {
    const Bytes* file = Find(path);
    if (file == nullptr) return std::nullopt;
    return View(*file).size();
}

bool PathTaken(const std::string& path) { return Find(path) != nullptr; }

void RemoveFile(const std::string& path) { Files().erase(FullPath(path)); }

std::vector<std::string> FilesUnder(const std::string& folder) {
    std::string prefix = FullPath(folder);
    if (prefix.back() != '/') prefix += '/';
    std::vector<std::string> paths;
    for (auto it = Files().lower_bound(prefix);
         it != Files().end() && it->first.starts_with(prefix); ++it) {
        paths.push_back(it->first);
    }
    return paths;
}
