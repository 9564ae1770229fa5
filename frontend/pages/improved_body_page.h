#pragma once
// Page 2: tab "改良体" with the body's placement, width and bottom, the layer registration and
// the three mouse modes of the layers; tab "壁式の諸元" with the wall-type dimensions.
#include <array>

#include "frontend/pages/edit/improved_body_rules.h"
#include "frontend/pages/input_page.h"
#include "frontend/pages/page_control.h"
#include "frontend/pages/page_window.h"

class QPushButton;

namespace kostra::ui {
class NumberBox;
}

namespace kostra::pages {

class ImprovedBodyPage : public InputPage, private WindowHost {
  public:
    explicit ImprovedBodyPage(PageWindow& window, QWidget* parent = nullptr);

    PageControl* widget() override { return control_; }
    void fill() override;
    void store() override;
    void enter() override;
    void mouseDown(int button, double x, double y);

    QPushButton* registerButton() { return register_; }
    // Mode buttons opt_gm6(0) (hidden) to (3).
    ui::OptionGroup* modes() { return modes_; }
    // txt_gm6(0) to (4), then txt_gm7(0) to (4).
    ui::NumberBox* bodyBox(int index) { return body_[index]; }

  private:
    int SelectedMode() const override;
    void ClearModeButtons() override;
    std::string BodyBoxText(int index) const override;
    void SetBodyBoxText(int index, const std::string& text) override;
    void ShowLayerDialog() override;
    void buildBodyTab(QWidget* tab);
    void buildWallTab(QWidget* tab);
    ImprovedBodyTexts texts() const;

    PageControl* control_;
    QPushButton* register_ = nullptr;
    ui::OptionGroup* modes_ = nullptr;
    std::array<ui::NumberBox*, 5> body_{};
    std::array<ui::NumberBox*, 5> wall_{};
};

}  // namespace kostra::pages
