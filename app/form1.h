// form1.h: the main window: it draws the session's surfaces and routes the player's input there.
#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/help_window.h"
#include "app/hint_overlay.h"
#include "app/list_menu.h"
#include "app/outcome_strip.h"
#include "game/session.h"
#include "platform/picture_set.h"
#include "platform/qt/image_canvas.h"
#include "platform/qt/qt_controls.h"

class QMessageBox;

// The one window of the game. It shows the window surface that the session's game draws on.
class TForm1 : public QWidget, private SessionView {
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
    // Handles one event of the clock.
    void Timer1Timer();
    // Shows the help text in a window of its own, at any time, without touching the game.
    void ShowHelp();
    // Shows the About box, at any time, without touching the game.
    void ShowAbout();
    // Plays a script in the window as the simulator does, at `pace`, keeping no best score.
    // Before the window's activation it waits for it.
    void WatchScript(std::vector<ScriptEvent> script, WatchPace pace = WatchPace::Paced);
    // Watches a level's par solution from the solutions folder.
    void WatchParSolution(int level) { session_.WatchParSolution(level); }
    // Sets a function told whenever watching a script ends.
    void SetOnWatchEnded(std::function<void()> onEnded);

    // Returns the session that plays the game.
    Session& session() { return session_; }
    // Returns the game, for tests and tools.
    Game& game() { return session_.game(); }
    // Returns the window surface that the game draws on.
    const ImageCanvas& Surface() const { return surface_; }
    // Returns the level list.
    ListBox& ListBox1() { return session_.List(); }
    // Returns the level list's widget.
    QtListView& ListView1() { return ListView1_; }
    // Returns the help text box.
    QtMemo& Memo1() { return Memo1_; }
    // Returns the move counter.
    QtLabel& Label1() { return Label1_; }
    // Returns the clock, for tools that time its events.
    QtTimer& Timer1() { return Timer1_; }
    // Returns the pictures.
    const PictureSet& Pictures() const { return pictures_; }
    // Returns the band of words over the board's bottom row.
    OutcomeStrip& Strip() { return strip_; }
    // Returns the stand-in that gives the board, drawn on the window, its accessible name.
    QWidget* Board() const { return board_; }
    // Returns the layer over the board that shows a hint's arrow.
    HintOverlay& Overlay() { return *overlay_; }
    // Returns the help window, or nothing before ShowHelp first makes it.
    HelpWindow* Help() const { return help_; }
    // Returns the About box, or nothing before ShowAbout first makes it.
    QMessageBox* About() const { return about_; }
    // Returns the level list's menu.
    ListMenu& Menu() { return *menu_; }
    // Sets a function told of every key that reaches FormKeyDown, before the game sees it.
    void SetKeyObserver(std::function<void(int)> observer) { keyObserver_ = std::move(observer); }

  protected:
    // Runs FormActivate when the window first becomes active.
    void changeEvent(QEvent* event) override;
    // Passes keys to FormKeyDown while the window itself has the focus.
    void keyPressEvent(QKeyEvent* event) override;
    // Copies the window surface to the screen, only where asked.
    void paintEvent(QPaintEvent* event) override;
    // Lets the list's menu take the right button from the window as soon as the window exists.
    void showEvent(QShowEvent* event) override;
    // Shows every key for a focused control to FormKeyDown before the control.
    bool eventFilter(QObject* target, QEvent* event) override;

  private:
    // A key or a mouse press anywhere in the window first ends a watch, and is used up by it.
    class InputInterrupt : public QObject {
      public:
        explicit InputInterrupt(TForm1& form) : form_(form) {}

      protected:
        bool eventFilter(QObject* target, QEvent* event) override;

      private:
        TForm1& form_;
    };

    // Places and styles the controls as designed.
    void SetUpBoard();
    void SetUpLabel();
    void SetUpList();
    void SetUpMemo();
    // Watches the keys of every control, so the window sees them first.
    void PreviewKeys();
    // Tells whether an object is the window or one of its widgets.
    bool InWindow(QObject* object) const;
    // Tells whether a mouse press is the left button's on one of the strip's working buttons.
    bool OnStripButton(QObject* target, const QEvent& event) const;

    // What the session asks of the window.
    void ShowOutcome(const std::string& words) override;
    void ShowStatus(const SessionStatus& status) override;
    void ShowDrawn() override;
    void ShowError(const std::string& message) override;
    void RunClock(bool run) override;
    void RequestIdleSlice() override;
    void OpenHelp() override { ShowHelp(); }
    void OpenAbout() override { ShowAbout(); }
    std::string SolutionPath(const std::string& fileName) override;

    PictureSet pictures_;
    ImageCanvas surface_;
    ImageCanvas achter_;
    QtLabel Label1_;
    QtListView ListView1_;
    QtMemo Memo1_;
    QtTimer Timer1_;
    Session session_;
    OutcomeStrip strip_;
    QWidget* board_;                // owned by this window
    HintOverlay* overlay_;          // likewise
    HelpWindow* help_ = nullptr;    // owned by this window, made on first use
    QMessageBox* about_ = nullptr;  // likewise
    ListMenu* menu_;                // owned by the list
    InputInterrupt interrupt_;
    bool activated_ = false;
    std::function<void(int)> keyObserver_;
};
