#pragma once
// pic_gm of the main window: the section view over the window's design and view state.
#include "frontend/data/design_data.h"
#include "frontend/geometry/view_state.h"
#include "frontend/shell/picture_view.h"
#include "frontend/ui/section_view.h"

namespace kostra::shell {

class SectionPicture : public PictureView {
  public:
    // `design` and `view` belong to the main window and outlive the picture.
    SectionPicture(const design::DesignData& design, geometry::SectionViewState& view,
                   QWidget* parent);
    QWidget* widget() override { return box_; }
    ui::SectionView* view() { return box_; }
    void FitViewToBlocks() override;

  private:
    const design::DesignData& design_;
    geometry::SectionViewState& view_;
    ui::SectionView* box_;
};

}  // namespace kostra::shell
