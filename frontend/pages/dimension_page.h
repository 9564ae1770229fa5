#pragma once
// Page 5 "寸法線": four modes registering and removing the change points of the upper and lower
// dimension lines by mouse.
#include "frontend/pages/page_control.h"
#include "frontend/pages/page_window.h"

class QButtonGroup;

namespace kostra::pages {

class DimensionPage : private WindowHost {
  public:
    explicit DimensionPage(PageWindow& window, QWidget* parent = nullptr);

    PageControl* widget() { return control_; }
    // The page switch's step: the first option when none is selected.
    void switch_in();
    void mouseDown(int button, double x, double y);
    QButtonGroup* modes() { return modes_; }

  private:
    int SelectedMode() const override;

    PageControl* control_;
    QButtonGroup* modes_ = nullptr;
};

}  // namespace kostra::pages
