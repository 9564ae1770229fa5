#pragma once
// The cell grid of the polygon dialog: one vertex a row (number, X, Y in m), at least 100 rows
// and as many as the block has. The header and the number column are not editable and take no
// focus; a row shows its number once it holds an entry. Typing over a cell replaces its value;
// Tab and Enter go from X to Y and from Y to the next row's X, Shift+Tab (Shift+Enter) back, the
// arrow keys between cells (inside the text of an edit opened by a double click or F2); a value
// typed is committed whenever its cell is left and shown as "##0.000" (full-width digits read as
// half-width); text that is not one number is refused with a message naming its row and column;
// an empty cell holds no value. Escape in an edit ends it keeping what was typed, as leaving the
// cell does (a stray Escape drops nothing; the dialog asks before it does).
// Delete clears the selected cells. Tab in a blank row below the list, or Ctrl+Tab anywhere,
// leaves the grid for the next control (Ctrl+Shift+Tab for the one before).
#include <QTableWidget>
#include <vector>

#include "frontend/geometry/view_state.h"

namespace kostra::dialogs {

class VertexGrid : public QTableWidget {
    Q_OBJECT

  public:
    explicit VertexGrid(QWidget* parent = nullptr);

    // Rows for the list (100, or more for a longer list), each vertex in its row; no change
    // notification.
    void load(const std::vector<geometry::PointXY>& points);

    // The vertex rows: the rows whose X and Y both hold a value, in row order; a blank row, or
    // a row with an empty cell, is no vertex (a forgotten value never becomes 0).
    std::vector<geometry::PointXY> vertices() const;
    // The row numbers (from 1) of those vertices, as the grid's number column shows them.
    std::vector<int> vertexRows() const;
    // The first blank row (0-based) above the last row holding an entry; -1 when none.
    int firstBlankRow() const;
    // The first row (0-based) up to the last row holding an entry that is no whole vertex:
    // blank (column -1), or with its X (column 1) or Y (column 2) empty; row -1 when none.
    struct IncompleteRow {
        int row = -1;
        int column = -1;
    };
    IncompleteRow firstIncompleteRow() const;
    // Refuses the first cell whose text is not a number (message, the cell made current);
    // true when one was refused.
    bool refuseUnreadableCell();

    // Commits an edit still open in a cell (with its change notification).
    void commitOpenEdit();
    // The text of a cell; of the edit open in it, typed and not yet committed, while there is one.
    QString cellText(int row, int column) const;

  signals:
    // The user changed a cell.
    void changed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void onItemChanged(QTableWidgetItem* item);
    void renumber();
    bool rowHasEntry(int row) const;
    // Both cells of the row hold a value.
    bool rowIsVertex(int row) const;
    // Tab at index leaves the grid: its row is blank and no row below holds an entry.
    bool leavesOnTab(const QModelIndex& index) const;
    // Focus to the next (previous) control of the window.
    void leaveGrid(bool next);
    void refuseCell(int row, int column);

    bool loading_ = false;
    // The edit open was started by a double click or F2: Left and Right move inside its text.
    bool text_edit_ = false;
    bool refusal_pending_ = false;

    friend class VertexCellDelegate;
};

}  // namespace kostra::dialogs
