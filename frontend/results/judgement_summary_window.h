#pragma once
// The window "安定計算結果": the judgement summary of the last run, one tide level per tab and one
// load case per button, seven check rows with their marks. It reads CAL_ANZ.DAT each time it opens
// and changes nothing.
#include <QDialog>
#include <array>
#include <filesystem>

#include "frontend/results/judgement_summary.h"

class QLabel;
class QPushButton;

namespace kostra::design {
struct DesignData;
}
namespace kostra::ui {
class MessagePresenter;
}

namespace kostra::results {

class TabPages;

class JudgementSummaryWindow : public QDialog {
    Q_OBJECT

  public:
    // Builds the window and runs its load: reads the file, shows a failure through the
    // presenter, sets the tabs and buttons by the studied tide levels and load cases.
    JudgementSummaryWindow(const design::DesignData& design, const std::filesystem::path& work_dir,
                           ui::MessagePresenter& presenter, QWidget* owner);

    // The labels of one tab.
    struct TabLabels {
        QLabel* item_heading = nullptr;                // Label0 "検討項目"
        QLabel* load_case = nullptr;                   // lbl_kt, the load case shown
        QLabel* external_heading = nullptr;            // Label1 "外部安定"
        QLabel* internal_heading = nullptr;            // Label2 "内部安定"
        std::array<QLabel*, kSummaryRows> headings{};  // Label3 to Label9
        std::array<QLabel*, kSummaryRows> rows{};      // lbl_katu ... lbl_nuke
        std::array<QLabel*, kSummaryRows> marks{};     // lbl_sw1 to lbl_sw7
    };

    // Above the tabs after a run that stopped: "計算は inwork で中断しました。…" (hidden
    // otherwise).
    QLabel* stop_notice = nullptr;
    TabPages* tabs = nullptr;
    std::array<QPushButton*, 4> case_buttons{};
    QPushButton* close_button = nullptr;
    std::array<TabLabels, 4> tab_labels;

  private:
    void loadSummary(const std::filesystem::path& work_dir, ui::MessagePresenter& presenter);
    void showCaseResults(int tide, int load_case);
    void tideTabChosen();

    const design::DesignData& design_;
    JudgementSummary summary_;
};

// Opens the window (object name Form6) modally over the owner, centred on the screen.
void ShowJudgementSummary(const design::DesignData& design, const std::filesystem::path& work_dir,
                          ui::MessagePresenter& presenter, QWidget* owner);

}  // namespace kostra::results
