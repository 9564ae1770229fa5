#pragma once
// The cell grid of the polygon dialog: one vertex a row (number, X, Y in m), at least 100 rows
// and as many as the block has. The header and the number column are not editable; typing edits
// a cell, Delete clears the selected cells, and a row shows its number once it holds an entry.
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
    void Load(const std::vector<geometry::PointXY>& points);

    // The vertex rows: row 1 to the last row holding an entry; an empty cell among them reads 0.
    std::vector<geometry::PointXY> Vertices() const;

    // Commits an edit still open in a cell (with its change notification).
    void CommitOpenEdit();

  signals:
    // The user changed a cell.
    void Changed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OnItemChanged(QTableWidgetItem* item);
    void Renumber();
    bool RowHasEntry(int row) const;

    bool loading_ = false;
};

}  // namespace kostra::dialogs
