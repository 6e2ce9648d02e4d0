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
#include <vector>

#include "tests/support/temp_dir.h"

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

// How one run of a tool ended: its exit status, or minus the signal that ended it, and what it
// wrote on standard error.
struct ToolRun {
    int status = 0;
    std::string errors;
};

// Runs a tool with arguments for at most 60 s; with `addressBytes` its whole address space stays
// under that many bytes, so that a run that takes memory without bound fails soon.
inline ToolRun RunTool(const char* program, const std::vector<std::string>& args,
                       std::size_t addressBytes = 0) {
    TempDir dir;
    const std::string errors = dir.File("errors");
    const pid_t child = fork();
    if (child == 0) {
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        alarm(60);
        if (addressBytes > 0) {
            const rlimit bound{addressBytes, addressBytes};
            setrlimit(RLIMIT_AS, &bound);
        }
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), ReadBytes(errors)};
}
