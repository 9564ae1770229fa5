#pragma once
// The frame the seven input pages share: which page and tab is shown, the click in the section
// view (a zoom or the page's mouse editor) and the overlays the section view draws for the
// page shown. No Qt: the window asks these rules and carries out their answer.
#include "frontend/data/design_data.h"
#include "frontend/geometry/view_state.h"

namespace kostra::pages {

// Indexes of the page controls tab_gm(0) to tab_gm(6).
enum PageNumber {
    kConditionsPage = 0,
    kSuperstructurePage = 1,
    kImprovedBodyPage = 2,
    kSeabedPage = 3,
    kBearingLayerPage = 4,
    kDimensionPage = 5,
    kEarthPressurePage = 6,
};
inline constexpr int kInputPages = 7;

using geometry::kViewClicksToEditor;
using geometry::kViewZoomIn;
using geometry::kViewZoomOut;

// The toolbar buttons that show the view's mouse mode, by their place on the toolbar
// (object names Toolbar1_8 to Toolbar1_10); kNoViewButton: none pressed.
enum ViewButton : int {
    kNoViewButton = 0,
    kWholeViewButton = 8,
    kZoomInButton = 9,
    kZoomOutButton = 10,
};

// The zoom limits of ViewScale (twips per metre).
inline constexpr double kMaxViewScale = 10000.0;
inline constexpr double kMinViewScale = 0.00001;

// Buttons of a click in the section view, as the picture box reports them.
enum MouseButton { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// The page shown and its current tab.
struct ShownPage {
    int page = 0;
    int tab = 0;
};

// The mouse editor a click goes to.
enum class PageEditor {
    None,
    WallBlocks,      // page 1, tab 0
    ActingPoints,    // page 6, tab 0
    ImprovedLayers,  // page 2, tab 0
    DimensionPoints  // page 5, any tab
};

// Lowest used block slot (BlockType not -1), or -1.
int FirstUsedBlock(const design::DesignData& d);

// Editor of the page shown; None for the pages and tabs without one.
PageEditor EditorOfPage(ShownPage shown);

// What a click in the section view did.
struct ClickOutcome {
    enum class Kind {
        Nothing,       // ignored
        LeftZoomMode,  // right button in a zoom mode: default pointer, buttons released
        Zoomed,        // view changed about the clicked point: repaint
        ToEditor       // hand the click to `editor`
    };
    Kind kind = Kind::Nothing;
    PageEditor editor = PageEditor::None;
};

// sectionClicked: in a zoom mode the click zooms about its point (right button leaves the
// mode); otherwise it names the editor of the page shown. Nothing without a used block, except
// leaving a zoom mode.
ClickOutcome ClickSectionView(const design::DesignData& d, geometry::PageFrameState& frame,
                              geometry::SectionViewState& view, ShownPage shown, int button,
                              double x, double y);

// Zoom step of a click at (x, y) twips: scale by 1.35 (zoom in) or 0.65 (zoom out), clamp to the
// limits, the clicked world point to the middle of the picture.
void ZoomAbout(geometry::SectionViewState& view, int bs_mode, double x, double y);

// The overlays drawn after the section, by the page shown.
struct PageOverlays {
    bool highlight_block = false;   // current block in the highlight colours
    bool ref_marker = false;        // reference marker at MarkerPoint
    bool action_points = false;     // numbered acting points
    bool layer_span = false;        // span of the selected backfill layer
    bool dimension_points = false;  // dimension-line change points
};
PageOverlays OverlaysOfPage(const geometry::PageFrameState& frame,
                            const geometry::SectionViewState& view, ShownPage shown);

}  // namespace kostra::pages
