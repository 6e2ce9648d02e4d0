// outcome_strip.h: the line of words over the board's bottom wall row: how a level ended, or
// while playing where the player is, with the mouse's controls of rewind and watching.
#pragma once

#include <QLabel>
#include <QRect>
#include <functional>
#include <string>

#include "game/layout.h"
#include "game/session.h"

class QPushButton;

// The band's words, centred in what the controls at its right end leave free and cut short
// with an ellipsis where they would reach them; text() keeps the whole words.
class StripLabel : public QLabel {
  public:
    using QLabel::QLabel;
    // Keeps `pixels` at the right end free of words.
    void SetRightMargin(int pixels);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int rightMargin_ = 0;
};

// A band over the ring's bottom row, so it hides no playing cell; the board surface under it
// stays as drawn. Its buttons are for the mouse alone: none takes the focus or a key.
class OutcomeStrip {
  public:
    // Where the band lies on the window: the bottom wall row, the board's whole width.
    static constexpr QRect kGeometry{kStripBox.left, kStripBox.top, kStripBox.width,
                                     kStripBox.height};

    // What the buttons do.
    struct Commands {
        std::function<void()> rewind;
        std::function<void(int steps)> changeWatchSpeed;
        std::function<void()> hint;
    };

    // Makes the band, hidden, as a child of `parent`, its buttons in the language of the run.
    OutcomeStrip(QWidget* parent, Commands commands);
    // Shows the words on the band; empty words take it away unless a control is offered.
    void Show(const std::string& text);
    // Takes the words away.
    void Hide() { Show(""); }
    // Follows the session's status: which buttons show and are enabled, the watch's speed.
    void ShowStatus(const SessionStatus& status);
    // Tells whether `widget` is one of the band's buttons that a click works, so that a click
    // on it is no click that stops a watch.
    bool IsWorkingButton(const QWidget* widget) const;

    // Returns the words' label, over the whole band, for tests.
    QLabel* Widget() const { return label_; }
    // Returns the panel of controls at the band's right end, and its parts, for tests.
    QWidget* Controls() const { return controls_; }
    QPushButton* RewindButton() const { return rewind_; }
    QPushButton* HintButton() const { return hint_; }
    QPushButton* SlowerButton() const { return slower_; }
    QPushButton* FasterButton() const { return faster_; }
    // Returns the speed's words over the hint that any key or click stops a watch.
    QLabel* WatchWords() const { return watchWords_; }

  private:
    // Shows the band while it has words or a control to offer, and lays out its right end.
    void Update();

    Commands commands_;
    StripLabel* label_;  // all owned by the parent widget
    QWidget* controls_;
    QLabel* watchWords_;
    QPushButton* slower_;
    QPushButton* faster_;
    QPushButton* rewind_;
    QPushButton* hint_;
    std::string words_;
    SessionStatus status_;
};
