// idle_window.cpp: the game's window driven into a quiet state, for the idle measurements.
//
//   wendeloop-idle none|running|stopped|clock
//
// none: no level started. running: level 1 started, its clock running and no key pressed.
// stopped: level 1 started and its first life ended at once by a blocked key, so that the
// one-step replay stops the clock. Prints "ready" once the state is reached; from then on the
// program does nothing of its own. clock: like running, then times 250 clock events, prints
// their mean interval and deviations, and quits. Run it where the pictures and the score
// file lie.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/form1.h"
#include "platform/key_codes.h"

namespace {

constexpr int kPollMs = 20;
constexpr int kTimedEvents = 250;
constexpr double kIntervalMs = 40.0;

using Clock = std::chrono::steady_clock;

// Prints the mean of the intervals between the events and how far single ones stray from 40 ms.
void PrintClock(const std::vector<Clock::time_point>& times) {
    std::vector<double> deviations;
    for (size_t i = 1; i < times.size(); ++i) {
        const double ms =
            std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count();
        deviations.push_back(std::abs(ms - kIntervalMs));
    }
    const double total =
        std::chrono::duration<double, std::milli>(times.back() - times.front()).count();
    std::sort(deviations.begin(), deviations.end());
    const size_t p99 = std::min(deviations.size() - 1, deviations.size() * 99 / 100);
    std::printf("clock_mean_ms %.3f p99_dev_ms %.3f max_dev_ms %.3f events %zu\n",
                total / static_cast<double>(times.size() - 1), deviations[p99], deviations.back(),
                times.size() - 1);
    std::fflush(stdout);
}

// Puts a stopwatch between the clock and the window's handler; quits after enough events.
void TimeClock(TForm1& form) {
    static std::vector<Clock::time_point> times;
    times.reserve(kTimedEvents + 1);
    form.Timer1().SetOnTimer([&form] {
        times.push_back(Clock::now());
        form.Timer1Timer();
        if (times.size() == kTimedEvents + 1) {
            PrintClock(times);
            QApplication::quit();
        }
    });
}

// Moves the window one stage on towards the wanted state; returns true when it is there.
bool Advance(TForm1& form, const char* mode) {
    const GameState& s = form.game().state;
    if (form.ListBox1().Count() == 0) {
        // Without a window manager nobody gives the window the focus that activates it.
        if (!form.isActiveWindow()) form.activateWindow();
        return false;
    }
    if (std::strcmp(mode, "none") == 0) return true;
    if (s.Level == 0) {
        form.ListView1().Widget()->setCurrentRow(0);
        form.ListBox1Click();
        return false;
    }
    if (std::strcmp(mode, "running") == 0 || std::strcmp(mode, "clock") == 0) {
        return s.TickCount >= kFirstKeyTick;
    }
    // Up from the start cell runs into the ring and ends the first life.
    if (s.Phase == FirstLife && s.TickCount >= kFirstKeyTick) form.FormKeyDown(kKeyUp);
    return s.Phase == SecondLife && !form.game().ui.timer1.Enabled();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "none";
    TForm1 form;
    form.show();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!Advance(form, mode)) return;
        poll.stop();
        if (std::strcmp(mode, "clock") == 0) TimeClock(form);
        std::printf("ready\n");
        std::fflush(stdout);
    });
    poll.start(kPollMs);
    return app.exec();
}
