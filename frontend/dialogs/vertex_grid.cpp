/*
 * A three-column grid of vertex coordinates: a read-only row number, then X and Y, with at least
 * 100 rows so a list can be typed into blank rows. Each X or Y cell keeps its typed text and,
 * under kValueRole, the number it last took. onItemChanged checks every edit: a number is reshown
 * to three decimals and stored, while other text is shown as typed and refused by a deferred
 * message. The loading_ flag keeps programmatic writes from re-entering that check.
 * VertexCellDelegate and the grid's own key, mouse and cursor overrides keep the cursor on X and Y
 * and decide when Tab leaves the grid.
 */
#include "frontend/dialogs/vertex_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

#include "common/field_domains.h"
#include "frontend/data/number_text.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/twips.h"
#include "qtshell/message_presenter.h"

namespace kostra::dialogs {

namespace {

// load never makes fewer rows than this; a longer list gets one row per point.
constexpr int kMinRows = 100;
// The value a cell last took: a refused text never replaces it, an emptied cell has none.
constexpr int kValueRole = Qt::UserRole;

// Used with "##0.000" for coordinates and "#0" for row numbers.
QString cell_text(double v, const char* format) {
    return QString::fromStdString(design::format_number(v, format));
}

// A cell as the messages name it: the dialog first, as a box of the dialog is named.
QString cell_name(const QWidget* grid, int row, int column) {
    // Rows are named one-based and any column other than 1 is Y, so row 0, column 2 gives "行 1 の
    // Y".
    const QString cell = QStringLiteral("行 %1 の %2").arg(row + 1).arg(column == 1 ? 'X' : 'Y');
    const QString title = grid->window()->windowTitle();
    // The title is prefixed only when the grid sits inside a titled window that is not the grid
    // itself.
    return title.isEmpty() || grid->window() == grid ? cell : title + QStringLiteral(": ") + cell;
}

}  // namespace

// The cell editor's keys: Enter moves on as Tab does, the arrow keys leave the cell (Left and
// Right only when the edit replaced the value); the value typed is committed first.
class VertexCellDelegate : public QStyledItemDelegate {
  public:
    // Parented to the grid, so Qt deletes it with the grid; grid_ is read for leavesOnTab,
    // leaveGrid and text_edit_.
    explicit VertexCellDelegate(VertexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // Only key presses on widget editors are handled here; everything else goes to the base
        // filter.
        auto* editor = qobject_cast<QWidget*>(object);
        if (!editor || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(object, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers() & Qt::ControlModifier;
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Tab leaves from a blank row below the list only when nothing was typed into it.
        const auto* line = qobject_cast<QLineEdit*>(editor);
        const bool nothing_typed = line && line->text().trimmed().isEmpty();
        const bool plain_tab = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        // Ctrl+Tab and Ctrl+Shift+Tab always leave; a plain Tab leaves only from an empty editor
        // with no entry from its row down; Shift+Tab alone never leaves.
        if (tab && (control ||
                    (plain_tab && nothing_typed && grid_->leavesOnTab(grid_->currentIndex())))) {
            // The way out of the grid: the value typed is committed first.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // plain_tab is false for any Backtab or Shift, so those leave backwards.
            grid_->leaveGrid(plain_tab);
            return true;
        }
        switch (key->key()) {
            case Qt::Key_Escape:
                // The edit ends; a value typed stays, to be dropped only after the question.
                if (line && line->text() != grid_->currentIndex().data().toString()) {
                    emit commitData(editor);
                    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                    return true;
                }
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                emit commitData(editor);
                // With these hints the view steps through moveCursor's MoveNext or MovePrevious, X
                // to Y to the next row's X.
                emit closeEditor(editor, key->modifiers() & Qt::ShiftModifier
                                             ? QAbstractItemDelegate::EditPreviousItem
                                             : QAbstractItemDelegate::EditNextItem);
                return true;
            case Qt::Key_Left:
            case Qt::Key_Right:
                // After a double click or F2 (text_edit_), Left and Right move the caret inside
                // the text; after an edit opened by typing they leave the cell as Up and Down do.
                if (grid_->text_edit_) break;
                [[fallthrough]];
            case Qt::Key_Up:
            case Qt::Key_Down: {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // A fresh copy of the key is sent to the grid once the editor is closed, so the
                // grid's own handling moves the current cell by one.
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
    // Widths are given in twips; the three columns take 2900 of the 3250, the rest going to the
    // always-shown vertical scroll bar and the frame.
    setColumnWidth(0, ui::roundedPixels(500));
    setColumnWidth(1, ui::roundedPixels(1200));
    setColumnWidth(2, ui::roundedPixels(1200));
    setFixedWidth(ui::roundedPixels(3250));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A contiguous block can be selected so Delete or Backspace clears it in keyPressEvent.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Typing opens an editor that replaces the value; a double click or F2 opens one for editing
    // the text, which edit records in text_edit_.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setItemDelegate(new VertexCellDelegate(this));
    // itemChanged fires for every setText and setData, which is why writes made by the code itself
    // are wrapped in loading_.
    connect(this, &QTableWidget::itemChanged, this, &VertexGrid::onItemChanged);
    load({});
}

void VertexGrid::load(const std::vector<geometry::PointXY>& points) {
    // Set so that setItem and setText below do not reach onItemChanged or emit changed.
    loading_ = true;
    clearContents();
    // Three points give 100 rows; 150 points give 150.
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
        // Row height is a fixed 19 pixels.
        setRowHeight(r, 19);
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
        const int r = static_cast<int>(k);
        item(r, 1)->setText(cell_text(points[k].X, "##0.000"));
        item(r, 2)->setText(cell_text(points[k].Y, "##0.000"));
        // The exact number is kept beside the rounded text, so 1.23456 shows as 1.235 but vertices
        // returns 1.23456.
        item(r, 1)->setData(kValueRole, points[k].X);
        item(r, 2)->setData(kValueRole, points[k].Y);
    }
    renumber();
    loading_ = false;
}

// Any non-blank text counts, a refused text included.
bool VertexGrid::rowHasEntry(int row) const {
    for (int c = 1; c < 3; ++c) {
        const QTableWidgetItem* it = item(row, c);
        if (it && !it->text().trimmed().isEmpty()) return true;
    }
    return false;
}

// Both cells must hold a value; one empty cell makes the row no vertex.
bool VertexGrid::rowIsVertex(int row) const {
    for (int c = 1; c < 3; ++c) {
        const QTableWidgetItem* it = item(row, c);
        if (!it || !it->data(kValueRole).isValid()) return false;
    }
    return true;
}

// Points come in row order with blank rows skipped, so a gap between rows closes up in the list.
std::vector<geometry::PointXY> VertexGrid::vertices() const {
    std::vector<geometry::PointXY> points;
    for (int r = 0; r < rowCount(); ++r) {
        // A blank row is no vertex at (0, 0), nor is a row with an empty cell or refused text.
        if (!rowIsVertex(r)) continue;
        points.push_back(
            {item(r, 1)->data(kValueRole).toDouble(), item(r, 2)->data(kValueRole).toDouble()});
    }
    return points;
}

// One-based row numbers, in the same order and count as vertices returns.
std::vector<int> VertexGrid::vertexRows() const {
    std::vector<int> rows;
    for (int r = 0; r < rowCount(); ++r) {
        if (rowIsVertex(r)) rows.push_back(r + 1);
    }
    return rows;
}

// Only rows up to the last one with any entry are checked. With entries in rows 0 and 2 only, the
// result is {1, -1}; if row 0 has only an X, it is {0, 2}.
VertexGrid::IncompleteRow VertexGrid::firstIncompleteRow() const {
    int last = -1;
    for (int r = 0; r < rowCount(); ++r) {
        if (rowHasEntry(r)) last = r;
    }
    auto empty = [&](int r, int c) {
        const QTableWidgetItem* it = item(r, c);
        return !it || it->text().trimmed().isEmpty();
    };
    for (int r = 0; r <= last; ++r) {
        if (!rowHasEntry(r)) return {r, -1};
        for (int c = 1; c < 3; ++c) {
            if (empty(r, c)) return {r, c};
        }
    }
    return {};
}

int VertexGrid::firstBlankRow() const {
    int last = -1;
    for (int r = 0; r < rowCount(); ++r) {
        if (rowHasEntry(r)) last = r;
    }
    // Blank rows after the last entry are not gaps, so -1 comes back when the entries are
    // contiguous from row 0.
    for (int r = 0; r < last; ++r) {
        if (!rowHasEntry(r)) return r;
    }
    return -1;
}

// True when the row given and every row below it are blank; an invalid index never leaves.
bool VertexGrid::leavesOnTab(const QModelIndex& index) const {
    if (!index.isValid()) return false;
    for (int r = index.row(); r < rowCount(); ++r) {
        if (rowHasEntry(r)) return false;
    }
    return true;
}

void VertexGrid::leaveGrid(bool next) {
    // QWidget's version is called directly, bypassing the table's override, so focus goes to the
    // dialog's next or previous widget rather than to another cell.
    QWidget::focusNextPrevChild(next);
}

bool VertexGrid::focusNextPrevChild(bool next) {
    // Tab outside an edit leaves from the blank area below the list; otherwise the table moves
    // between cells through moveCursor.
    if (next && state() != QAbstractItemView::EditingState && leavesOnTab(currentIndex())) {
        return QWidget::focusNextPrevChild(true);
    }
    return QTableWidget::focusNextPrevChild(next);
}

void VertexGrid::refuseCell(int row, int column) {
    // Cleared first so a queued check for this cell does not show a second message.
    refusal_pending_ = false;
    setCurrentCell(row, column);
    setFocus(Qt::OtherFocusReason);
    ui::window_presenter(this).show(ui::MessageBox::exclamation(
        QString(),
        ui::NotANumberMessage(
            cell_name(this, row, column), item(row, column)->text(),
            QString::fromStdString(field_domains::describe(field_domains::kCoordinateDomain))),
        window()));
    // Focus is set again after the message box so the refused cell stays current.
    setFocus(Qt::OtherFocusReason);
}

// Cells are scanned row by row, X before Y; the first one that is not one number is refused and
// true is returned.
bool VertexGrid::refuseUnreadableCell() {
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 1; c < 3; ++c) {
            const QTableWidgetItem* it = item(r, c);
            if (it && !design::is_one_number(it->text().toStdString())) {
                refuseCell(r, c);
                return true;
            }
        }
    }
    return false;
}

void VertexGrid::renumber() {
    // The earlier flag is restored, so a call from load leaves loading_ set until load ends.
    const bool was = loading_;
    loading_ = true;
    for (int r = 0; r < rowCount(); ++r) {
        QTableWidgetItem* number = item(r, 0);
        if (!number) continue;
        // Numbers are row positions, not a count: entries in rows 0 and 3 are numbered 1 and 4,
        // and blank rows get none.
        const QString want = rowHasEntry(r) ? cell_text(r + 1, "#0") : QString();
        // Only changed texts are written, sparing needless itemChanged signals.
        if (number->text() != want) number->setText(want);
    }
    loading_ = was;
}

void VertexGrid::onItemChanged(QTableWidgetItem* item) {
    // The number column is never checked.
    if (loading_ || !item || item->column() == 0) return;
    const std::string typed = item->text().toStdString();
    if (!design::is_one_number(typed)) {
        // Shown as typed and refused once the key or click that left the cell is done; the
        // vertex list keeps what it had.
        const int row = item->row(), column = item->column();
        // The zero-delay timer lets the key or click that ended the edit finish first; the
        // callback checks again, so a text fixed before it runs, or a hidden grid, shows nothing.
        refusal_pending_ = true;
        QTimer::singleShot(0, this, [this, row, column] {
            const QTableWidgetItem* it = this->item(row, column);
            if (refusal_pending_ && isVisible() && it &&
                !design::is_one_number(it->text().toStdString())) {
                refuseCell(row, column);
            }
            refusal_pending_ = false;
        });
        return;
    }
    // A value shows as the boxes show theirs; an emptied cell stays empty.
    const QString shown = item->text().trimmed().isEmpty()
                              ? QString()
                              : cell_text(design::leading_number(typed), "##0.000");
    loading_ = true;
    if (shown != item->text()) item->setText(shown);
    item->setData(kValueRole,
                  shown.isEmpty() ? QVariant() : QVariant(design::leading_number(typed)));
    loading_ = false;
    renumber();
    // Emitted only after a value is taken or a cell emptied, never for refused text.
    emit changed();
}

void VertexGrid::commitOpenEdit() {
    if (state() != QAbstractItemView::EditingState) return;
    // The editor is found by walking up from the focus widget to the viewport's direct child; if
    // focus is outside the grid, nothing is committed.
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport()) editor = editor->parentWidget();
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QString VertexGrid::cellText(int row, int column) const {
    // While this cell is being edited, the editor's live text is returned rather than the item's
    // last committed text.
    if (state() == QAbstractItemView::EditingState && currentRow() == row &&
        currentColumn() == column) {
        const QWidget* editor = QApplication::focusWidget();
        while (editor && editor->parentWidget() != viewport()) editor = editor->parentWidget();
        if (const auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
    }
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

QModelIndex VertexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    // With no current cell the cursor starts at row 0's X.
    if (!current.isValid()) return model()->index(0, 1);
    int row = current.row();
    int column = current.column();
    switch (action) {
        case MoveNext:
            // From the last row's Y, MoveNext stays put; from row 0's X, MovePrevious stays put.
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
            // Other moves use the table's own step, with the column kept at 1 or more.
            column = std::max(moved.column(), 1);  // the number column takes no focus
        }
    }
    return model()->index(row, column);
}

bool VertexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool opened = QTableWidget::edit(index, trigger, event);
    // An edit opened by typing leaves text_edit_ false, so Left and Right leave the cell.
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
    // Outside an edit, Enter and Shift+Enter step in the same order as Tab without ever leaving
    // the grid.
    if (state() != QAbstractItemView::EditingState &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const QModelIndex next = moveCursor(
            event->modifiers() & Qt::ShiftModifier ? MovePrevious : MoveNext, event->modifiers());
        if (next.isValid()) setCurrentIndex(next);
        return;
    }
    // Covers Ctrl+Tab outside an edit; the delegate handles it inside one.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        leaveGrid(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    if (state() != QAbstractItemView::EditingState &&
        (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        bool any = false;
        // The number column and cells already empty are skipped; renumber and changed run once,
        // and only if something was cleared.
        loading_ = true;
        for (QTableWidgetItem* it : selectedItems()) {
            if (it->column() == 0 || it->text().isEmpty()) continue;
            it->setText(QString());
            it->setData(kValueRole, QVariant());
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
