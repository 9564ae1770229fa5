#pragma once
// The tab "外力" of page 0: the named external forces of the wave and seismic cases above, the
// load table below, which shows one tide level (the strip tab_gm20) and one group of load cases
// (the options opt_gm20) at a time. Controls in arrays by index, object names carrying it
// (txt_gm19_23, txt_gm20_14); the rules are those of the Qt-free page logic, on values the
// page owns.
#include <QString>
#include <QWidget>
#include <array>

#include "frontend/data/design_data.h"
#include "frontend/pages/edit/external_forces_rules.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class QTabBar;

namespace kostra::ui {
class NumberBox;
class OptionGroup;
class TabControl;
}  // namespace kostra::ui

namespace kostra::pages {

class ExternalForcesTab : public QWidget {
    Q_OBJECT

  public:
    // The tab edits design through values, which the page's fill and store also use.
    ExternalForcesTab(design::DesignData& design, ExternalForcesValues& values,
                      QWidget* parent = nullptr);

    // The box texts into the values (the pair on show stays what the values hold), and the
    // values back into the controls, the strip and the options set to the pair on show without
    // running their rules.
    void collect();
    void apply();

    ui::NumberBox* forceBox(int i) const { return force_boxes_[i]; }
    ui::NumberBox* loadBox(int i) const { return load_boxes_[i]; }
    QTabBar* tideTabs() const { return tide_tabs_; }
    QRadioButton* groupOption(int i) const { return group_options_[i]; }
    QLabel* loadLabel(int i) const { return load_labels_[i]; }

  signals:
    // New text of status-bar panel 1.
    void hintChanged(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QGroupBox* buildForceFrame(int c);
    QWidget* buildLoadTable();
    // A number box; the tab rewrites its text when it is left.
    ui::NumberBox* newBox(QWidget* parent, const QString& name, int index, const char* format);
    void chooseTide(int tab);
    void chooseCaseGroup(int index);
    void forceBoxLeft(int index);
    void loadBoxLeft(int index);

    design::DesignData& design_;
    ExternalForcesValues& values_;
    bool applying_ = false;

    std::array<ui::NumberBox*, kExternalForceBoxes> force_boxes_{};
    std::array<ui::NumberBox*, kLoadTableBoxes> load_boxes_{};
    std::array<QLabel*, kLoadTableLabels> load_labels_{};
    std::array<QRadioButton*, 2> group_options_{};
    QTabBar* tide_tabs_ = nullptr;
    ui::TabControl* tides_ = nullptr;
    ui::OptionGroup* groups_ = nullptr;
};

}  // namespace kostra::pages
