// form1.cpp: the window's layout, its key routing and what the session asks of it.
#include "app/form1.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include "app/help_look.h"
#include "app/solution_files.h"
#include "game/layout.h"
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
      ListView1_(this),
      Memo1_(this),
      Timer1_(kClockIntervalMs),
      session_(*this, surface_, achter_, Label1_, Memo1_, ListView1_),
      strip_(this, {[this] { session_.Rewind(); },
                    [this](int steps) { session_.ChangeWatchSpeed(steps); },
                    [this] { session_.Hint(); }}),
      board_(new QWidget(this)),
      overlay_(new HintOverlay(this)),
      menu_(new ListMenu(
          ListView1_.Widget(),
          {[this] { session_.OpenHelp(); }, [this](int level) { WatchParSolution(level); },
           [this] { session_.OpenAbout(); }, [this](int line) { return session_.MenuFor(line); },
           [this] { session_.Hint(); }})),
      interrupt_(*this) {
    setWindowTitle(QStringLiteral("wendeloop"));
    setFont(DesignFont(11));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    move(2, 7);
    resize(kClientWidth, kClientHeight);
    surface_.SetBrushSolid(clBtnFace);
    achter_.SetBrushSolid(clWhite);
    SetUpBoard();
    SetUpLabel();
    SetUpList();
    SetUpMemo();
    Timer1_.SetOnTimer([this] { Timer1Timer(); });
    PreviewKeys();
    // The application sees every event before the widget it is for, and a press from the
    // window system even before it reaches a widget and moves the focus.
    QCoreApplication::instance()->installEventFilter(&interrupt_);
}

TForm1::~TForm1() {
    // The children outlive this part of the window, so they must stop calling into it first.
    QCoreApplication::instance()->removeEventFilter(&interrupt_);
    Timer1_.SetEnabled(false);
    ListView1_.SetOnClick(nullptr);
    for (QWidget* child : findChildren<QWidget*>()) child->removeEventFilter(this);
}

void TForm1::SetUpBoard() {
    // The board is drawn on the window itself; this empty widget over it only names it for
    // screen readers, and lets every click and paint through.
    board_->setGeometry(kBoardLeft, kBoardTop, kBoardWidth * kCellSize, kBoardHeight * kCellSize);
    board_->setAttribute(Qt::WA_TransparentForMouseEvents);
    board_->setFocusPolicy(Qt::NoFocus);
    board_->setAccessibleName(QString::fromStdString(Tr(TextId::BoardName)));
    board_->lower();
}

void TForm1::SetUpLabel() {
    QLabel* label = Label1_.Widget();
    label->move(kCounterBox.left, kCounterBox.top);
    label->setFont(DesignFont(kCounterFontHeight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setToolTip(QString::fromStdString(Tr(TextId::MoveCounterTip)));
    label->setAccessibleName(QString::fromStdString(Tr(TextId::CounterName)));
    Label1_.SetCaption("0");
}

void TForm1::SetUpList() {
    ListWidget* list = ListView1_.Widget();
    list->setGeometry(kListBox.left, kListBox.top, kListBox.width, kListBox.height);
    list->setFont(DesignFont(kListFontHeight));
    // A face wider than the design's must not bring a scroll bar over the last lines.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAccessibleName(QString::fromStdString(Tr(TextId::ListName)));
    ListView1_.SetLineHeight(kListLineHeight);
    ListView1_.SetOnClick([this](int line) { session_.ClickLine(line); });
    // The list is first in the tab order and holds the focus when the window first shows.
    list->setFocus(Qt::OtherFocusReason);
}

void TForm1::SetUpMemo() {
    QTextEdit* memo = Memo1_.Widget();
    memo->setGeometry(kHelpBox.left, kHelpBox.top, kHelpBox.width, kHelpBox.height);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The hand-wrapped Dutch text fits the box; a reflowed text that runs longer scrolls.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setTabChangesFocus(true);
    ShowHelpText(Memo1_, Tr(TextId::Help));
    setTabOrder(ListView1_.Widget(), memo);
}

// ---- Input.

// Every key for a control of the window reaches FormKeyDown first; the control then handles it.
void TForm1::PreviewKeys() {
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* target, QEvent* event) {
    if (event->type() == QEvent::KeyPress && target == QApplication::focusWidget()) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!MovesFocus(key)) FormKeyDown(VirtualKeyOf(key));
    }
    return QWidget::eventFilter(target, event);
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

bool TForm1::InWindow(QObject* object) const {
    if (object == static_cast<QObject*>(windowHandle())) return true;
    const auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && widget->window() == this;
}

bool TForm1::OnStripButton(QObject* target, const QEvent& event) const {
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    if (mouse.button() != Qt::LeftButton) return false;
    const QWidget* widget = qobject_cast<const QWidget*>(target);
    // A press from the window system comes to the window first, before the widget under it.
    if (target == static_cast<QObject*>(windowHandle()))
        widget = childAt(mouse.position().toPoint());
    return widget != nullptr && strip_.IsWorkingButton(widget);
}

bool TForm1::InputInterrupt::eventFilter(QObject* target, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The strip's speed buttons are there to be clicked while watching.
            if (form_.session_.Watching() && form_.OnStripButton(target, *event)) break;
            [[fallthrough]];
        case QEvent::KeyPress:
            if (form_.session_.Watching() && form_.InWindow(target) && form_.session_.Interrupt())
                return true;
            break;
        default:
            break;
    }
    return QObject::eventFilter(target, event);
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    menu_->TakeRightButtonFrom(windowHandle());
}

void TForm1::FormActivate() {
    session_.Activate(&pictures_);
    session_.FinishStart();
}

void TForm1::FormKeyDown(int key) {
    if (keyObserver_) keyObserver_(key);
    session_.KeyDown(key);
}

void TForm1::ListBox1Click() { session_.ClickLine(ListView1_.Widget()->SelectedRow()); }

void TForm1::Timer1Timer() { session_.ClockEvent(); }

void TForm1::WatchScript(std::vector<ScriptEvent> script, WatchPace pace) {
    session_.WatchScript(std::move(script), WatchKind::Replay, pace);
}

void TForm1::SetOnWatchEnded(std::function<void()> onEnded) {
    session_.SetOnWatchEnded(std::move(onEnded));
}

// ---- What the session asks.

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

void TForm1::ShowDrawn() {
    // Only the cells that the handler drew on are repainted; the backdrop is never shown by
    // itself, and a handler that drew nothing repaints nothing.
    update(surface_.TakeDirtyRegion());
    achter_.TakeDirty();
}

void TForm1::ShowOutcome(const std::string& words) {
    if (words.empty()) {
        strip_.Hide();
    } else {
        strip_.Show(words);
    }
}

void TForm1::ShowError(const std::string& message) { Report(message); }

void TForm1::RunClock(bool run) { Timer1_.SetEnabled(run); }

void TForm1::RequestIdleSlice() {
    // A zero timeout comes whenever the event loop has nothing else waiting.
    QTimer::singleShot(0, this, [this] { session_.IdleSlice(); });
}

std::string TForm1::SolutionPath(const std::string& fileName) {
    return FindSolution(fileName, SolutionFolders());
}

void TForm1::ShowHelp() {
    if (help_ == nullptr) help_ = new HelpWindow(this);
    help_->show();
    help_->raise();
    help_->activateWindow();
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

void TForm1::ShowStatus(const SessionStatus& status) {
    // The counter's tooltip tells how far the player got.
    Label1_.Widget()->setToolTip(
        QString::fromStdString(Tr(TextId::MoveCounterTip) + "\n" + status.progress));
    // The list and the counter keep the names they were given; the board's follows the game.
    board_->setAccessibleName(QString::fromStdString(status.boardName));
    strip_.ShowStatus(status);
    overlay_->ShowStatus(status);
}
