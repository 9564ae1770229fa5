#pragma once
// The state the section view, the input pages and the dialogs share: one object of each, owned by
// the main window and passed by reference.
#include <vector>

namespace kostra::geometry {

struct PointXY {
    double X = 0.0;
    double Y = 0.0;
};

// Extents of the block points at the last fit, before the margins (m); 0 where no block was
// found.
struct Extents {
    double DataLeftX = 0.0;
    double DataTopY = 0.0;
    double DataBottomY = 0.0;
    bool Found = false;
};

struct SectionViewState {
    // View transform: world metres (Y up) to picture-box twips (y down).
    double ViewLeftX = 0.0;
    double ViewTopY = 0.0;
    double ViewRightX = 0.0;
    double ViewBottomY = 0.0;
    double ViewScale = 0.0;  // twips per metre; 0 = never fitted
    int PicWidth = 0;        // usable size of the picture box, twips
    int PicHeight = 0;
    Extents BlockExtents;
    int LastHScroll = 0;
    int LastVScroll = 0;

    // Selection and work state.
    int CurrentBlockIndex = -1;
    int SelectedPointIndex = -1;
    int SelectedSide = 0;
    PointXY MarkerPoint;
    std::vector<PointXY> WorkPoints;  // WorkPointCount = WorkPoints.size()
};

// States of ed_mode, the mouse editors of the wall blocks (page 1) and the improved layers
// (page 2).
enum EditState : int {
    kEditIdle = 0,
    kEditChooseBlock = 1,    // a click chooses a block by its number label
    kEditOpenDialog = 2,     // a click opens the chosen block's dialog
    kEditPickReference = 3,  // a click picks the chosen block's reference vertex
    kEditMoveBlock = 4,      // each click moves the chosen block's reference vertex there
    kEditCopyBlock = 5,      // a click copies the chosen block there
    kEditCopyChoose = 6,     // copy: a free slot is checked, then a block is chosen
    kEditDeleteBlock = 7,    // a click deletes the chosen block
    kEditMoveLabel = 8,      // a click moves the chosen block's number label
};

// States of sn_mode, the dimension-line editor of the block division page: the four modes of
// the option group in order, each for one click.
enum DimensionEditState : int {
    kDimensionIdle = 0,
    kDimensionAddUpper = 1,
    kDimensionDeleteUpper = 2,
    kDimensionAddLower = 3,
    kDimensionDeleteLower = 4,
};

// States of bs_mode, the view's mouse mode: clicks go to the page's editor, or zoom.
enum ViewMouseMode : int {
    kViewClicksToEditor = 0,
    kViewZoomIn = 1,
    kViewZoomOut = 2,
};

// The input-page frame: page on show and the editing modes of the picture box.
struct PageFrameState {
    int tabs = 7;
    int tab_no = 0;
    int ed_mode = kEditIdle;               // state of the page's mouse editor (EditState)
    int sn_mode = kDimensionIdle;          // dimension-line editor (DimensionEditState)
    int bs_mode = kViewClicksToEditor;     // view mouse mode (ViewMouseMode)
    double body_box_value_on_focus = 0.0;  // improved-body box value when it got the focus
};

}  // namespace kostra::geometry
