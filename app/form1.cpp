// form1.cpp: the window's layout, its key routing and its handlers.
#include "app/form1.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "app/help_look.h"
#include "app/solution_files.h"
#include "game/level_tip.h"
#include "game/outcome_text.h"
#include "game/par_scores.h"
#include "game/rules.h"
#include "game/script.h"
#include "game/texts.h"
#include "platform/qt/application.h"
#include "platform/qt/first_paint_probe.h"
#include "platform/qt/keys.h"

namespace {

// Tab without Ctrl or Alt moves the focus and is never a key of the game.
bool MovesFocus(const QKeyEvent& event) {
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    return tab && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      surface_(kClientWidth, kClientHeight, clBtnFace, &pictures_),
      achter_(kClientWidth, kClientHeight, clWhite, &pictures_),
      Label1_(this),
      ListBox1_(this),
      Memo1_(this),
      Timer1_(kClockIntervalMs),
      game_(Ui{surface_, achter_, Label1_, ListBox1_, Memo1_, Timer1_}),
      strip_(this),
      wayLeft_([this] { strip_.Show(Tr(TextId::NoWayLeft)); }),
      menu_(new ListMenu(ListBox1_.Widget(),
                         {[this] { ShowHelp(); }, [this](int level) { WatchParSolution(level); },
                          [this] { ShowAbout(); }})),
      watch_(
          this, *this, [this] { return Timer1_.Enabled(); }, [this] { WatchEnded(); }) {
    setWindowTitle(QStringLiteral("wendeloop"));
    setFont(DesignFont(11));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    move(2, 7);
    resize(kClientWidth, kClientHeight);
    surface_.SetBrushSolid(clBtnFace);
    achter_.SetBrushSolid(clWhite);
    SetUpLabel();
    SetUpList();
    SetUpMemo();
    Timer1_.SetOnTimer([this] { Timer1Timer(); });
    PreviewKeys();
}

TForm1::~TForm1() {
    // The children outlive this part of the window, so they must stop calling into it first.
    Timer1_.SetEnabled(false);
    ListBox1_.SetOnClick(nullptr);
    for (QWidget* child : findChildren<QWidget*>()) child->removeEventFilter(this);
}

void TForm1::SetUpLabel() {
    QLabel* label = Label1_.Widget();
    label->move(912, 608);
    label->setFont(DesignFont(24));
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setToolTip(QString::fromStdString(Tr(TextId::MoveCounterTip)));
    Label1_.SetCaption("0");
}

void TForm1::SetUpList() {
    ListWidget* list = ListBox1_.Widget();
    list->setGeometry(912, 40, 81, 513);
    list->setFont(DesignFont(19));
    // A face wider than the design's must not bring a scroll bar over the last lines.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1_.SetLineHeight(24);
    ListBox1_.SetOnClick([this] { ListBox1Click(); });
    // The list is first in the tab order and holds the focus when the window first shows.
    list->setFocus(Qt::OtherFocusReason);
}

void TForm1::SetUpMemo() {
    QTextEdit* memo = Memo1_.Widget();
    memo->setGeometry(56, 64, 793, 561);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    ShowHelpText(Memo1_, Tr(TextId::Help));
    setTabOrder(ListBox1_.Widget(), memo);
}

// Every key for a control of the window reaches FormKeyDown first; the control then handles it.
void TForm1::PreviewKeys() {
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!MovesFocus(key)) FormKeyDown(VirtualKeyOf(key));
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // A key that a control left unhandled comes on to the window; it has been seen already.
    QWidget* focus = QApplication::focusWidget();
    if ((focus == nullptr || focus == this) && !MovesFocus(*event)) {
        FormKeyDown(VirtualKeyOf(*event));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        FormActivate();
        if (pendingWatch_) {
            auto [script, name] = std::move(*pendingWatch_);
            pendingWatch_.reset();
            WatchScript(std::move(script), std::move(name));
        }
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    menu_->WatchWindow(windowHandle());
}

void TForm1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // On a scaled screen each surface pixel must stay a sharp block: no smoothing, and the whole
    // surface is mapped in one piece, so a repainted part picks the same pixels as a full paint.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect board(0, 0, kClientWidth, kClientHeight);
    painter.setClipRegion(event->region());
    painter.drawImage(board, surface_.Image());
    // The frame can be dragged larger; with an opaque paint event Qt leaves whatever was there
    // beyond the board, so that part is painted in the window's own colour.
    const QRegion beyond = event->region() - board;
    if (!beyond.isEmpty()) {
        painter.setClipRegion(beyond);
        painter.fillRect(rect(), ToQColor(clBtnFace));
    }
    ReportFirstPaint();
}

void TForm1::RunHandler(const std::function<void()>& body) {
    Guard(body);
    TellOutcome();
    if (game_.state.BestScores != tipsFor_ || ListBox1_.Count() != tipLines_) ShowTips();
    // Only the cells that the handler drew on are repainted; the backdrop is never shown by
    // itself, and a handler that drew nothing repaints nothing.
    update(surface_.TakeDirtyRegion());
    achter_.TakeDirty();
}

void TForm1::FormActivate() {
    RunHandler([this] { ::FormActivate(game_, &pictures_); });
}

void TForm1::FormKeyDown(int key) {
    if (keyObserver_) keyObserver_(key);
    RunHandler([this, key] { ::FormKeyDown(game_, key); });
}

void TForm1::ListBox1Click() {
    RunHandler([this] {
        ::ListBox1Click(game_);
        // A level that has started has nothing to tell yet.
        if (game_.state.GameActive) strip_.Hide();
    });
}

void TForm1::Timer1Timer() {
    if (watch_.HoldsClock()) return;
    RunHandler([this] { ::Timer1Timer(game_); });
    // A watched script counts the clock's events; its presses come between two of them.
    watch_.ClockEvent();
}

void TForm1::TellOutcome() {
    const std::string words = OutcomeText(game_, CurrentLanguage());
    if (!words.empty()) strip_.Show(words);
    // Any key or tick may have changed what is still possible: the search starts afresh.
    wayLeft_.Restart(game_.state);
}

void TForm1::ShowHelp() {
    if (help_ == nullptr) help_ = new HelpWindow(this);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void TForm1::ShowTips() {
    tipsFor_ = game_.state.BestScores;
    tipLines_ = ListBox1_.Count();
    // Lines past the twentieth name no level and have no par.
    for (int line = 0; line < std::min(tipLines_, kLevelCount); ++line) {
        ListBox1_.SetTip(line, LevelTip(line + 1, tipsFor_[line + 1], CurrentLanguage()));
    }
}

void TForm1::ShowAbout() {
    if (about_ == nullptr) {
        about_ = new QMessageBox(QMessageBox::Information,
                                 QString::fromStdString(Tr(TextId::AboutTitle)), QString(),
                                 QMessageBox::Ok, this);
        about_->setWindowModality(Qt::NonModal);
        about_->setTextFormat(Qt::PlainText);
        about_->setText(QString::fromStdString(Format(Tr(TextId::AboutText), {WENDELOOP_VERSION})));
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

// ---- Watching a script.

void TForm1::WatchScript(std::vector<ScriptEvent> script, std::string name) {
    if (!activated_) {
        pendingWatch_.emplace(std::move(script), std::move(name));
        return;
    }
    watch_.Stop();
    watchName_ = std::move(name);
    game_.KeepsBestScores = false;
    watch_.Start(std::move(script));
}

void TForm1::WatchParSolution(int level) {
    const std::string name(ParOf(level).solution);
    Guard([&] { WatchScript(ReadScriptFile(FindSolution(name, SolutionFolders())), name); });
}

void TForm1::Select(std::int64_t line) {
    CheckWatchedClick(ListBox1_, line);
    ListBox1_.Widget()->setCurrentRow(static_cast<int>(line - 1));
    ListBox1Click();
    if (game_.state.GameActive) strip_.Show(Format(Tr(TextId::Watching), {watchName_}));
}

void TForm1::Press(int key) { FormKeyDown(key); }

void TForm1::WatchEnded() {
    RunHandler([this] { StopWatching(game_); });
    // A level that ended by itself has said how; one cut short says that watching stopped.
    if (OutcomeText(game_, CurrentLanguage()).empty()) strip_.Show(Tr(TextId::WatchStopped));
    if (onWatchEnded_) onWatchEnded_();
}
