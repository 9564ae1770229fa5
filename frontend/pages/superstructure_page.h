#pragma once
// Page 1 "上部工": the six mouse modes of the wall blocks, the two add buttons and the check
// points of the superstructure.
#include <array>

#include "frontend/pages/edit/superstructure_rules.h"
#include "frontend/pages/input_page.h"
#include "frontend/pages/page_control.h"
#include "frontend/pages/page_window.h"

class QGroupBox;
class QPushButton;

namespace kostra::ui {
class NumberBox;
}

namespace kostra::pages {

class SuperstructurePage : public InputPage, private WindowHost {
  public:
    explicit SuperstructurePage(PageWindow& window, QWidget* parent = nullptr);

    PageControl* widget() override { return control_; }
    void fill() override;
    void store() override;
    // The page switch's step: the editor idle, the boxes filled.
    void enter() override;
    // A click in the section view handed on by the frame (twips).
    void mouseDown(int button, double x, double y);

    ui::OptionGroup* modes() { return modes_; }
    QPushButton* addButton(int index) { return add_[index]; }
    ui::NumberBox* box(int index) { return boxes_[index]; }

  private:
    int SelectedMode() const override;
    CheckPointTexts texts() const;
    void build(QWidget* tab);

    PageControl* control_;
    ui::OptionGroup* modes_ = nullptr;
    QGroupBox* add_frame_ = nullptr;
    std::array<QPushButton*, 2> add_{};
    std::array<ui::NumberBox*, 4> boxes_{};
};

}  // namespace kostra::pages
