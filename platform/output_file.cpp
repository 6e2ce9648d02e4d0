// output_file.cpp: output files opened without waiting, and only when they are regular files.
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_errors.h"

namespace {

[[noreturn]] void ThrowSystemError(const std::string& path, int error) {
    ThrowCreateError(path, SystemReason(error));
}

constexpr const char* kNotRegular = "Not a regular file";

}  // namespace

void CheckOutputPath(const std::string& path) {
    struct stat info {};
    // Looking first means a device is never opened, since opening one alone can have effects.
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        ThrowCreateError(path, kNotRegular);
}

int OpenOutputFile(const std::string& path) {
    CheckOutputPath(path);
    // Should a pipe take the file's place in between, the open fails or returns at once, and
    // the check after it refuses what was opened. The file is emptied only once it is known to
    // be a regular one.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) ThrowSystemError(path, errno);
    struct stat info {};
    int error = fstat(fd, &info) != 0 ? errno : 0;
    if (error == 0 && !S_ISREG(info.st_mode)) {
        close(fd);
        ThrowCreateError(path, kNotRegular);
    }
    if (error == 0 && ftruncate(fd, 0) != 0) error = errno;
    if (error == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
    if (error != 0) {
        close(fd);
        ThrowSystemError(path, error);
    }
    return fd;
}

void WriteOutputFile(const std::string& path, std::string_view bytes) {
    const int fd = OpenOutputFile(path);
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            const int error = put < 0 ? errno : EIO;
            close(fd);
            ThrowSystemError(path, error);
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    if (close(fd) != 0) ThrowSystemError(path, errno);
}
