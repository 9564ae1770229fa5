#pragma once
// Page 4 "支持層": the bearing layer's kind with the frames of that kind, its parameters, the
// phi formula with the derived phi, Nr and Nq and their "→" buttons, and the three choices of
// the stability checks. The rules are those of the Qt-free page logic.
#include <QObject>
#include <array>

#include "frontend/pages/edit/bearing_layer_rules.h"
#include "frontend/pages/input_page.h"
#include "frontend/pages/page_control.h"
#include "frontend/pages/page_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kostra::ui {
class NumberBox;
class OptionGroup;
}  // namespace kostra::ui

namespace kostra::pages {

// Shows `id` as the selected button of the group (none for -1) without reporting it.
void ShowOption(ui::OptionGroup* group, int id);

class BearingLayerPage : public InputPage, private WindowHost {
  public:
    explicit BearingLayerPage(PageWindow& window, QWidget* parent = nullptr);

    PageControl* widget() override { return control_; }
    void fill() override;
    void store() override;

    ui::NumberBox* bearingBox(int i) const { return bearing_boxes_[i]; }
    QRadioButton* bearingOption(int i) const { return bearing_options_[i]; }
    QGroupBox* parameterFrame(int i) const { return parameter_frames_[i]; }
    QLabel* derived(int i) const { return derived_[i]; }  // lbl_gm11(14 + i)
    QPushButton* bearingButton(int i) const { return bearing_buttons_[i]; }
    QComboBox* phiFormulaList() const { return phi_formula_list_; }
    const BearingLayerValues& values() const { return v_; }

  private:
    void build(QWidget* tab);
    // The frames of the sandy and the clayey layer, the bearing formula and the sliding check,
    // with their boxes placed.
    void buildSandyFrame();
    void buildClayeyFrame();
    void buildBearingFormulaFrame();
    void buildSlidingFrame();
    // The list, the option groups and the boxes run the page's rules.
    void connectRules();
    // Frame i at `top` (twips from the top of the page control).
    QRect frameRect(int i, int top) const;
    void collect();
    void apply();
    // Runs a rule over the controls: collect, rule, show, and a failed lookup's message.
    template <typename Rule>
    void runRule(Rule rule);

    PageControl* control_;
    BearingLayerValues v_;
    bool applying_ = false;
    std::array<ui::NumberBox*, kBearingBoxes> bearing_boxes_{};
    std::array<QRadioButton*, 8> bearing_options_{};
    std::array<ui::OptionGroup*, 4> groups_{};
    std::array<QGroupBox*, 6> parameter_frames_{};
    std::array<QLabel*, 3> derived_{};
    std::array<QPushButton*, 3> bearing_buttons_{};
    QComboBox* phi_formula_list_ = nullptr;
};

}  // namespace kostra::pages
