#pragma once
// What the main window asks of the drawing of the cross-section in pic_gm (SectionPicture).
#include <QWidget>

#include "frontend/ui/help_presenter.h"

namespace kostra::shell {

class PictureView {
  public:
    virtual ~PictureView() = default;
    virtual QWidget* widget() = 0;
    // Fits the view to the blocks of the design (sets the view transform); the system's
    // procedure.
    virtual void FitViewToBlocks() {}
    // Redraws the section (paintSection).
    virtual void paint() { widget()->update(); }
};

// The help viewer of the help menu and toolbar button 12.
using HelpPresenter = ui::HelpPresenter;

}  // namespace kostra::shell
