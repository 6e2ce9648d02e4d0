// first_paint_probe.cpp: the start-up probe, off unless its environment variable is set.
#include "platform/qt/first_paint_probe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

void ReportFirstPaint() {
    static bool enabled = std::getenv("WENDELOOP_FIRST_PAINT") != nullptr;
    if (!enabled) return;
    enabled = false;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf(
        "first-paint %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}
