// outcome_strip.h: the line of words over the board's bottom wall row that tells how a level
// ended.
#pragma once

#include <QLabel>
#include <QRect>
#include <string>

#include "game/layout.h"

// A band over the ring's bottom row, so it hides no playing cell; the board surface under it
// stays as drawn.
class OutcomeStrip {
  public:
    // Where the band lies on the window: the bottom wall row, the board's whole width.
    static constexpr QRect kGeometry{kStripBox.left, kStripBox.top, kStripBox.width,
                                     kStripBox.height};

    // Makes the band, hidden, as a child of `parent`.
    explicit OutcomeStrip(QWidget* parent);
    // Shows the words on the band.
    void Show(const std::string& text);
    // Takes the band away.
    void Hide();
    // Returns the widget, for tests.
    QLabel* Widget() const { return label_; }

  private:
    QLabel* label_;  // owned by its parent widget
};
