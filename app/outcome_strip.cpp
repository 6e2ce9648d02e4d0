// outcome_strip.cpp: the band's look and place, and its buttons.
#include "app/outcome_strip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "app/help_look.h"
#include "game/texts.h"

namespace {

// The help text's light yellow, under a black rule, reads well over any wall picture.
const char* const kStripStyle =
    "QLabel { background: rgb(255, 255, 128); color: black; border-top: 2px solid black; }";
// The rule at the band's top, which the controls leave alone.
constexpr int kRule = 2;
constexpr int kButtonFontHeight = 15;
constexpr int kWatchWordsFontHeight = 12;
// Room between the words and the controls, and around the controls.
constexpr int kGap = 8;
constexpr int kMargin = 4;

// A button's words never make a shortcut key: an ampersand is shown as it is.
QString ButtonText(TextId id) {
    return QString::fromStdString(Tr(id)).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QPushButton* MakeButton(QWidget* parent, TextId id) {
    auto* button = new QPushButton(ButtonText(id), parent);
    button->setFont(DesignFont(kButtonFontHeight));
    // For the mouse alone: the keys keep their meaning in the game and the Tab chain stays.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

void StripLabel::SetRightMargin(int pixels) {
    if (pixels == rightMargin_) return;
    rightMargin_ = pixels;
    update();
}

void StripLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    QRect free = contentsRect();
    free.setRight(free.right() - rightMargin_);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, free.width());
    style()->drawItemText(&painter, free, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

OutcomeStrip::OutcomeStrip(QWidget* parent, Commands commands)
    : commands_(std::move(commands)),
      label_(new StripLabel(parent)),
      controls_(new QWidget(parent)),
      watchWords_(new QLabel(controls_)),
      slower_(MakeButton(controls_, TextId::ButtonSlower)),
      faster_(MakeButton(controls_, TextId::ButtonFaster)),
      rewind_(MakeButton(controls_, TextId::ButtonRewind)),
      hint_(MakeButton(controls_, TextId::ButtonHint)) {
    label_->setGeometry(kGeometry);
    label_->setFont(DesignFont(kStripFontHeight));
    label_->setAlignment(Qt::AlignCenter);
    // The band may quote a script's file name, which is never read as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setStyleSheet(QString::fromLatin1(kStripStyle));
    // Clicks on the wall row meant nothing before; the band lets them through all the same.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setFocusPolicy(Qt::NoFocus);
    label_->hide();

    // The controls lie over the band's right end, under its rule; the band shows through.
    controls_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(controls_);
    row->setContentsMargins(kMargin, 0, kMargin, 0);
    row->setSpacing(kMargin);
    watchWords_->setFont(DesignFont(kWatchWordsFontHeight));
    watchWords_->setTextFormat(Qt::PlainText);
    watchWords_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    watchWords_->setFocusPolicy(Qt::NoFocus);
    row->addWidget(watchWords_);
    row->addWidget(slower_);
    row->addWidget(faster_);
    row->addWidget(hint_);
    row->addWidget(rewind_);
    hint_->setToolTip(QString::fromStdString(Tr(TextId::HintTip)));
    QObject::connect(hint_, &QPushButton::clicked, [this] {
        if (commands_.hint) commands_.hint();
    });
    rewind_->setToolTip(QString::fromStdString(Tr(TextId::RewindTip)));
    QObject::connect(rewind_, &QPushButton::clicked, [this] {
        if (commands_.rewind) commands_.rewind();
    });
    QObject::connect(slower_, &QPushButton::clicked, [this] {
        if (commands_.changeWatchSpeed) commands_.changeWatchSpeed(-1);
    });
    QObject::connect(faster_, &QPushButton::clicked, [this] {
        if (commands_.changeWatchSpeed) commands_.changeWatchSpeed(+1);
    });
    controls_->hide();
    Update();
}

void OutcomeStrip::Show(const std::string& text) {
    words_ = text;
    label_->setText(QString::fromStdString(text));
    Update();
}

void OutcomeStrip::ShowStatus(const SessionStatus& status) {
    status_ = status;
    Update();
}

bool OutcomeStrip::IsWorkingButton(const QWidget* widget) const {
    for (const QPushButton* button : {slower_, faster_, rewind_, hint_}) {
        if (widget == button && button->isVisible() && button->isEnabled()) return true;
    }
    return false;
}

void OutcomeStrip::Update() {
    const bool watching = status_.watching;
    watchWords_->setText(QString::fromStdString(watching ? status_.watchSpeed.empty()
                                                               ? Tr(TextId::WatchStopHint)
                                                               : status_.watchSpeed + "\n" +
                                                                     Tr(TextId::WatchStopHint)
                                                         : std::string()));
    watchWords_->setVisible(watching);
    slower_->setVisible(watching);
    faster_->setVisible(watching);
    rewind_->setEnabled(status_.canRewind);
    // Only a level in play has a hint to give: at its end the words keep the room.
    hint_->setVisible(status_.canHint);

    const bool shown = !words_.empty() || status_.canRewind || status_.canHint || watching;
    if (!shown) {
        label_->hide();
        controls_->hide();
        return;
    }
    // The controls take what they need at the right end; the words keep the rest.
    controls_->layout()->activate();
    const QSize size = controls_->sizeHint();
    const int height = kGeometry.height() - kRule;
    controls_->setGeometry(kGeometry.right() + 1 - size.width(), kGeometry.top() + kRule,
                           size.width(), height);
    label_->SetRightMargin(size.width() + kGap);
    label_->show();
    label_->raise();
    controls_->show();
    controls_->raise();
}
