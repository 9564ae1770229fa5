#pragma once
// The polygon block dialog "任意形状ブロックの詳細設定": name, three unit weights, the origin and
// the vertex list relative to it, typed into the vertex grid and shown in the preview. "終了"
// checks the input and stores the vertices clockwise.
#include <QDialog>
#include <array>
#include <vector>

#include "frontend/data/design_data.h"
#include "frontend/dialogs/block_dialog_support.h"
#include "frontend/geometry/canvas.h"
#include "frontend/geometry/view_state.h"

namespace kostra::dialogs {

class VertexGrid;

class PolygonDialog : public EntryDialog {
    Q_OBJECT

  public:
    // WorkPoints: the view state's working vertex list, filled at opening and replaced from the
    // grid on every change.
    PolygonDialog(design::DesignData& d, std::vector<geometry::PointXY>& WorkPoints,
                  const BlockDialogInput& in, ui::MessagePresenter& messages,
                  QWidget* owner = nullptr);
    // An edit still open in the grid commits as the dialog closes; it no longer reaches us.
    ~PolygonDialog() override;

    // "終了": refused input leaves the dialog open as typed and the design untouched.
    void finish() override;

    // The preview of the working list, as the picture shows it.
    void drawPreview(geometry::Canvas& canvas) const;

  private:
    void build();
    void fill();
    void takeGrid();
    // The boxes' texts and the grid's cells.
    QStringList entries() const override;

    design::DesignData& d_;
    std::vector<geometry::PointXY>& points_;
    std::vector<int> point_rows_;  // the grid row (from 1) of each working vertex
    BlockDialogInput in_;
    std::array<ui::NumberBox*, 6> boxes_{};  // txt_NB(0) .. txt_NB(5)
    VertexGrid* grid_ = nullptr;
    QWidget* picture_ = nullptr;
};

// Opens the dialog modally with owner as its owner and returns when it has closed:
// QDialog::Accepted after a store. The caller refits the view after a new block.
int ShowPolygonDialog(design::DesignData& d, std::vector<geometry::PointXY>& WorkPoints,
                      const BlockDialogInput& in, ui::MessagePresenter& messages, QWidget* owner);

}  // namespace kostra::dialogs
