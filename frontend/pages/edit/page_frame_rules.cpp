/*
 * Decides what the section view does for the page and tab shown: whether a click zooms, leaves a
 * zoom mode, is ignored or goes to a page's mouse editor, and which overlays to draw.
 * ClickSectionView looks at the zoom mode before anything else, so a right click can leave a zoom
 * mode even in a design with no used block. ZoomAbout changes the view state in place, while
 * OverlaysOfPage only reads it.
 */
#include "frontend/pages/edit/page_frame_rules.h"

namespace kostra::pages {

int FirstUsedBlock(const design::DesignData& d) {
    for (int i = 0; i < design::kDesignBlockSlots; ++i) {
        // kBlockEmpty marks a free slot, and scanning upward from slot 0 returns the lowest used
        // one.
        if (d.Blocks[i].BlockType != kBlockEmpty) return i;
    }
    return -1;
}

PageEditor EditorOfPage(ShownPage shown) {
    if (shown.page == kSuperstructurePage && shown.tab == 0) return PageEditor::WallBlocks;
    if (shown.page == kEarthPressurePage && shown.tab == 0) return PageEditor::ActingPoints;
    if (shown.page == kImprovedBodyPage && shown.tab == 0) return PageEditor::ImprovedLayers;
    // Unlike the other editors, the dimension page's editor answers on every tab.
    if (shown.page == kDimensionPage) return PageEditor::DimensionPoints;
    return PageEditor::None;
}

void ZoomAbout(geometry::SectionViewState& view, int bs_mode, double x, double y) {
    // Model Y grows upward while twips grow downward, hence the opposite signs for X and Y.
    const geometry::PointXY clicked{x / view.ViewScale + view.ViewLeftX,
                                    view.ViewTopY - y / view.ViewScale};
    // Any mode other than kViewZoomIn zooms out; ClickSectionView calls this only in the two zoom
    // modes.
    view.ViewScale *= bs_mode == kViewZoomIn ? 1.35 : 0.65;
    if (view.ViewScale > kMaxViewScale) view.ViewScale = kMaxViewScale;
    if (view.ViewScale < kMinViewScale) view.ViewScale = kMinViewScale;
    // Example: scale 100, left 0, click x 500 gives model X 5; zooming in makes the scale 135, and
    // with PicWidth 2700 the new left is 5 - 1350/135 = -5, centring X 5.
    view.ViewLeftX = clicked.X - (view.PicWidth / 2.0) / view.ViewScale;
    view.ViewTopY = clicked.Y + (view.PicHeight / 2.0) / view.ViewScale;
}

ClickOutcome ClickSectionView(const design::DesignData& d, geometry::PageFrameState& frame,
                              geometry::SectionViewState& view, ShownPage shown, int button,
                              double x, double y) {
    using Kind = ClickOutcome::Kind;
    // Only consulted after the right-button test, so leaving a zoom mode never needs a block.
    const bool any_block = FirstUsedBlock(d) >= 0;
    if (frame.bs_mode == kViewZoomIn || frame.bs_mode == kViewZoomOut) {
        if (button == kRightButton) {
            // After this, the next click goes to the page's editor instead of zooming.
            frame.bs_mode = kViewClicksToEditor;
            return {Kind::LeftZoomMode, PageEditor::None};
        }
        // A view never fitted has no scale to zoom from.
        if (!any_block || view.ViewScale <= 0.0) return {};
        ZoomAbout(view, frame.bs_mode, x, y);
        return {Kind::Zoomed, PageEditor::None};
    }
    if (!any_block) return {};
    const PageEditor editor = EditorOfPage(shown);
    // Pages and tabs without an editor ignore the click.
    if (editor == PageEditor::None) return {};
    return {Kind::ToEditor, editor};
}

PageOverlays OverlaysOfPage(const geometry::PageFrameState& frame,
                            const geometry::SectionViewState& view, ShownPage shown) {
    PageOverlays o;
    if (shown.page == kSuperstructurePage || shown.page == kImprovedBodyPage) {
        // Only a chosen block of slots 0 to 19 is highlighted.
        const int b = view.CurrentBlockIndex;
        const bool chosen = b >= 0 && b < design::kDesignBlockSlots;
        if (chosen && frame.ed_mode == geometry::kEditChooseBlock) o.highlight_block = true;
        if (chosen && (frame.ed_mode == geometry::kEditPickReference ||
                       frame.ed_mode == geometry::kEditMoveBlock)) {
            o.highlight_block = true;
            o.ref_marker = true;
        }
    }
    if (shown.page == kEarthPressurePage && (shown.tab == 0 || shown.tab == 1)) {
        o.action_points = true;
        // A negative SelectedPointIndex counts as no selection, so no span is drawn.
        o.layer_span = shown.tab == 1 && view.SelectedPointIndex >= 0;
    }
    if (shown.page == kDimensionPage) o.dimension_points = true;
    return o;
}

}  // namespace kostra::pages
