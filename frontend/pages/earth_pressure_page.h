#pragma once
// Page 6 "土圧作用": tab "土圧作用点" with the mouse mode, the selected acting point and its
// coordinates; tab "背面土層" with the selected backfill layer's soil. Edits go into the store
// at once; the rules are those of the Qt-free page logic.
#include <array>

#include "frontend/pages/edit/earth_pressure_rules.h"
#include "frontend/pages/input_page.h"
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

class EarthPressurePage : public InputPage, private WindowHost {
  public:
    explicit EarthPressurePage(PageWindow& window, QWidget* parent = nullptr);

    PageControl* widget() override { return control_; }
    // Both tabs from the design in the store; the layer tab gives way to the acting points
    // where a side has fewer than two.
    void fill() override;
    void store() override;
    // The page switch: "港外" when no mode is chosen.
    void enter() override;
    // The frame's tab change, after its check of the point counts.
    void tabChosen(int tab);
    void mouseDown(int button, double x, double y);

    QRadioButton* pointOption(int i) const { return point_options_[i]; }
    QRadioButton* layerOption(int i) const { return layer_options_[i]; }
    QRadioButton* kindOption(int i) const { return kind_options_[i]; }
    QPushButton* pointStepButton(int i) const { return point_step_buttons_[i]; }
    QPushButton* layerStepButton(int i) const { return layer_step_buttons_[i]; }
    QLabel* pointNumberLabel() const { return point_number_label_; }
    QLabel* layerNumberLabel() const { return layer_number_label_; }
    ui::NumberBox* pointBox(int i) const { return point_boxes_[i]; }
    ui::NumberBox* layerBox(int i) const { return layer_boxes_[i]; }

  private:
    void buildPointTab(QWidget* tab);
    void buildLayerTab(QWidget* tab);
    void collect();
    void apply();
    template <typename Rule>
    void runRule(Rule rule);

    PageControl* control_;
    EarthPressureValues v_;
    EarthPressureLogic logic_{ctx_, v_};
    bool applying_ = false;
    ui::OptionGroup* point_group_ = nullptr;
    ui::OptionGroup* layer_group_ = nullptr;
    ui::OptionGroup* kind_group_ = nullptr;
    std::array<QRadioButton*, 3> point_options_{};
    std::array<QRadioButton*, 2> layer_options_{};
    std::array<QRadioButton*, 2> kind_options_{};
    std::array<QPushButton*, 2> point_step_buttons_{};
    std::array<QPushButton*, 2> layer_step_buttons_{};
    QLabel* point_number_label_ = nullptr;
    QLabel* layer_number_label_ = nullptr;
    std::array<ui::NumberBox*, 2> point_boxes_{};
    std::array<ui::NumberBox*, kLayerBoxes> layer_boxes_{};
};

}  // namespace kostra::pages
