// hint_overlay.h: the hint's arrow, on a layer of its own over the board: the board's surface
// under it stays exactly as the game drew it.
#pragma once

#include <QWidget>

#include "game/session.h"

// A transparent layer the size of the board that draws nothing but a short arrow from the
// orange figure's cell toward the hinted press, while the status holds one. Clicks go through.
class HintOverlay : public QWidget {
  public:
    explicit HintOverlay(QWidget* parent);
    // Follows the session's status: shows its hint's arrow, or nothing.
    void ShowStatus(const SessionStatus& status);
    // Returns the hinted key that the arrow shows, or 0.
    int Key() const { return key_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int key_ = 0;
    int x_ = 0;
    int y_ = 0;
};
