// form1.h: the main window with its backdrop, controls and the four handlers.
#pragma once

#include <QWidget>
#include <functional>

#include "app/help_window.h"
#include "app/outcome_strip.h"
#include "app/way_left_watch.h"
#include "game/game.h"
#include "game/geometry.h"
#include "platform/qt/image_canvas.h"
#include "platform/picture_set.h"
#include "platform/qt/qt_controls.h"

// The one window of the game. It owns the game and shows the window surface that it draws on.
class TForm1 : public QWidget {
  public:
    // The size of the client area, which shows the whole backdrop.
    static constexpr int kClientWidth = kSurfaceWidth;
    static constexpr int kClientHeight = kSurfaceHeight;

    // Builds the window and its controls as designed; nothing is loaded until activation.
    explicit TForm1(QWidget* parent = nullptr);
    // Stops the clock and the key preview before the controls go.
    ~TForm1() override;

    // Loads the pictures and the score file; runs once, at the window's first activation.
    void FormActivate();
    // Handles one key-down with its virtual-key code.
    void FormKeyDown(int key);
    // Starts the level of the list's selected line.
    void ListBox1Click();
    // Handles one tick of the game clock.
    void Timer1Timer();
    // Shows the help text in a window of its own, at any time, without touching the game.
    void ShowHelp();

    // Returns the game, for tests and tools.
    Game& game() { return game_; }
    // Returns the window surface that the game draws on.
    const ImageCanvas& Surface() const { return surface_; }
    // Returns the level list.
    QtListBox& ListBox1() { return ListBox1_; }
    // Returns the help text box.
    QtMemo& Memo1() { return Memo1_; }
    // Returns the move counter.
    QtLabel& Label1() { return Label1_; }
    // Returns the game clock, for tools that time its events.
    QtTimer& Timer1() { return Timer1_; }
    // Returns the pictures.
    const PictureSet& Pictures() const { return pictures_; }
    // Returns the band of words over the board's bottom row.
    OutcomeStrip& Strip() { return strip_; }
    // Returns the search for a way left, run while the window is idle.
    WayLeftWatch& WayLeft() { return wayLeft_; }
    // Returns the help window, or nothing before ShowHelp first makes it.
    HelpWindow* Help() const { return help_; }
    // Sets a function told of every key that reaches FormKeyDown, before the game sees it.
    void SetKeyObserver(std::function<void(int)> observer) { keyObserver_ = std::move(observer); }

  protected:
    // Runs FormActivate when the window first becomes active.
    void changeEvent(QEvent* event) override;
    // Passes keys to FormKeyDown while the window itself has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    // Copies the window surface to the screen, only where asked.
    void paintEvent(QPaintEvent* event) override;
    // Shows every key for a focused control to FormKeyDown before the control.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Places and styles the controls as designed.
    void SetUpLabel();
    void SetUpList();
    void SetUpMemo();
    // Watches the keys of every control, so the window sees them first.
    void PreviewKeys();
    // Runs a handler body, reports an error that leaves it, and repaints what it drew.
    void RunHandler(const std::function<void()>& body);
    // Puts into words how the level ended, and restarts the search for a way left.
    void TellOutcome();

    PictureSet pictures_;
    ImageCanvas surface_;
    ImageCanvas achter_;
    QtLabel Label1_;
    QtListBox ListBox1_;
    QtMemo Memo1_;
    QtTimer Timer1_;
    Game game_;
    OutcomeStrip strip_;
    WayLeftWatch wayLeft_;
    HelpWindow* help_ = nullptr;  // owned by this window, made on first use
    bool activated_ = false;
    std::function<void(int)> keyObserver_;
};
