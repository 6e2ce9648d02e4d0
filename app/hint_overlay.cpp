// hint_overlay.cpp: the hint's arrow over the board.
#include "app/hint_overlay.h"

#include <QPainter>
#include <QPainterPath>

#include "game/geometry.h"
#include "platform/key_codes.h"

HintOverlay::HintOverlay(QWidget* parent) : QWidget(parent) {
    setGeometry(kBoardLeft, kBoardTop, kBoardWidth * kCellSize, kBoardHeight * kCellSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void HintOverlay::ShowStatus(const SessionStatus& status) {
    if (status.hintKey == key_ && status.hintX == x_ && status.hintY == y_) return;
    key_ = status.hintKey;
    x_ = status.hintX;
    y_ = status.hintY;
    setVisible(key_ != 0);
    if (key_ != 0) raise();
    update();
}

void HintOverlay::paintEvent(QPaintEvent*) {
    if (key_ < kKeyLeft || key_ > kKeyDown) return;
    // From the figure's centre a cell and a half on, so that the arrow's head lies on the
    // cell the press leads to.
    static constexpr int kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    const int dx = kSteps[key_ - kKeyLeft][0];
    const int dy = kSteps[key_ - kKeyLeft][1];
    const QPointF from((x_ + 0.5) * kCellSize, (y_ + 0.5) * kCellSize);
    const QPointF to = from + QPointF(dx, dy) * (kCellSize * 1.1);
    const QPointF side(-dy * kCellSize * 0.3, dx * kCellSize * 0.3);
    const QPointF back = to - QPointF(dx, dy) * (kCellSize * 0.45);
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(back + side);
    head.lineTo(back - side);
    head.closeSubpath();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Black under white reads over every picture of the board.
    for (const auto& [colour, width] :
         {std::pair{QColor(Qt::black), 9.0}, {QColor(Qt::white), 5.0}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(colour);
        painter.drawLine(from, back);
        painter.drawPath(head);
    }
}
