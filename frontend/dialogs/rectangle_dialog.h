#pragma once
// The rectangular block dialog "矩形形状ブロックの詳細設定": name, three unit weights, the size
// across the section and in height, and the lower left corner as reference point. "終了"
// checks the values, stores the block and builds its corners; Escape and the close box ask before
// typed values are dropped.
#include <QDialog>
#include <array>

#include "frontend/data/design_data.h"
#include "frontend/dialogs/block_dialog_support.h"

namespace kostra::dialogs {

class RectangleDialog : public EntryDialog {
    Q_OBJECT

  public:
    RectangleDialog(design::DesignData& d, const BlockDialogInput& in,
                    ui::MessagePresenter& messages, QWidget* owner = nullptr);

    // "終了": a refused value leaves the dialog open as typed and the design untouched.
    void finish() override;

  private:
    void build();
    void fill();

    design::DesignData& d_;
    BlockDialogInput in_;
    std::array<ui::NumberBox*, 8> boxes_{};  // txt_RA(0) .. txt_RA(7)
};

// Opens the dialog modally with owner as its owner and returns when it has closed:
// QDialog::Accepted after a store. The caller refits the view after a new block.
int ShowRectangleDialog(design::DesignData& d, const BlockDialogInput& in,
                        ui::MessagePresenter& messages, QWidget* owner);

}  // namespace kostra::dialogs
