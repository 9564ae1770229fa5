#pragma once
// The window "偏心傾斜荷重の検討": the chart method for a sandy bearing layer. Per tide level a
// tab, per load case a row: tanθ and |ε| of the resultant, the φ of the chart, N (read off the
// chart or typed), F and the design safety factor. A row whose chart cannot be read (a resultant
// outside the base) shows 計算不能 × with the reason under the table. OK writes the print data
// and the chart drawing of every studied pair.
#include <QDialog>
#include <array>
#include <filesystem>

#include "common/field_domains.h"
#include "frontend/results/chart_study.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kostra::ui {
class MessagePresenter;
class NumberBox;
}  // namespace kostra::ui

namespace kostra::results {

class TabPages;

class ChartMethodWindow : public QDialog {
    Q_OBJECT

  public:
    // Builds the window and runs its load (files read, failures shown through the presenter).
    ChartMethodWindow(const design::DesignData& design, const std::filesystem::path& work_dir,
                      ui::MessagePresenter& presenter, QWidget* owner);

    // The controls of one case row of a tab.
    struct RowControls {
        QLabel* tan = nullptr;              // lbl_1 .. lbl_4
        QLabel* ratio = nullptr;            // lbl_5 .. lbl_8
        QComboBox* phi = nullptr;           // the φ list of the row (txt_p1 with cb_1)
        ui::NumberBox* n = nullptr;         // txt_n1 .. txt_n4
        QLabel* f = nullptr;                // lbl_9 .. lbl_12
        ui::NumberBox* required = nullptr;  // txt_f1 .. txt_f4
    };

    TabPages* tabs = nullptr;
    std::array<QWidget*, 4> frames{};
    std::array<std::array<RowControls, 4>, 4> rows{};  // [tide][load case]
    // Under each tab's table: the rows not computed (計算不能 ×) and why.
    std::array<QLabel*, 4> notes{};
    QPushButton* ok_button = nullptr;
    QPushButton* close_button = nullptr;  // ｷｬﾝｾﾙ

    const ChartStudy& study() const { return study_; }

  private:
    void buildFrame(int tide);
    void showRow(int tide, int load_case);
    void showNote(int tide);
    void acceptStudy();
    // What N takes in row (t, c): 0 to the N of its chart's outer curve.
    field_domains::Domain nDomain(int t, int c) const;
    // Refuses the value of box on tide tab t, outside domain, by the box's name.
    void refuseStudyBox(int t, ui::NumberBox* box, const field_domains::Domain& domain);

    ChartStudy study_;
    std::filesystem::path work_dir_;
    ui::MessagePresenter& presenter_;
};

// Opens the window (object name Form7) modally over the owner, centred on the screen.
void ShowChartStudy(const design::DesignData& design, const std::filesystem::path& work_dir,
                    ui::MessagePresenter& presenter, QWidget* owner);

}  // namespace kostra::results
