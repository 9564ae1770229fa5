#pragma once
// The improved-soil layer dialog "改良土層": registers a new layer in a block slot or edits the
// layer there. The designer types the name, the two upper limits and three unit weights; the
// lower limits are shown only, as the layer will end on the next deeper layer (or on Dh). On
// "終了" the input is checked, the layer stored and every layer re-cut to the improved body;
// Escape and the close box ask before typed values are dropped.
#include <QDialog>
#include <QString>
#include <array>

#include "frontend/data/design_data.h"
#include "frontend/dialogs/block_dialog_support.h"
#include "frontend/geometry/improved_layers.h"

class QLabel;
class QPushButton;

namespace kostra::ui {
class MessagePresenter;
class NumberBox;
}  // namespace kostra::ui

namespace kostra::dialogs {

// What the dialog takes from the improved-body page that opens it.
struct LayerDialogInput {
    bool edit = false;  // the page's 編集 mode: edit the layer in `slot`, else register one
    int slot = -1;      // CurrentBlockIndex
    // Texts of the page's boxes, by BodyText.
    std::array<QString, 4> body_texts;
    enum BodyText { kReferenceX, kReferenceY, kWidth, kLowerLimit };  // the last is Dh
};

class LayerDialog : public EntryDialog {
    Q_OBJECT

  public:
    // Boxes of the dialog by the system's control index (txt_gm(0) .. txt_gm(6), txt_gm(9)).
    enum Box { UpperSea = 0, UpperHarbour, LowerSea, LowerHarbour, Saturated, Wet, Submerged };

    LayerDialog(design::DesignData& d, const LayerDialogInput& in, ui::MessagePresenter& messages,
                QWidget* owner = nullptr);

    // "終了": checks the input, stores the layer and closes; a failed check leaves the dialog
    // open as typed and the design untouched.
    void finish() override;

  private:
    void build();
    void fill();
    void notice(const QString& text);
    geometry::ImprovedBodyFrame frame() const;

    design::DesignData& d_;
    LayerDialogInput in_;
    ui::NumberBox* name_ = nullptr;
    std::array<ui::NumberBox*, 7> boxes_{};
};

// Opens the dialog modally with owner as its owner, centred on the screen, and returns when it
// has closed: QDialog::Accepted after a store. The caller refits the view afterwards.
int ShowLayerDialog(design::DesignData& d, const LayerDialogInput& in,
                    ui::MessagePresenter& messages, QWidget* owner);

}  // namespace kostra::dialogs
