// A check that ends without a value, through the whole chain on a changed example pair: it is
// OUT and not computed in CAL_ANZ.DAT, and the summary window shows "計算不能 ×" in its row,
// never a comparison with a value the check did not compute.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/eccentric_load_file.h"
#include "common/judgement_table.h"
#include "examples/example_designs.h"
#include "examples/tests/chain_support.h"
#include "frontend/results/judgement_summary_window.h"
#include "frontend/results/tab_pages.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"

namespace kostra::results {
namespace {

namespace fs = std::filesystem;

// The window's rows: the value, required value and flag of each in the judgement table.
CheckSlots row_slots(int row, int type) {
    switch (row) {
        case 0:
            return kSlidingCheck;
        case 1:
            return kOverturningCheck;
        case 2:
            return kBearingCheck;
        case 3:
            return type == kImprovementTangentCircle ? kInternalStressCheck : kToePressureCheck;
        case 4:
            return kShearCheck;
        case 5:
            return kShortWallShearCheck;
        default:
            return kPullOutCheck;
    }
}

TEST(EarlyEndThroughTheWindow, EveryCheckEndedEarlyIsOutAndNotComputed) {
    struct Case {
        const char* what;
        const char* example;
        int line;  // of the condition file, replaced whole
        const char* text;
        int load_case;          // of tide level 0
        std::vector<int> rows;  // not computed; the other rows of the pair keep their values
        bool no_band = false;   // the shear has no band outside the spread: it passes, says so
    };
    const Case cases[] = {
        // Check point Y -10 -> 5, the wall body's crest: the spread line meets the top beyond
        // the improved body's edge. Nothing lies outside the spread, nothing is sheared off: the
        // shear passes without a value.
        {"no shear plane, block type", "block_type", 385, "5", 0, {}, true},
        // The harbour-side check point at the wall body's crest, 5.5: the same. The short walls
        // take no band and are computed.
        {"no shear plane, wall type", "wall_type", 391, "5.5", 1, {}, true},
        // A wave force of 98,000 kN/m: the resultant leaves the base at the heel.
        {"resultant outside the base, block type",
         "block_type",
         480,
         "98000,0,0,0,0,0,0,0",
         0,
         {2, 3, 4}},
        {"resultant outside the base, tangent circle",
         "tangent_circle",
         480,
         "98000,0,0,0,0,0,0,0",
         0,
         {2, 3}},
        // The wave force cancels the active earth pressure 166.759: no horizontal force to
        // divide by.
        {"no horizontal force", "block_type", 480, "-166.759,0,0,0,0,0,0,0", 0, {0}},
        // An uplift of 42,000 kN/m: nothing presses on the base, which has no friction either,
        // and the body does not stand on its toe.
        {"the base lifted", "block_type", 481, "42000", 0, {0, 1, 2, 3, 4}},
    };
    design::DesignData designs[3];
    const char* names[3] = {"block_type", "wall_type", "tangent_circle"};
    for (const auto& e : examples::example_designs()) {
        for (int k = 0; k < 3; ++k) {
            if (e.name == names[k]) e.build(designs[k], example_chain::kSource / "data");
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kostra::testing::TempFolder dir;
        example_chain::prepare_work_folder(dir.path(), c.example);
        auto lines = *read_lines(dir / "VELQJKN.CAL");
        ASSERT_NE(lines[c.line - 1], c.text);
        lines[c.line - 1] = c.text;
        std::string bytes;
        for (const auto& l : lines) bytes += l + "\r\n";
        ASSERT_TRUE(write_file(dir / "VELQJKN.CAL", bytes));
        example_chain::run_chain(dir.path());
        if (HasFatalFailure()) return;

        const design::DesignData& d = designs[std::string(c.example) == "block_type"  ? 0
                                              : std::string(c.example) == "wall_type" ? 1
                                                                                      : 2];
        const int type = d.ImprovementType;
        JudgementTable table;
        std::string error;
        ASSERT_TRUE(
            parse_judgement_text(example_chain::file_bytes(dir / "CAL_ANZ.DAT"), table, error))
            << error;

        ui::ScriptedMessagePresenter boxes;
        JudgementSummaryWindow summary(d, dir.path(), boxes, nullptr);
        summary.show();
        QTest::mouseClick(summary.case_buttons[c.load_case], Qt::LeftButton);
        const auto& labels = summary.tab_labels[summary.tabs->control().tab()];
        const int used = type == kImprovementBlock ? 5 : type == kImprovementWall ? 7 : 4;
        for (int row = 0; row < used; ++row) {
            SCOPED_TRACE(row);
            const CheckSlots s = row_slots(row, type);
            const double value = table.computed[0][c.load_case][s.item];
            const double required = table.required[0][c.load_case][s.required];
            const std::string shown =
                (labels.rows[row]->text() + " " + labels.marks[row]->text()).toStdString();
            const bool early = std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end();
            if (early) {
                EXPECT_EQ(table.out_flag[0][c.load_case][s.flag], 1);
                EXPECT_TRUE(value == kNotComputed || required == kNotComputed)
                    << value << " " << required;
                EXPECT_EQ(shown, "計算不能 ×");
            } else {
                EXPECT_NE(value, kNotComputed);
                EXPECT_EQ(shown.find("計算不能"), std::string::npos) << shown;
            }
            if (c.no_band && row == 4) {
                EXPECT_EQ(shown, "せん断面なし（d ≦ 0） ○");
            }
        }
        if (c.line == 481) {
            // No eccentricity is handed to the eccentric-load study either.
            EccentricLoadRecord hen;
            ASSERT_TRUE(parse_eccentric_load_text(example_chain::file_bytes(dir / "CAL_HEN.DAT"),
                                                  hen, error))
                << error;
            EXPECT_EQ(hen.tides[0].eccentricity[0], kNotComputed);
            EXPECT_EQ(hen.tides[0].reaction[0], kNotComputed);
        }
        if (c.line == 384) ui::testing::SaveScreenshot(&summary, "form6_no_shear_plane");
    }
}

}  // namespace
}  // namespace kostra::results
