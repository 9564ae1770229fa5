#pragma once
// Page 6 "土圧作用": tab "土圧作用点" with the mouse mode, the selected acting point and its
// coordinates; tab "背面土層" with the selected backfill layer's soil. Edits go into the store
// at once; the rules are those of the Qt-free page logic.
#include <array>

#include "frontend/pages/edit/earth_pressure_page.h"
#include "frontend/pages/page_control.h"
#include "frontend/pages/page_window.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace kostra::ui {
class NumberBox;
class OptionGroup;
}  // namespace kostra::ui

namespace kostra::pages {

class EarthPressurePage : private WindowHost {
  public:
    explicit EarthPressurePage(PageWindow& window, QWidget* parent = nullptr);

    PageControl* widget() { return control_; }
    void store();
    // The page switch: "港外" when no mode is chosen.
    void switch_in();
    // The frame's tab change, after its check of the point counts.
    void tab_gm_Click(int tab);
    void mouseDown(int button, double x, double y);

    QRadioButton* opt_gm4(int i) const { return opt_gm4_[i]; }
    QRadioButton* opt_gm5(int i) const { return opt_gm5_[i]; }
    QRadioButton* opt_gmd5(int i) const { return opt_gmd5_[i]; }
    QPushButton* cmd_gm4(int i) const { return cmd_gm4_[i]; }
    QPushButton* cmd_gm5(int i) const { return cmd_gm5_[i]; }
    QLabel* lbl_gm4() const { return lbl_gm4_; }
    QLabel* lbl_gm5() const { return lbl_gm5_; }
    ui::NumberBox* txt_gm4(int i) const { return txt_gm4_[i]; }
    ui::NumberBox* txt_gm5(int i) const { return txt_gm5_[i]; }

  private:
    void BuildPointTab(QWidget* tab);
    void BuildLayerTab(QWidget* tab);
    void Collect();
    void Apply();
    template <typename Rule>
    void Run(Rule rule);

    PageControl* control_;
    EarthPressureValues v_;
    EarthPressureLogic logic_{ctx_, v_};
    bool applying_ = false;
    ui::OptionGroup* point_group_ = nullptr;
    ui::OptionGroup* layer_group_ = nullptr;
    ui::OptionGroup* kind_group_ = nullptr;
    std::array<QRadioButton*, 3> opt_gm4_{};
    std::array<QRadioButton*, 2> opt_gm5_{};
    std::array<QRadioButton*, 2> opt_gmd5_{};
    std::array<QPushButton*, 2> cmd_gm4_{};
    std::array<QPushButton*, 2> cmd_gm5_{};
    QLabel* lbl_gm4_ = nullptr;
    QLabel* lbl_gm5_ = nullptr;
    std::array<ui::NumberBox*, 2> txt_gm4_{};
    std::array<ui::NumberBox*, kLayerBoxes> txt_gm5_{};
};

}  // namespace kostra::pages
