#pragma once
// What the pages' logic needs of the main window: message boxes, the status bar, the section
// view, the modal block and layer dialogs, the page's mode buttons and the improved-body boxes.
// The Qt pages implement it; tests script it.
#include <string>

#include "frontend/data/design_data.h"
#include "frontend/geometry/view_state.h"
#include "frontend/pages/edit/page_frame_rules.h"

namespace kostra::pages {

class PageHost {
  public:
    virtual ~PageHost() = default;
    // Untitled box with the exclamation icon and an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // Panel 1 of the status bar.
    virtual void SetStatusText(const std::string& text) = 0;
    // Redraws the section view.
    virtual void Repaint() = 0;
    // Fits the view to the blocks without a redraw.
    virtual void FitViewToBlocks() = 0;
    // Fits the view, leaves a zoom mode and redraws.
    virtual void ShowWholeView() = 0;
    // The polygon (type 0) or rectangle (type 1) block dialog over CurrentBlockIndex, modal.
    virtual void ShowBlockDialog(int block_type) = 0;
    // The improved-soil layer dialog over CurrentBlockIndex, modal.
    virtual void ShowLayerDialog() = 0;
    // Index of the selected mode option of the page shown, -1 when none is selected.
    virtual int SelectedMode() const = 0;
    // Unchecks the improved-body page's mode buttons.
    virtual void ClearModeButtons() = 0;
    // Text of the improved-body box `index` (0 placement X, 1 placement Y, 2 width, 3 bottom).
    virtual std::string BodyBoxText(int index) const = 0;
    virtual void SetBodyBoxText(int index, const std::string& text) = 0;
};

// What every editor works on.
struct EditContext {
    design::DesignData& d;
    geometry::SectionViewState& view;
    geometry::PageFrameState& frame;
    PageHost& host;
};

// A click in twips of the section view as a model point (m).
geometry::PointXY ClickPoint(const geometry::SectionViewState& v, double X, double Y);

}  // namespace kostra::pages
