// script_watch.cpp: the watch's pace and what stops it.
#include "app/script_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <exception>

#include "game/state.h"
#include "platform/qt/application.h"

ScriptWatch::ScriptWatch(QWidget* window, ScriptActions& actions, std::function<bool()> clockRuns,
                         std::function<void()> onEnd)
    : window_(window),
      actions_(actions),
      clockRuns_(std::move(clockRuns)),
      onEnd_(std::move(onEnd)) {
    pace_.setTimerType(Qt::PreciseTimer);
    // The stand-in keeps the game clock's period.
    pace_.setInterval(kClockIntervalMs);
    connect(&pace_, &QTimer::timeout, this, [this] { ClockEvent(); });
    // A zero timer waits for the window system's queued events, the player's keys among them.
    slice_.setSingleShot(true);
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, [this] {
        if (Running()) Continue();
    });
}

ScriptWatch::~ScriptWatch() { QCoreApplication::instance()->removeEventFilter(this); }

void ScriptWatch::Start(std::vector<ScriptEvent> script) {
    if (Running()) Stop();
    timeline_.emplace(std::move(script));
    // The application sees every event before the widget it is for, and a press from the
    // window system even before it reaches a widget and moves the focus.
    QCoreApplication::instance()->installEventFilter(this);
    Continue();
}

void ScriptWatch::ClockEvent() {
    if (!Running() || !timeline_->WaitsForClock()) return;
    timeline_->CountClockEvent();
    Continue();
}

void ScriptWatch::Continue() {
    try {
        timeline_->RunDue(actions_);
    } catch (const std::exception& error) {
        // A click on a line that the list does not have: the watch cannot go on.
        Stop();
        ReportException(error);
        return;
    }
    if (timeline_->Done()) {
        Stop();
        return;
    }
    if (timeline_->HasDue()) {
        slice_.start();
        return;
    }
    if (clockRuns_()) {
        pace_.stop();
    } else if (!pace_.isActive()) {
        pace_.start();
    }
}

void ScriptWatch::Stop() {
    if (!Running()) return;
    pace_.stop();
    slice_.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    timeline_.reset();
    if (onEnd_) onEnd_();
}

bool ScriptWatch::InWindow(QObject* object) const {
    if (object == window_->windowHandle()) return true;
    const auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && widget->window() == window_;
}

bool ScriptWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!InWindow(watched)) break;
            Stop();
            return true;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
