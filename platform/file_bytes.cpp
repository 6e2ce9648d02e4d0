// file_bytes.cpp: whole files through POSIX calls: bounded reads, atomic saves, locked updates.
#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/file_errors.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often an update that waits for a lock tries again.
constexpr std::chrono::milliseconds kLockRetry{10};
// A file is read in pieces of this size, so its stated size never decides an allocation.
constexpr std::size_t kReadPiece = 64 * 1024;
// Names tried for a save's temporary file before giving up.
constexpr int kTempNameTries = 100;
// Symbolic links followed to the file that a save writes, as the system follows them.
constexpr int kMostLinks = 40;
// The largest file that a save rewrites in place, keeping its old bytes to put back.
constexpr std::size_t kMostInPlaceBytes = 16 * 1024 * 1024;

// An open file descriptor, closed when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes the file now; returns the error number, or 0.
    int Close() {
        const int result = close(fd_) == 0 ? 0 : errno;
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// Reads an open file whole. Only a regular file within the limit is read, and one that grows
// past the limit while it is read is refused, so no file decides how much memory it takes.
std::string ReadOpenFile(int fd, const std::string& path, std::size_t maxBytes) {
    struct stat info {};
    if (fstat(fd, &info) != 0) ThrowOpenError(path, SystemReason(errno));
    if (!S_ISREG(info.st_mode)) ThrowOpenError(path, "Not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        ThrowOpenError(path, SizeReason(maxBytes));
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::vector<char> piece(kReadPiece);
    for (;;) {
        const ssize_t got = read(fd, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ThrowOpenError(path, SystemReason(errno));
        if (got == 0) return bytes;
        if (static_cast<std::size_t>(got) > maxBytes - bytes.size())
            ThrowOpenError(path, SizeReason(maxBytes));
        bytes.append(piece.data(), static_cast<std::size_t>(got));
    }
}

// Opens a path for reading if it names a regular file; returns -1 with errno set otherwise.
// Looking first means a device is never opened, since opening one alone can have effects.
int OpenRegular(const std::string& path, bool* notRegular) {
    struct stat info {};
    *notRegular = false;
    if (stat(path.c_str(), &info) != 0) return -1;
    if (!S_ISREG(info.st_mode)) {
        *notRegular = true;
        return -1;
    }
    // Should a pipe take the file's place in between, the open still returns at once.
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// The file that a save replaces: a symbolic link's target, followed link by link, so that the
// link keeps working and a link whose target is missing gets that target made.
std::string SaveTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path target = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat info {};
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target.string();
        std::error_code error;
        const fs::path next = fs::read_symlink(target, error);
        if (error) return target.string();
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    ThrowCreateError(path, SystemReason(ELOOP));
}

// Creates a new empty file beside `target` under a name that no other save uses; returns its
// descriptor and name, or -1 with errno set.
int CreateBeside(const std::string& target, std::string& name) {
    static std::atomic<unsigned> serial = 0;
    for (int tries = 0; tries < kTempNameTries; ++tries) {
        name = target + "." + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".new";
        // 0666 less the umask, as for any new file; a file that is replaced lends its own mode.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes all bytes; returns the error number, or 0.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

// Writes all bytes from the offset on; returns the error number, or 0.
int WriteAllAt(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        const ssize_t put = pwrite(fd, bytes.data(), bytes.size(), at);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        bytes.remove_prefix(static_cast<std::size_t>(put));
        at += put;
    }
    return 0;
}

// Tells whether a save that cannot make a file beside the old one may write the old one itself:
// the folder takes no new file, but the file may still take new bytes.
bool FolderRefusesNewFiles(int error) {
    return error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT;
}

// Rewrites an existing regular file through itself, for a folder that takes no new file. Not
// atomic, so as safe as it goes: the part past the old end is written first, so that a full
// disk or a size limit stops the save before any old byte changes; a write that fails after that
// puts the old bytes back. Returns the error number, or 0.
int WriteInPlace(const std::string& target, std::string_view bytes) {
    Descriptor fd(open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) return errno;
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) return errno;
    if (!S_ISREG(info.st_mode)) return EISDIR;
    if (static_cast<std::uintmax_t>(info.st_size) > kMostInPlaceBytes) return EFBIG;
    std::string old(static_cast<std::size_t>(info.st_size), '\0');
    for (std::size_t got = 0; got < old.size();) {
        const ssize_t piece =
            pread(fd.get(), old.data() + got, old.size() - got, static_cast<off_t>(got));
        if (piece < 0 && errno == EINTR) continue;
        if (piece < 0) return errno;
        if (piece == 0) {
            old.resize(got);
            break;
        }
        got += static_cast<std::size_t>(piece);
    }
    const off_t oldSize = static_cast<off_t>(old.size());
    const off_t newSize = static_cast<off_t>(bytes.size());
    const auto putBack = [&] {
        if (WriteAllAt(fd.get(), old, 0) == 0 && ftruncate(fd.get(), oldSize) == 0) {
            fsync(fd.get());
        }
    };
    int error = 0;
    if (newSize > oldSize) {
        error = WriteAllAt(fd.get(), bytes.substr(old.size()), oldSize);
        if (error != 0) {
            // Only the old end moved: cutting it back leaves the old file as it was.
            if (ftruncate(fd.get(), oldSize) != 0) putBack();
            return error;
        }
    }
    error = WriteAllAt(fd.get(), bytes.substr(0, std::min(old.size(), bytes.size())), 0);
    if (error == 0 && newSize < oldSize && ftruncate(fd.get(), newSize) != 0) error = errno;
    if (error == 0 && fsync(fd.get()) != 0) error = errno;
    if (error != 0) {
        putBack();
        return error;
    }
    return fd.Close();
}

// Gives the new file the mode, owner and group of the regular file it replaces. Only root may
// give a file away and a group may be out of reach: what cannot be kept stays as made.
void KeepOwnerAndMode(int fd, const std::string& target) {
    struct stat old {};
    struct stat made {};
    if (stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode) || fstat(fd, &made) != 0) return;
    if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, -1, old.st_gid) != 0) {
            // Kept as made.
        }
    }
    // After the owner, whose change clears the set-user-ID and set-group-ID bits.
    if (fchmod(fd, old.st_mode & 07777) != 0) {
        // Kept as made.
    }
}

// Takes an exclusive lock, trying again until the deadline; returns false when another holds
// it all that time. A file system that has no locks saves without one, as it always did.
bool LockUntil(int fd, Clock::time_point deadline) {
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kLockRetry);
    }
}

// Tells whether the path still names the open file, which another save may have replaced.
bool StillAtPath(int fd, const std::string& path) {
    struct stat held {};
    struct stat now {};
    return fstat(fd, &held) == 0 && stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
           held.st_ino == now.st_ino;
}

}  // namespace

std::string FullPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

std::string ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    bool notRegular = false;
    Descriptor fd(OpenRegular(path, &notRegular));
    if (notRegular) ThrowOpenError(path, "Not a regular file");
    if (!fd.valid()) ThrowOpenError(path, SystemReason(errno));
    return ReadOpenFile(fd.get(), path, maxBytes);
}

void ReplaceFileBytes(const std::string& path, std::string_view bytes) {
    const std::string target = SaveTarget(path);
    struct stat info {};
    const bool regular = stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    // A file that its owner made read-only is not replaced behind the owner's back, even where
    // the folder would allow it.
    if (regular && access(target.c_str(), W_OK) != 0) ThrowCreateError(path, SystemReason(errno));
    std::string temp;
    Descriptor fd(CreateBeside(target, temp));
    if (!fd.valid()) {
        const int error = errno;
        if (!regular || !FolderRefusesNewFiles(error)) ThrowCreateError(path, SystemReason(error));
        const int inPlace = WriteInPlace(target, bytes);
        if (inPlace != 0) ThrowCreateError(path, SystemReason(inPlace));
        return;
    }
    // The old file is replaced only by a complete new one: every write, the flush to the disk
    // and the close must succeed first, or the old file stays and the new one goes.
    int error = WriteAll(fd.get(), bytes);
    if (error == 0) KeepOwnerAndMode(fd.get(), target);
    if (error == 0 && fsync(fd.get()) != 0) error = errno;
    const int closed = fd.Close();
    if (error == 0) error = closed;
    if (error == 0 && rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temp.c_str());
        ThrowCreateError(path, SystemReason(error));
    }
}

void UpdateFileBytes(const std::string& path, std::size_t maxBytes, const ByteUpdate& update,
                     std::chrono::milliseconds lockWait) {
    const Clock::time_point deadline = Clock::now() + lockWait;
    for (;;) {
        bool notRegular = false;
        Descriptor fd(OpenRegular(path, &notRegular));
        if (!fd.valid()) {
            // Missing, unreadable or no regular file: there is nothing to lock or to read.
            ReplaceFileBytes(path, update(std::nullopt));
            return;
        }
        if (!LockUntil(fd.get(), deadline))
            ThrowCreateError(path, "File is locked by another program");
        // A lock guards the file that was open. When another update replaced that file while
        // this one waited, the lock guards nothing any more: lock the new file instead.
        if (!StillAtPath(fd.get(), path)) {
            if (Clock::now() >= deadline)
                ThrowCreateError(path, "File is locked by another program");
            continue;
        }
        std::optional<std::string> current;
        try {
            current = ReadOpenFile(fd.get(), path, maxBytes);
        } catch (const EFOpenError&) {
            // Unreadable now: the update decides what to write without it.
        }
        ReplaceFileBytes(path, update(current));
        return;
    }
}

std::optional<std::uintmax_t> FileSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return size;
}

bool PathTaken(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }
