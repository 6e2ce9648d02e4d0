// list_menu.h: the level list's menu, opened by the right mouse button and by nothing else.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

#include "game/session.h"

class QAction;
class QListWidget;
class QMenu;
class QWindow;

// Help, watching the par solution of the line under the pointer, named with its level and par,
// About, and a hint for the level in play. The right press
// that opens the menu reaches no widget, so it neither selects a line nor moves the focus.
class ListMenu : public QObject {
  public:
    // What the menu's items do; `watch` gets the level of the line under the pointer.
    struct Commands {
        std::function<void()> help;
        std::function<void(int level)> watch;
        std::function<void()> about;
        // Returns what the menu offers for line `line`: the level whose par solution it can
        // watch, or 0 for none, and the watch item's words.
        std::function<ListMenuEntries(int line)> entriesFor;
        // Looks for a hint for the level in play.
        std::function<void()> hint;
    };

    // Makes the menu, in the language of the run, for `list`; the keyboard opens no menu there.
    ListMenu(QListWidget* list, Commands commands);
    // Takes the right button's presses from the window that holds the list, before Qt hands
    // them to a widget; the window exists only once it is shown.
    void TakeRightButtonFrom(QWindow* window);
    // Opens the menu for the line at a point of the list's viewport, the menu's corner at
    // `globalPos`.
    void OpenAt(QPoint viewportPos, QPoint globalPos);

    // Returns the menu, for tests.
    QMenu* Menu() const { return menu_; }
    // Returns the item that watches the par solution.
    QAction* WatchAction() const { return watch_; }
    // Returns the hint item.
    QAction* HintAction() const { return hint_; }
    // Returns the level that the watch item plays, or 0 when it is disabled.
    int Level() const { return level_; }

  protected:
    // Eats the right button's presses over the list and opens the menu instead.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Returns what the menu offers for the line at a point of the viewport; nothing where no
    // level's line is.
    ListMenuEntries EntriesAt(QPoint viewportPos) const;

    QListWidget* list_;
    QMenu* menu_;  // owned by the list
    QAction* watch_;
    QAction* hint_;
    QWindow* window_ = nullptr;
    Commands commands_;
    int level_ = 0;
};
