// child_process.h: test bodies run in child processes: under a time and a memory bound, or
// holding a file's lock.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <exception>
#include <fstream>
#include <functional>
#include <string>

// AddressSanitizer reserves terabytes of address space up front, so a limit on it cannot work.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressLimitWorks = false;
#else
inline constexpr bool kAddressLimitWorks = true;
#endif
#else
inline constexpr bool kAddressLimitWorks = true;
#endif

// The address space a bounded child may take on top of what it has: far less than any of the
// huge files in the tests, far more than any honest read.
inline constexpr std::size_t kChildExtraBytes = 256u << 20;

// Limits this process's address space to what it uses now plus `extraBytes`.
inline void LimitAddressSpace(std::size_t extraBytes) {
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + extraBytes;
    const rlimit bound{limit, limit};
    setrlimit(RLIMIT_AS, &bound);
}

// How a bounded child ended: whether it finished, and the text its body returned or why not.
struct ChildOutcome {
    bool finished = false;
    std::string text;
};

// Runs `body` in a forked child that a signal ends after `seconds` and, where the limit works,
// with its address space bounded; an exception that leaves the body becomes its text.
inline ChildOutcome RunBounded(const std::function<std::string()>& body, unsigned seconds = 20) {
    int channel[2];
    if (pipe(channel) != 0) return {false, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        alarm(seconds);
        if (kAddressLimitWorks) LimitAddressSpace(kChildExtraBytes);
        std::string text;
        try {
            text = body();
        } catch (const std::exception& e) {
            text = std::string("exception: ") + e.what();
        }
        for (size_t at = 0; at < text.size();) {
            const ssize_t put = write(channel[1], text.data() + at, text.size() - at);
            if (put <= 0) _exit(1);
            at += static_cast<size_t>(put);
        }
        _exit(0);
    }
    close(channel[1]);
    ChildOutcome outcome;
    char piece[4096];
    for (ssize_t got; (got = read(channel[0], piece, sizeof piece)) > 0;)
        outcome.text.append(piece, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        outcome.text = WTERMSIG(status) == SIGALRM
                           ? "no end within " + std::to_string(seconds) + " s"
                           : "killed by signal " + std::to_string(WTERMSIG(status));
    }
    outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

// Runs `holder` in a child that holds an exclusive lock on the file from its start; returns the
// child's id once the lock is taken. The child ends when `holder` returns, releasing the lock.
inline pid_t HoldLock(const std::string& path, const std::function<void()>& holder) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(channel[1], "L", 1) != 1) _exit(1);
        holder();
        _exit(0);
    }
    close(channel[1]);
    char said = 0;
    const bool locked = read(channel[0], &said, 1) == 1;
    close(channel[0]);
    return locked ? child : -1;
}
