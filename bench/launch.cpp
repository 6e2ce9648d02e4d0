// launch.cpp: starts a program and measures its first paint, its peak memory or its idle CPU.
//
//   wendeloop-launch startup RUNS PROGRAM [ARGS...]
//   wendeloop-launch idle SECONDS WORD PROGRAM [ARGS...]
//
// The program is started with WENDELOOP_FIRST_PAINT=1 and must then print "first-paint NS"
// (its steady clock at its first paint) on standard output. `idle` waits for a line that
// starts with WORD, lets the program settle, and counts the processor time of all its threads.
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kSettle = std::chrono::milliseconds(1000);
constexpr auto kAfterPaint = std::chrono::milliseconds(300);

struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;
};

Child Spawn(char** argv) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) std::exit(2);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("WENDELOOP_FIRST_PAINT", "1", 1);
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    close(pipeFds[1]);
    return Child{pid, fdopen(pipeFds[0], "r")};
}

// Reads the child's lines until one starts with `word`; returns it, or "" at the end.
std::string WaitForLine(const Child& child, const std::string& word) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, child.out) != nullptr) {
        const std::string line(buffer);
        if (line.rfind(word, 0) == 0) return line;
    }
    return "";
}

// Stops the child and returns its peak resident memory in kilobytes.
long Stop(Child& child) {
    kill(child.pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child.pid, &status, 0, &usage);
    std::fclose(child.out);
    return usage.ru_maxrss;
}

// The processor time of every thread of a process so far, in nanoseconds.
long long CpuNanoseconds(pid_t pid) {
    long long total = 0;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(dir.c_str());
    if (tasks == nullptr) return -1;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(dir + "/" + entry->d_name + "/schedstat");
        long long onCpu = 0;
        if (stat >> onCpu) total += onCpu;
    }
    closedir(tasks);
    return total;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

int Startup(int runs, char** argv) {
    std::vector<double> paintMs;
    std::vector<double> rssMb;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        Child child = Spawn(argv);
        const std::string line = WaitForLine(child, "first-paint");
        if (line.empty()) {
            std::fprintf(stderr, "%s printed no first-paint line\n", argv[0]);
            Stop(child);
            return 1;
        }
        const long long paintNs = std::stoll(line.substr(line.find(' ') + 1));
        const long long startNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
        paintMs.push_back(static_cast<double>(paintNs - startNs) / 1e6);
        std::this_thread::sleep_for(kAfterPaint);
        rssMb.push_back(static_cast<double>(Stop(child)) / 1024.0);
    }
    std::printf("first_paint_ms %.1f min %.1f\npeak_rss_mb %.1f\n", Median(paintMs),
                *std::min_element(paintMs.begin(), paintMs.end()), Median(rssMb));
    return 0;
}

int Idle(double seconds, const std::string& word, char** argv) {
    Child child = Spawn(argv);
    if (WaitForLine(child, word).empty()) {
        std::fprintf(stderr, "%s printed no line starting with %s\n", argv[0], word.c_str());
        Stop(child);
        return 1;
    }
    std::this_thread::sleep_for(kSettle);
    const long long before = CpuNanoseconds(child.pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const long long after = CpuNanoseconds(child.pid);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const long rss = Stop(child);
    const double cpuMs = static_cast<double>(after - before) / 1e6;
    std::printf("idle_cpu_ms %.3f over %.1f s = %.4f %% of a core\npeak_rss_mb %.1f\n", cpuMs, wall,
                cpuMs / (wall * 1000.0) * 100.0, static_cast<double>(rss) / 1024.0);
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: wendeloop-launch startup RUNS PROGRAM [ARGS...]\n"
                 "       wendeloop-launch idle SECONDS WORD PROGRAM [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "startup") {
        return Startup(std::max(1, std::atoi(argv[2])), argv + 3);
    }
    if (argc >= 5 && std::string(argv[1]) == "idle") {
        return Idle(std::atof(argv[2]), argv[3], argv + 4);
    }
    return Usage();
}
