// memory_front_end.h: the session over a front end that lives in memory and keeps what it was
// asked to show, with a clock and idle slices that the test delivers by hand.
#pragma once

#include <string>
#include <vector>

#include "game/session.h"
#include "platform/memory/memory_controls.h"
#include "platform/memory/recording_canvas.h"

// A front end with nothing on screen: the surfaces record their calls, the list its view.
class MemoryFrontEnd : public SessionView {
  public:
    MemoryFrontEnd() : session(*this, form, achter, label, memo, listView) {}

    // Delivers clock events while the clock runs, at most `limit`; returns how many.
    int DeliverClock(int limit) {
        int events = 0;
        for (; events < limit && clockRuns; ++events) session.ClockEvent();
        return events;
    }
    // Delivers the idle slices asked for until none is; returns how many.
    int DeliverIdle(int limit = 100000) {
        int slices = 0;
        for (; slices < limit && idleAsked; ++slices) {
            idleAsked = false;
            session.IdleSlice();
        }
        return slices;
    }

    void ShowOutcome(const std::string& words) override { outcomes.push_back(words); }
    void ShowDrawn() override { ++drawn; }
    void ShowError(const std::string& message) override { errors.push_back(message); }
    void RunClock(bool run) override { clockRuns = run; }
    void RequestIdleSlice() override { idleAsked = true; }
    void OpenHelp() override { ++helpOpened; }
    void OpenAbout() override { ++aboutOpened; }
    std::string SolutionPath(const std::string& fileName) override {
        return solutionFolder + "/" + fileName;
    }
    void ShowStatus(const SessionStatus& status) override { statuses.push_back(status); }

    RecordingCanvas form;
    RecordingCanvas achter;
    MemoryLabel label;
    MemoryMemo memo;
    MemoryListView listView;
    // Every text the strip was asked to show, in order; "" hid it.
    std::vector<std::string> outcomes;
    std::vector<std::string> errors;
    // Every status shown, in order.
    std::vector<SessionStatus> statuses;
    std::string solutionFolder = WENDELOOP_SOURCE_DIR "/solutions";
    bool clockRuns = false;
    bool idleAsked = false;
    int drawn = 0;
    int helpOpened = 0;
    int aboutOpened = 0;
    Session session;
};
