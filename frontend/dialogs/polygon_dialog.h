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

class PolygonDialog : public QDialog {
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
    void finish();

    // The preview of the working list, as the picture shows it.
    void drawPreview(geometry::Canvas& canvas) const;

    // Escape and the close box: what was typed is not dropped without a question, as a changed
    // project is not closed without one (はい stores as 終了 does, いいえ drops, キャンセル stays).
    // 取消 drops it at once.
    void reject() override;

  private:
    void build();
    void fill();
    void takeGrid();
    // The boxes' and cells' texts, to tell whether anything was typed since the opening.
    QStringList entries() const;

    design::DesignData& d_;
    std::vector<geometry::PointXY>& points_;
    std::vector<int> point_rows_;  // the grid row (from 1) of each working vertex
    BlockDialogInput in_;
    ui::MessagePresenter& messages_;
    std::array<ui::NumberBox*, 6> boxes_{};  // txt_NB(0) .. txt_NB(5)
    VertexGrid* grid_ = nullptr;
    QWidget* picture_ = nullptr;
    QStringList opened_entries_;
};

// Opens the dialog modally with owner as its owner and returns when it has closed:
// QDialog::Accepted after a store. The caller refits the view after a new block.
int ShowPolygonDialog(design::DesignData& d, std::vector<geometry::PointXY>& WorkPoints,
                      const BlockDialogInput& in, ui::MessagePresenter& messages, QWidget* owner);

}  // namespace kostra::dialogs
