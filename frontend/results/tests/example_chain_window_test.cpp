// The wall-type example (clayey bearing layer) run through the four programs, then opened in
// the judgement summary and the bearing-factor window as the designer would after the run.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "examples/example_designs.h"
#include "examples/tests/chain_support.h"
#include "frontend/results/bearing_factor_window.h"
#include "frontend/results/judgement_summary_window.h"
#include "frontend/results/tab_pages.h"
#include "frontend/ui/number_box.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"

namespace kostra::results {
namespace {

namespace fs = std::filesystem;

TEST(ExampleThroughTheWindows, WallTypeEveryStudiedPairComputedAndPrinted) {
    kostra::testing::TempFolder dir;
    example_chain::prepare_work_folder(dir.path(), "wall_type");
    example_chain::run_chain(dir.path());
    // A fatal failure inside run_chain only ends that helper, so the test has to stop here itself.
    if (HasFatalFailure()) return;
    // The bearing-factor study loads KS_AB.CSV from the work folder, so the table is copied in
    // after the run.
    fs::copy_file(example_chain::kSource / "data" / "KS_AB.CSV", dir / "KS_AB.CSV");

    design::DesignData d;
    // The design is built from the same example the chain ran, so CaseSkip matches the pairs in
    // the result files.
    for (const auto& e : examples::example_designs()) {
        if (e.name == "wall_type") e.build(d, example_chain::kSource / "data");
    }
    ASSERT_EQ(d.BearingKind, 1);
    ui::ScriptedMessagePresenter boxes;

    JudgementSummaryWindow summary(d, dir.path(), boxes, nullptr);
    summary.show();
    const auto& rows = summary.tab_labels[summary.tabs->control().tab()].rows;
    // A row beginning with "***" would mean a result missing from the files.
    for (QLabel* row : rows)
        EXPECT_FALSE(row->text().startsWith("***")) << row->text().toStdString();
    ui::testing::SaveScreenshot(&summary, "form6_wall_type_example");

    BearingFactorWindow f(d, dir.path(), boxes, nullptr);
    f.show();
    int studied = 0;
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            // A pair with a nonzero CaseSkip is not studied and has no row to check.
            if (d.CaseSkip[t][c] != 0) continue;
            ++studied;
            const auto& r = f.rows[t][c];
            SCOPED_TRACE(::testing::Message() << t << c);
            EXPECT_NE(r.values[0]->text(), "***");
            // An a of "0.00" is what a study shows when it took no value from the table.
            EXPECT_NE(r.a->text(), "0.00");
            EXPECT_NE(r.qa->text(), "***");
            EXPECT_GT(f.study().row(t, c).AllowableQa, 0.0);
        }
    }
    EXPECT_GE(studied, 4);
    ui::testing::SaveScreenshot(&f, "form8_wall_type_example");
    // OK writes the print files. No message box may appear, and a print file must exist exactly
    // for each studied pair.
    QTest::mouseClick(f.ok_button, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().empty());
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(fs::exists(dir / study_print_file_name(t, c)), d.CaseSkip[t][c] == 0)
                << t << c;
        }
    }
}

}  // namespace
}  // namespace kostra::results
