#pragma once
// Page 0 "設計条件" of the main window (tab_gm(0)): the tabs "基本条件", "地震時" and "外力",
// each on its frame fra_tb1(k). The controls carry their index in their object names
// (txt_gm1_22, opt_gm2_10, ...); the rules are those of the Qt-free page logic.
#include <QString>
#include <array>

#include "frontend/data/design_data.h"
#include "frontend/pages/edit/conditions_rules.h"
#include "frontend/pages/external_forces_tab.h"
#include "frontend/pages/input_page.h"
#include "frontend/pages/page_control.h"

class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kostra::ui {
class NumberBox;
class OptionGroup;
}  // namespace kostra::ui

namespace kostra::pages {

class ConditionsPage : public PageControl, public InputPage {
    Q_OBJECT

  public:
    explicit ConditionsPage(design::DesignData& design, QWidget* parent = nullptr);

    // FillConditionsPage and StoreConditionsPage over the controls.
    QWidget* widget() override { return this; }
    void fill() override;
    void store() override;
    // The page switch: the frames of all three tabs disabled, then the frame of the tab shown
    // enabled when the page is entered.
    void disableTabFrames() override;
    void enter() override;

    QFrame* tabFrame(int k) const { return tab_frames_[k]; }
    ui::NumberBox* basicBox(int i) const { return basic_boxes_[i]; }
    ui::NumberBox* seismicBox(int i) const { return seismic_boxes_[i]; }
    QRadioButton* basicOption(int i) const { return basic_options_[i]; }
    QRadioButton* seismicOption(int i) const { return seismic_options_[i]; }
    QCheckBox* caseCheck(int i) const { return case_checks_[i]; }
    QCheckBox* seismicCheck(int i) const { return seismic_checks_[i]; }
    QLabel* seismicFormula() const { return seismic_formula_; }
    ExternalForcesTab& forcesTab() const { return *forces_tab_; }
    const ConditionsPageValues& values() const { return values_; }

  signals:
    // New text of status-bar panel 1.
    void hintChanged(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildBasicTab(QFrame* frame);
    // The basic tab's frames, each with its boxes placed.
    QGroupBox* buildShapeFrame(QWidget* tab);
    QGroupBox* buildStressFrame(QWidget* tab);
    QGridLayout* buildWaterRows(QWidget* tab);
    QGroupBox* buildSafetyFrame(QWidget* tab);
    QGroupBox* buildTideFrame(QWidget* tab);
    QGroupBox* buildCaseGrid(QWidget* tab);
    QGroupBox* buildAtRestFrame(QWidget* tab);
    QGroupBox* buildClayFrame(QWidget* tab);
    void buildSeismicTab(QFrame* frame);
    // The seismic tab's frames, each with its boxes and options placed.
    QGroupBox* buildSeismicCoefFrame(QWidget* tab);
    QGroupBox* buildApparentFrame(QWidget* tab);
    QGroupBox* buildSeismicClayFrame(QWidget* tab);
    // A frame or option of the seismic tab, watched for the hints of the mouse moves.
    QGroupBox* newSeismicFrame(QWidget* tab, int index, const QString& caption);
    QRadioButton* newSeismicOption(QWidget* parent, int index, const QString& caption);
    // A number box; the page rewrites its text when it is left.
    ui::NumberBox* newBox(QWidget* parent, const QString& name, int index, const char* format);
    QRadioButton* newOption(QWidget* parent, const QString& name, int index,
                            const QString& caption);
    void tabChosen(int tab);
    // Controls into values_ (everything but the option selections, which only the rules
    // change), and values_ back into the controls without running any rule.
    void collect();
    void apply();
    void basicOptionChosen(int index);
    void seismicOptionChosen(int index);
    void seismicTextChanged(int index);
    void basicBoxLeft(int index);
    void seismicBoxLeft(int index);
    void seismicMouseMove(SeismicHintSource source, int index);

    design::DesignData& design_;
    ConditionsPageValues values_;
    bool applying_ = false;

    std::array<QFrame*, 3> tab_frames_{};
    std::array<ui::NumberBox*, kConditionsTextBoxes> basic_boxes_{};
    std::array<ui::NumberBox*, kSeismicTextBoxes> seismic_boxes_{};
    std::array<QRadioButton*, 5> basic_options_{};
    std::array<QRadioButton*, 14> seismic_options_{};
    std::array<QCheckBox*, 17> case_checks_{};
    std::array<QCheckBox*, 2> seismic_checks_{};
    ui::OptionGroup* shape_group_ = nullptr;
    ui::OptionGroup* clay_group_ = nullptr;
    std::array<ui::OptionGroup*, 4> seismic_groups_{};
    QGroupBox* stress_frame_ = nullptr;  // fra_gm1(2)
    QLabel* first_stress_label_ = nullptr;
    QLabel* shear_stress_label_ = nullptr;
    QLabel* seismic_formula_ = nullptr;
    ExternalForcesTab* forces_tab_ = nullptr;
    std::array<QGroupBox*, 8> seismic_frames_{};
};

}  // namespace kostra::pages
