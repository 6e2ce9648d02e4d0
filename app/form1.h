// form1.h: the main window with its backdrop, controls and the four handlers.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/help_window.h"
#include "app/list_menu.h"
#include "app/outcome_strip.h"
#include "app/script_watch.h"
#include "app/way_left_watch.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/watch.h"
#include "platform/picture_set.h"
#include "platform/qt/image_canvas.h"
#include "platform/qt/qt_controls.h"

class QMessageBox;

// The one window of the game. It owns the game and shows the window surface that it draws on.
class TForm1 : public QWidget, private ScriptActions {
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
    // Shows the About box, at any time, without touching the game.
    void ShowAbout();
    // Plays a script in the window on the game's clock, keeping no best score; `name` is shown
    // while it plays. Before the window's activation it waits for it.
    void WatchScript(std::vector<ScriptEvent> script, std::string name);
    // Watches a level's par solution from the solutions folder; reports a file that cannot be
    // read.
    void WatchParSolution(int level);
    // Sets a function told whenever watching a script ends.
    void SetOnWatchEnded(std::function<void()> onEnded) { onWatchEnded_ = std::move(onEnded); }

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
    // Returns the About box, or nothing before ShowAbout first makes it.
    QMessageBox* About() const { return about_; }
    // Returns the level list's menu.
    ListMenu& Menu() { return *menu_; }
    // Returns the player of watched scripts.
    ScriptWatch& Watch() { return watch_; }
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
    // Gives each level's line its tooltip of par and best, for the best scores as they are.
    void ShowTips();
    // A watched script's click on a list line and its key press, through the handlers.
    void Select(std::int64_t line) override;
    void Press(int key) override;
    // Ends the watched level where it stands and says so unless it ended by itself.
    void WatchEnded();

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
    HelpWindow* help_ = nullptr;    // owned by this window, made on first use
    QMessageBox* about_ = nullptr;  // likewise
    ListMenu* menu_;                // owned by the list
    ScriptWatch watch_;
    std::string watchName_;
    // A script to watch once the activation has filled the list.
    std::optional<std::pair<std::vector<ScriptEvent>, std::string>> pendingWatch_;
    std::function<void()> onWatchEnded_;
    // The best scores and the number of lines that the tooltips were made for.
    std::array<std::int32_t, kLevelCount + 1> tipsFor_{};
    int tipLines_ = 0;
    bool activated_ = false;
    std::function<void(int)> keyObserver_;
};
