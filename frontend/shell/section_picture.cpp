/*
 * Wraps the main window's section view widget as its picture, built over the shared design and
 * view state.
 */
#include "frontend/shell/section_picture.h"

#include "frontend/geometry/view_transform.h"

namespace kostra::shell {

SectionPicture::SectionPicture(const design::DesignData& design, geometry::SectionViewState& view,
                               QWidget* parent)
    : design_(design), view_(view), box_(new ui::SectionView(design, view, parent)) {
    box_->setObjectName(QStringLiteral("pic_gm"));
}

void SectionPicture::FitViewToBlocks() {
    // This only sets the view state, and ReloadWorkspace paints afterwards.
    geometry::FitViewToBlocks(view_, design_);
}

}  // namespace kostra::shell
