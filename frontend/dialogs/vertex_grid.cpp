#include "frontend/dialogs/vertex_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

#include "frontend/data/number_text.h"
#include "frontend/ui/twips.h"

namespace kostra::dialogs {

namespace {

constexpr int kMinRows = 100;

QString cell_text(double v, const char* format) {
    return QString::fromStdString(design::format_number(v, format));
}

}  // namespace

// The cell editor's keys: Enter moves on as Tab does, the arrow keys leave the cell (Left and
// Right only when the edit replaced the value); the value typed is committed first.
class VertexCellDelegate : public QStyledItemDelegate {
  public:
    explicit VertexCellDelegate(VertexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (!editor || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(object, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                emit commitData(editor);
                emit closeEditor(editor, key->modifiers() & Qt::ShiftModifier
                                             ? QAbstractItemDelegate::EditPreviousItem
                                             : QAbstractItemDelegate::EditNextItem);
                return true;
            case Qt::Key_Left:
            case Qt::Key_Right:
                if (grid_->text_edit_) break;
                [[fallthrough]];
            case Qt::Key_Up:
            case Qt::Key_Down: {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                QKeyEvent step(QEvent::KeyPress, key->key(), key->modifiers());
                QApplication::sendEvent(grid_, &step);
                return true;
            }
            default:
                break;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    VertexGrid* grid_;
};

VertexGrid::VertexGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("X"), QStringLiteral("Y")});
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    setColumnWidth(0, ui::roundedPixels(500));
    setColumnWidth(1, ui::roundedPixels(1200));
    setColumnWidth(2, ui::roundedPixels(1200));
    setFixedWidth(ui::roundedPixels(3250));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setItemDelegate(new VertexCellDelegate(this));
    connect(this, &QTableWidget::itemChanged, this, &VertexGrid::onItemChanged);
    load({});
}

void VertexGrid::load(const std::vector<geometry::PointXY>& points) {
    loading_ = true;
    clearContents();
    const int rows = std::max(kMinRows, static_cast<int>(points.size()));
    setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        auto* number = new QTableWidgetItem();
        number->setFlags(Qt::ItemIsEnabled);  // not editable, not selectable
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(r, 0, number);
        for (int c = 1; c < 3; ++c) {
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
        setRowHeight(r, 19);
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
        const int r = static_cast<int>(k);
        item(r, 1)->setText(cell_text(points[k].X, "##0.000"));
        item(r, 2)->setText(cell_text(points[k].Y, "##0.000"));
    }
    renumber();
    loading_ = false;
}

bool VertexGrid::rowHasEntry(int row) const {
    for (int c = 1; c < 3; ++c) {
        const QTableWidgetItem* it = item(row, c);
        if (it && !it->text().trimmed().isEmpty()) return true;
    }
    return false;
}

std::vector<geometry::PointXY> VertexGrid::vertices() const {
    int last = -1;
    for (int r = 0; r < rowCount(); ++r) {
        if (rowHasEntry(r)) last = r;
    }
    std::vector<geometry::PointXY> points;
    for (int r = 0; r <= last; ++r) {
        auto value = [&](int c) {
            const QTableWidgetItem* it = item(r, c);
            return it ? design::leading_number(it->text().toStdString()) : 0.0;
        };
        points.push_back({value(1), value(2)});
    }
    return points;
}

void VertexGrid::renumber() {
    const bool was = loading_;
    loading_ = true;
    for (int r = 0; r < rowCount(); ++r) {
        QTableWidgetItem* number = item(r, 0);
        if (!number) continue;
        const QString want = rowHasEntry(r) ? cell_text(r + 1, "#0") : QString();
        if (number->text() != want) number->setText(want);
    }
    loading_ = was;
}

void VertexGrid::onItemChanged(QTableWidgetItem* item) {
    if (loading_ || !item || item->column() == 0) return;
    renumber();
    emit changed();
}

void VertexGrid::commitOpenEdit() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport()) editor = editor->parentWidget();
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QModelIndex VertexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return model()->index(0, 1);
    int row = current.row();
    int column = current.column();
    switch (action) {
        case MoveNext:
            if (column < 2) {
                column = 2;
            } else if (row + 1 < rowCount()) {
                ++row;
                column = 1;
            }
            break;
        case MovePrevious:
            if (column == 2) {
                column = 1;
            } else if (row > 0) {
                --row;
                column = 2;
            }
            break;
        case MoveLeft:
            column = 1;
            break;
        case MoveRight:
            column = 2;
            break;
        default: {
            const QModelIndex moved = QTableWidget::moveCursor(action, modifiers);
            if (!moved.isValid()) return moved;
            row = moved.row();
            column = std::max(moved.column(), 1);  // the number column takes no focus
        }
    }
    return model()->index(row, column);
}

bool VertexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opened = QTableWidget::edit(index, trigger, event);
    if (opened) text_edit_ = trigger == DoubleClicked || trigger == EditKeyPressed;
    return opened;
}

void VertexGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at.column() == 0) {
        // A click on a row's number goes to its X cell.
        const QPointF on_x(columnViewportPosition(1) + 1, event->position().y());
        QMouseEvent moved(event->type(), on_x, viewport()->mapToGlobal(on_x), event->button(),
                          event->buttons(), event->modifiers());
        QTableWidget::mousePressEvent(&moved);
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void VertexGrid::keyPressEvent(QKeyEvent* event) {
    if (state() != QAbstractItemView::EditingState &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const QModelIndex next = moveCursor(
            event->modifiers() & Qt::ShiftModifier ? MovePrevious : MoveNext, event->modifiers());
        if (next.isValid()) setCurrentIndex(next);
        return;
    }
    if (state() != QAbstractItemView::EditingState &&
        (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        bool any = false;
        loading_ = true;
        for (QTableWidgetItem* it : selectedItems()) {
            if (it->column() == 0 || it->text().isEmpty()) continue;
            it->setText(QString());
            any = true;
        }
        loading_ = false;
        if (any) {
            renumber();
            emit changed();
        }
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace kostra::dialogs
