#pragma once
// The window "偏心傾斜荷重の検討": the bearing-factor method for a clayey bearing layer. Per tide
// level a tab, per load case a row: tanθ, |ε| and Bk/Co of the resultant, the table steps chosen
// for them, a, b, Nc (editable), t1 and qa. OK writes the print data of every studied pair.
#include <QDialog>
#include <array>
#include <filesystem>

#include "frontend/results/bearing_factor_study.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kostra::ui {
class MessagePresenter;
class NumberBox;
}  // namespace kostra::ui

namespace kostra::results {

class TabPages;

class BearingFactorWindow : public QDialog {
    Q_OBJECT

  public:
    // Builds the window and runs its load (files read, failures shown through the presenter).
    BearingFactorWindow(design::DesignData& design, const std::filesystem::path& work_dir,
                        ui::MessagePresenter& presenter, QWidget* owner);

    // The controls of one case row of a tab.
    struct RowControls {
        std::array<QLabel*, 3> values{};    // tanθ, |ε|, Bk/Co (lbl_1)
        std::array<QComboBox*, 3> steps{};  // the step lists of the row (txt_1, cb1 to cb3)
        QLabel* a = nullptr;                // lbl_a1
        QLabel* b = nullptr;                // lbl_b1
        ui::NumberBox* nc = nullptr;        // txt_n1
        QLabel* t1 = nullptr;               // lbl_t1
        QLabel* qa = nullptr;               // lbl_q1
    };

    TabPages* tabs = nullptr;
    std::array<QWidget*, 4> frames{};
    std::array<std::array<RowControls, 4>, 4> rows{};  // [tide][load case]
    // Below the tabs: the rows of the tab shown that are not computed (計算不能 ×) and why.
    QLabel* note = nullptr;
    QPushButton* ok_button = nullptr;     // OK
    QPushButton* close_button = nullptr;  // ｷｬﾝｾﾙ

    const BearingFactorStudy& study() const { return study_; }

  private:
    void buildFrame(int tide);
    void showRow(int tide, int load_case);
    void showNote(int tide);
    void acceptStudy();

    BearingFactorStudy study_;
    std::filesystem::path work_dir_;
    ui::MessagePresenter& presenter_;
};

// Opens the window (object name Form8) modally over the owner, centred on the screen.
void ShowBearingFactorStudy(design::DesignData& design, const std::filesystem::path& work_dir,
                            ui::MessagePresenter& presenter, QWidget* owner);

}  // namespace kostra::results
