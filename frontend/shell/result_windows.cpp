/*
 * Hands each result window of frontend/results the main window's design, its work folder as a
 * standard string and its message presenter, with the caller's owner widget. The work folder is
 * where the windows read their files.
 */
#include "frontend/shell/result_windows.h"

#include "frontend/results/bearing_factor_window.h"
#include "frontend/results/chart_method_window.h"
#include "frontend/results/judgement_summary_window.h"
#include "frontend/shell/main_window.h"

namespace kostra::shell {

void QtResultWindows::showJudgementSummary(QWidget* owner) {
    results::ShowJudgementSummary(window_.design(), window_.workDir().toStdString(),
                                  window_.messages(), owner);
}

void QtResultWindows::showChartMethod(QWidget* owner) {
    results::ShowChartStudy(window_.design(), window_.workDir().toStdString(), window_.messages(),
                            owner);
}

// studyEccentricLoad asks for this window when BearingKind is not 0, and for the chart method
// otherwise.
void QtResultWindows::showBearingFactor(QWidget* owner) {
    results::ShowBearingFactorStudy(window_.design(), window_.workDir().toStdString(),
                                    window_.messages(), owner);
}

}  // namespace kostra::shell
