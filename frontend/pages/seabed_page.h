#pragma once
// Page 3 "海底面": the harbour-side and sea-side seabed inclinations, stored when the page is
// left.
#include <array>

#include "frontend/data/design_data.h"
#include "frontend/pages/input_page.h"
#include "frontend/pages/page_control.h"

namespace kostra::ui {
class NumberBox;
}

namespace kostra::pages {

class SeabedPage : public InputPage {
  public:
    explicit SeabedPage(design::DesignData& d, QWidget* parent = nullptr);

    PageControl* widget() override { return control_; }
    void fill() override;
    void store() override;
    // txt_gm9(0) harbour side, (1) sea side.
    ui::NumberBox* box(int index) { return slope_boxes_[index]; }

  private:
    design::DesignData& d_;
    PageControl* control_;
    std::array<ui::NumberBox*, 2> slope_boxes_{};
};

}  // namespace kostra::pages
