// qt_controls.cpp: the Qt controls and the rules for when the level list raises a click.
#include "platform/qt/qt_controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <algorithm>

#include "platform/exceptions.h"
#include "platform/text_file.h"

namespace {

// The width of the ring that shows the list's keyboard focus.
constexpr int kFocusRing = 2;

// Each line keeps its exact bytes here; the shown text is only a rendering of them.
constexpr int kBytesRole = Qt::UserRole;

QListWidgetItem* MakeItem(const std::string& text) {
    auto* item = new QListWidgetItem(QString::fromStdString(text));
    item->setData(kBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return item;
}

// Draws lines as usual but gives each one a fixed height.
class LineHeightDelegate : public QStyledItemDelegate {
  public:
    LineHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height_);
    }

  private:
    int height_;
};

}  // namespace

QtLabel::QtLabel(QWidget* parent) : label_(new QLabel(parent)) {
    // A caption is never read as markup, whatever it holds.
    label_->setTextFormat(Qt::PlainText);
}

void QtLabel::SetCaption(const std::string& caption) {
    label_->setText(QString::fromStdString(caption));
    label_->adjustSize();
}

QtMemo::QtMemo(QWidget* parent) : edit_(new QTextEdit(parent)) { edit_->setAcceptRichText(false); }

void QtMemo::SetVisible(bool visible) { edit_->setVisible(visible); }

void QtMemo::SetText(const std::string& text, int lineHeight) {
    edit_->setPlainText(QString::fromStdString(text));
    // Fonts that stand in for the design's face often space their lines wider; a fixed height
    // keeps the whole text inside the box.
    QTextBlockFormat format;
    format.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    QTextCursor cursor(edit_->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
}

QtTimer::QtTimer(int intervalMs) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (onTimer_) onTimer_();
    });
}

void QtTimer::SetEnabled(bool enabled) {
    if (!enabled) {
        timer_.stop();
        return;
    }
    // A running clock keeps its rhythm: restarting it would delay the next tick.
    if (timer_.isActive()) return;
    timer_.start();
    if (!timer_.isActive()) throw EOutOfResources("Not enough timers available");
}

int ListWidget::SelectedRow() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.front());
}

void ListWidget::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    // A click on a line counts even when that line was selected already.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr &&
        SelectedRow() >= 0 && onSelect_) {
        onSelect_();
    }
}

void ListWidget::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // Qt makes the first line current on focus; with nothing selected that would both look
    // selected and make the first arrow key skip to the second line.
    if (SelectedRow() < 0) setCurrentIndex(QModelIndex());
    viewport()->update();
}

void ListWidget::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

void ListWidget::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (!hasFocus()) return;
    // With nothing selected the style shows no sign of the focus at all; the ring lies inside
    // the viewport's edge, where no line's text reaches.
    QPainter painter(viewport());
    const QRect edge = viewport()->rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Active, QPalette::Highlight));
    painter.drawRect(edge.left(), edge.top(), edge.width(), kFocusRing);
    painter.drawRect(edge.left(), edge.bottom() + 1 - kFocusRing, edge.width(), kFocusRing);
    painter.drawRect(edge.left(), edge.top(), kFocusRing, edge.height());
    painter.drawRect(edge.right() + 1 - kFocusRing, edge.top(), kFocusRing, edge.height());
}

void ListWidget::keyPressEvent(QKeyEvent* event) {
    const int before = SelectedRow();
    const int key = event->key();
    if (before < 0 && count() > 0 &&
        (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home)) {
        // The first arrow key on a list with nothing selected selects its first line.
        setCurrentRow(0);
        if (onSelect_) onSelect_();
        return;
    }
    QListWidget::keyPressEvent(event);
    const int after = SelectedRow();
    if (after >= 0 && after != before && onSelect_) onSelect_();
}

QtListView::QtListView(QWidget* parent) : list_(new ListWidget(parent)) {
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
}

void QtListView::ShowEnabled(bool enabled) {
    // A disabled list hands the keyboard to the window itself, not to the next control.
    if (!enabled && list_->hasFocus()) list_->window()->setFocus(Qt::OtherFocusReason);
    list_->setEnabled(enabled);
}

void QtListView::SetLineHeight(int pixels) {
    list_->setUniformItemSizes(true);
    list_->setItemDelegate(new LineHeightDelegate(pixels, list_));
}

void QtListView::SetOnClick(std::function<void(int line)> onClick) {
    if (!onClick) {
        list_->SetOnUserSelect(nullptr);
        return;
    }
    list_->SetOnUserSelect([this, onClick = std::move(onClick)] { onClick(list_->SelectedRow()); });
}

void QtListView::ShowLine(int i, const std::string& text) {
    QListWidgetItem* item = list_->item(i);
    item->setText(QString::fromStdString(text));
    item->setData(kBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

void QtListView::ShowTip(int i, const std::string& text) {
    QString tip = QString::fromStdString(text);
    // A pack's title is plain text: one that looks like markup is shown as it is written.
    if (Qt::mightBeRichText(tip))
        tip = QStringLiteral("<p style=\"white-space:pre\">") +
              tip.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
              QStringLiteral("</p>");
    list_->item(i)->setToolTip(tip);
}

void QtListView::ShowSelection(int i) {
    if (i == list_->SelectedRow()) return;
    if (i < 0) {
        list_->clearSelection();
        list_->setCurrentRow(-1);
        return;
    }
    list_->setCurrentRow(i);
}

void QtListView::ShowLines(const std::vector<std::string>& lines, int selected) {
    // Only the lines that differ change, so a merge after a save keeps the list where it is.
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < std::min(count, list_->count()); ++i) {
        if (list_->item(i)->data(kBytesRole).toByteArray().toStdString() !=
            lines[static_cast<size_t>(i)])
            ShowLine(i, lines[static_cast<size_t>(i)]);
    }
    for (int i = list_->count(); i < count; ++i)
        list_->addItem(MakeItem(lines[static_cast<size_t>(i)]));
    while (list_->count() > count) delete list_->takeItem(list_->count() - 1);
    ShowSelection(selected);
}
