// qt_controls.cpp: the Qt controls and the rules for when the level list raises a click.
#include "platform/qt/qt_controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <algorithm>

#include "platform/exceptions.h"
#include "platform/text_file.h"

namespace {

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

QtListBox::QtListBox(QWidget* parent) : list_(new ListWidget(parent)) {
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
}

void QtListBox::SetEnabled(bool enabled) {
    // A disabled list hands the keyboard to the window itself, not to the next control.
    if (!enabled && list_->hasFocus()) list_->window()->setFocus(Qt::OtherFocusReason);
    list_->setEnabled(enabled);
}

void QtListBox::SetLineHeight(int pixels) {
    list_->setUniformItemSizes(true);
    list_->setItemDelegate(new LineHeightDelegate(pixels, list_));
}

std::string QtListBox::Item(int i) const {
    CheckIndex(i);
    return list_->item(i)->data(kBytesRole).toByteArray().toStdString();
}

void QtListBox::SetItem(int i, const std::string& text) {
    CheckIndex(i);
    QListWidgetItem* item = list_->item(i);
    item->setText(QString::fromStdString(text));
    item->setData(kBytesRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

void QtListBox::SetTip(int i, const std::string& text) {
    CheckIndex(i);
    list_->item(i)->setToolTip(QString::fromStdString(text));
}

void QtListBox::LoadFromFile(const std::string& path) {
    // Reading first means a file that cannot be opened leaves the lines as they were.
    const std::vector<std::string> lines = ReadTextLines(path);
    list_->clear();
    for (const std::string& line : lines) list_->addItem(MakeItem(line));
    list_->setCurrentRow(-1);
}

void QtListBox::SaveToFile(const std::string& path) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i) lines.push_back(Item(i));
    WriteTextLines(path, lines);
}

void QtListBox::SaveMergedToFile(const std::string& path, const LineUpdate& merge) {
    ShowLines(UpdateTextLines(path, merge));
}

void QtListBox::ShowLines(const std::vector<std::string>& lines) {
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < std::min(count, Count()); ++i) {
        if (Item(i) != lines[static_cast<size_t>(i)]) SetItem(i, lines[static_cast<size_t>(i)]);
    }
    for (int i = Count(); i < count; ++i) list_->addItem(MakeItem(lines[static_cast<size_t>(i)]));
    while (Count() > count) delete list_->takeItem(Count() - 1);
}

void QtListBox::CheckIndex(int i) const {
    if (i < 0 || i >= Count()) {
        throw EStringListError("List index out of bounds (" + std::to_string(i) + ")");
    }
}
