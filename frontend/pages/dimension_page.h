#pragma once
// Page 5 "寸法線": four modes registering and removing the change points of the upper and lower
// dimension lines by mouse.
#include "frontend/pages/input_page.h"
#include "frontend/pages/page_control.h"
#include "frontend/pages/page_window.h"

namespace kostra::pages {

class DimensionPage : public InputPage, private WindowHost {
  public:
    explicit DimensionPage(PageWindow& window, QWidget* parent = nullptr);

    PageControl* widget() override { return control_; }
    // The page switch's step: the first option when none is selected.
    void enter() override;
    void mouseDown(int button, double x, double y);
    ui::OptionGroup* modes() { return modes_; }

  private:
    int SelectedMode() const override;

    PageControl* control_;
    ui::OptionGroup* modes_ = nullptr;
};

}  // namespace kostra::pages
