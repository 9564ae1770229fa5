#pragma once
// The cell grid of the polygon dialog: one vertex a row (number, X, Y in m), at least 100 rows
// and as many as the block has. The header and the number column are not editable and take no
// focus; a row shows its number once it holds an entry. Typing over a cell replaces its value;
// Tab and Enter go from X to Y and from Y to the next row's X, Shift+Tab (Shift+Enter) back, the
// arrow keys between cells (inside the text of an edit opened by a double click or F2); a value
// typed is committed whenever its cell is left. Delete clears the selected cells.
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

    // The vertex rows: row 1 to the last row holding an entry; an empty cell among them reads 0.
    std::vector<geometry::PointXY> vertices() const;

    // Commits an edit still open in a cell (with its change notification).
    void commitOpenEdit();

  signals:
    // The user changed a cell.
    void changed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

  private:
    void onItemChanged(QTableWidgetItem* item);
    void renumber();
    bool rowHasEntry(int row) const;

    bool loading_ = false;
    // The edit open was started by a double click or F2: Left and Right move inside its text.
    bool text_edit_ = false;

    friend class VertexCellDelegate;
};

}  // namespace kostra::dialogs
