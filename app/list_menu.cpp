// list_menu.cpp: the list menu's items and the right button's way to it.
#include "app/list_menu.h"

#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include "game/texts.h"

namespace {

QString Text(TextId id) { return QString::fromStdString(Tr(id)); }

bool IsRightButton(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return static_cast<const QMouseEvent&>(event).button() == Qt::RightButton;
        default:
            return false;
    }
}

}  // namespace

ListMenu::ListMenu(QListWidget* list, Commands commands)
    : QObject(list), list_(list), menu_(new QMenu(list)), commands_(std::move(commands)) {
    menu_->addAction(Text(TextId::MenuHelp), [this] { commands_.help(); });
    watch_ = menu_->addAction(Text(TextId::MenuWatchPar), [this] { commands_.watch(level_); });
    menu_->addAction(Text(TextId::MenuAbout), [this] { commands_.about(); });
    hint_ = menu_->addAction(Text(TextId::ButtonHint), [this] {
        if (commands_.hint) commands_.hint();
    });
    // Keys keep their meaning in the game, so neither the Menu key nor Shift+F10 opens a menu
    // here, and the list's clicks stay with the list.
    list_->setContextMenuPolicy(Qt::PreventContextMenu);
    list_->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    list_->viewport()->installEventFilter(this);
}

void ListMenu::TakeRightButtonFrom(QWindow* window) {
    if (window == nullptr || window == window_) return;
    if (window_ != nullptr) window_->removeEventFilter(this);
    window_ = window;
    window_->installEventFilter(this);
}

ListMenuEntries ListMenu::EntriesAt(QPoint viewportPos) const {
    const int row = list_->indexAt(viewportPos).row();
    // The hint is the level in play's, under any line or none.
    if (row >= 0) return commands_.entriesFor(row);
    ListMenuEntries entries;
    entries.hint = commands_.entriesFor(-1).hint;
    return entries;
}

void ListMenu::OpenAt(QPoint viewportPos, QPoint globalPos) {
    const ListMenuEntries entries = EntriesAt(viewportPos);
    level_ = entries.watchLevel;
    // Where no level's line is, the item keeps its general words, disabled.
    QString label = entries.watchLabel.empty() ? Text(TextId::MenuWatchPar)
                                               : QString::fromStdString(entries.watchLabel);
    // The words name no shortcut key: an ampersand is shown as it is.
    watch_->setText(label.replace(QLatin1Char('&'), QStringLiteral("&&")));
    watch_->setEnabled(level_ > 0);
    hint_->setEnabled(entries.hint);
    menu_->popup(globalPos);
}

bool ListMenu::eventFilter(QObject* watched, QEvent* event) {
    if (!IsRightButton(*event)) return QObject::eventFilter(watched, event);
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    QWidget* viewport = list_->viewport();
    QPoint at = mouse.position().toPoint();
    if (watched == window_) {
        // The window's coordinates are its top-level widget's; only a press that would reach
        // the viewport is taken, so every other control keeps its own right button.
        QWidget* top = list_->window();
        if (top->childAt(at) != viewport) return false;
        at = viewport->mapFrom(top, at);
    } else if (watched != viewport) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) OpenAt(at, viewport->mapToGlobal(at));
    return true;
}
