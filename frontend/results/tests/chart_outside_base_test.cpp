// A design whose resultant lies outside the base: the block-type example under a wave pressure
// five times its own at H.W.L. in the wave crest, run through the four programs. The run has the
// pair's ground reaction and bearing capacity as not computed; the chart-method window and its
// print data must say so too, with the reason, rather than read a chart the point is not on.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/cp932.h"
#include "frontend/results/bearing_factor_window.h"
#include "frontend/results/chart_method.h"
#include "frontend/results/chart_method_window.h"
#include "frontend/results/judgement_summary.h"
#include "frontend/results/study_input.h"
#include "frontend/results/tab_pages.h"
#include "frontend/ui/number_box.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/viewer_fixture.h"

namespace kostra::results {
namespace {

namespace fs = std::filesystem;

TEST(ResultantOutsideTheBase, ChartWindowAndPrintSayNotComputed) {
    kostra::testing::TempFolder dir;
    design::DesignData d;
    const auto heavy_wave = [](design::DesignData& x) {
        x.WaveForces[0][0][design::WaveForceSlot::WavePressure] *= 5;  // 4900 kN/m at -3.2 m
    };
    viewer::testing::run_variant(dir.path(), "block_type", heavy_wave);
    if (HasFatalFailure()) return;
    for (const auto& e : examples::example_designs()) {
        if (e.name == "block_type") e.build(d, example_chain::kSource / "data");
    }
    heavy_wave(d);
    for (int k = 0; k < kChartCount; ++k) {
        const std::string name(ChartFileName(k));
        fs::copy_file(example_chain::kSource / "data" / name, dir / name);
    }

    // The pair as the run handed it over: e = |(Mr - Mo) / V - B / 2| = 21.371 m beyond half
    // the base width 20 m, and the ground reaction not computed.
    EccentricLoadRecord load;
    std::string error;
    ASSERT_TRUE(parse_eccentric_load_text(*read_file(dir / "CAL_HEN.DAT"), load, error)) << error;
    const EccentricLoadTide& hwl = load.tides[0];
    EXPECT_NEAR(hwl.eccentricity[0],
                std::fabs((hwl.resisting_moment[0] - hwl.overturning_moment[0]) / hwl.vertical[0] -
                          hwl.base_width / 2),
                0.0005);
    EXPECT_EQ(hwl.eccentricity[0], 21.371);
    EXPECT_EQ(hwl.base_width, 20.0);
    EXPECT_TRUE(not_computed(hwl.reaction[0]));
    JudgementSummary summary;
    ASSERT_EQ(summary.load(dir.path()), "");
    EXPECT_EQ(summary.rows(0, 0, d.ImprovementType)[2].text, kNotComputedText);  // 支持力

    ui::ScriptedMessagePresenter boxes;
    ChartMethodWindow f(d, dir.path(), boxes, nullptr);
    f.show();
    EXPECT_TRUE(boxes.boxes().empty());
    const auto& r = f.rows[0][0];
    // tanθ = 5066.759 / 3731.072 and |ε| = 2 × 21.371 / 20, the resultant's own figures.
    EXPECT_EQ(r.tan->text(), "1.358");
    EXPECT_EQ(r.ratio->text(), "2.137");
    EXPECT_EQ(r.f->text(), "計算不能");
    EXPECT_EQ(r.n->text(), "");
    EXPECT_FALSE(r.n->isEnabledTo(f.frames[0]));
    EXPECT_FALSE(r.phi->isEnabledTo(f.frames[0]));
    EXPECT_EQ(r.phi->currentIndex(), -1);
    EXPECT_EQ(f.notes[0]->text(),
              "計算不能 ×：合力の作用位置が改良体の底面の外にあります（e ≧ B/2）。");
    EXPECT_EQ(r.f->toolTip(), "合力の作用位置が改良体の底面の外にあります（e ≧ B/2）。");
    // The other pairs read their charts as before.
    for (int t = 0; t < 2; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (t == 0 && c == 0) continue;
            SCOPED_TRACE(::testing::Message() << t << c);
            EXPECT_TRUE(f.rows[t][c].n->isEnabledTo(f.frames[t]));
            EXPECT_GT(f.study().row(t, c).ChartN, 0.0);
            EXPECT_NE(f.rows[t][c].f->text(), "計算不能");
        }
    }
    EXPECT_EQ(f.notes[1]->text(), "");
    ui::testing::SaveScreenshot(&f, "form7_resultant_outside_the_base");

    QTest::mouseClick(f.ok_button, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().empty());
    // The pair's page: its loads, the reason with its figures, and ＯＵＴ; no chart is read, so
    // none is drawn and none is named.
    auto lines = split_lines(cp932_to_utf8(*read_file(dir / "DB005SHK.PDT")));
    ASSERT_GT(lines.size(), 2u);
    lines.erase(lines.begin() + 1);  // the run's date and title
    const std::vector<std::string> want = {
        "偏心荷重　[H.W.L.  ]波圧時,波の山",
        "$1  QVX_HKGN.PFM",
        "00   5066.759",
        "01    3731.072",
        "02   1.358",
        "03  21.371",
        "04  20.000",
        "05   2.137",
        "07  1.000",
        "17  図表による方法",
        "16  合力の作用位置が改良体の底面の外にある（e = 21.371 m ≧ B / 2 = 10.000 m）。",
        "11  ＯＵＴ",
        "$E"};
    EXPECT_EQ(lines, want);
    EXPECT_FALSE(fs::exists(dir / chart_drawing_file_name(0, 0)));
    EXPECT_TRUE(fs::exists(dir / study_print_file_name(0, 1)));
    EXPECT_TRUE(fs::exists(dir / chart_drawing_file_name(0, 1)));

    // Laid out by the report viewer: every field placed once, the reason and the verdict on the
    // page, no safety factor or chart.
    const viewer::FormLibrary library(viewer::testing::kInstalledForms);
    EXPECT_EQ(
        viewer::testing::joined_faults(viewer::testing::audit_fixed_forms(
            dir.path(), [](const std::string& n) { return n.starts_with("QVX_HKG"); }, library)),
        "");
    const auto pages = viewer::testing::laid_out(dir.path(), "DB005SHK.PDT");
    ASSERT_EQ(pages.size(), 1u);
    const std::string text = viewer::testing::all_text(pages);
    for (const char* expected :
         {"計算不能：合力の作用位置が改良体の底面の外にある（e = 21.371 m ≧ B / 2 = 10.000 m）。",
          "= 計算不能", "計算できない検討は ＯＵＴ とする。", "21.371", "5066.759"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    for (const char* absent : {"Ｏ.Ｋ.", "Q = γ", "F = Q", "φ ="}) {
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
    }
    viewer::testing::save_pages(pages, "chart_print_resultant_outside_the_base");
}

// The wall-type example (clayey bearing layer) under the same heavy wave: e = 23.217 m beyond
// half the base width 22 m. The bearing-factor window and page say not computed too, rather than
// take Nc = (1 - |ε|) / tanθ below 0 and a qa from it.
TEST(ResultantOutsideTheBase, BearingFactorWindowAndPrintSayNotComputed) {
    kostra::testing::TempFolder dir;
    const auto heavy_wave = [](design::DesignData& x) {
        x.WaveForces[0][0][design::WaveForceSlot::WavePressure] *= 5;
    };
    viewer::testing::run_variant(dir.path(), "wall_type", heavy_wave);
    if (HasFatalFailure()) return;
    fs::copy_file(example_chain::kSource / "data" / "KS_AB.CSV", dir / "KS_AB.CSV");
    design::DesignData d;
    for (const auto& e : examples::example_designs()) {
        if (e.name == "wall_type") e.build(d, example_chain::kSource / "data");
    }
    heavy_wave(d);
    EccentricLoadRecord load;
    std::string error;
    ASSERT_TRUE(parse_eccentric_load_text(*read_file(dir / "CAL_HEN.DAT"), load, error)) << error;
    EXPECT_EQ(load.tides[0].eccentricity[0], 23.217);
    EXPECT_EQ(load.tides[0].base_width, 22.0);
    ASSERT_TRUE(not_computed(load.tides[0].reaction[0]));

    ui::ScriptedMessagePresenter boxes;
    BearingFactorWindow f(d, dir.path(), boxes, nullptr);
    f.show();
    EXPECT_TRUE(boxes.boxes().empty());
    const auto& r = f.rows[0][0];
    EXPECT_EQ(r.values[1]->text(), "2.111");  // |ε| = 2 × 23.217 / 22
    EXPECT_EQ(r.t1->text(), "計算不能");
    EXPECT_EQ(r.qa->text(), "計算不能");
    EXPECT_EQ(r.nc->text(), "");
    EXPECT_EQ(r.a->text(), "***");
    EXPECT_FALSE(r.nc->isEnabledTo(f.frames[0]));
    for (QComboBox* step : r.steps) {
        EXPECT_FALSE(step->isEnabledTo(f.frames[0]));
        EXPECT_EQ(step->currentIndex(), -1);
    }
    EXPECT_EQ(f.note->text(),
              "計算不能 ×：合力の作用位置が改良体の底面の外にあります（e ≧ B/2）。");
    // The wave trough of the same tide level is computed as before.
    EXPECT_TRUE(f.rows[0][1].nc->isEnabledTo(f.frames[0]));
    EXPECT_GT(f.study().row(0, 1).AllowableQa, 0.0);
    ui::testing::SaveScreenshot(&f, "form8_resultant_outside_the_base");
    // Another tab has no such row: no note.
    f.tabs->control().setTab(2);
    EXPECT_EQ(f.note->text(), "");
    f.tabs->control().setTab(0);

    QTest::mouseClick(f.ok_button, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().empty());
    const std::string bytes = cp932_to_utf8(*read_file(dir / "DB005SHK.PDT"));
    EXPECT_NE(bytes.find("$1  QVX_HKGN.PFM\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("17  支持力係数による方法\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("\r\n07  "), std::string::npos) << bytes;
    const auto pages = viewer::testing::laid_out(dir.path(), "DB005SHK.PDT");
    ASSERT_EQ(pages.size(), 1u);
    const std::string text = viewer::testing::all_text(pages);
    for (const char* expected :
         {"（支持力係数による方法）",
          "計算不能：合力の作用位置が改良体の底面の外にある（e = 23.217 m ≧ B / 2 = 11.000 m）。",
          "= 計算不能", "計算できない検討は ＯＵＴ とする。"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    for (const char* absent : {"9999", "Ｏ.Ｋ.", "Nc = (1", "設計安全率", "図表"}) {
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
    }
    viewer::testing::save_pages(pages, "bearing_factor_print_resultant_outside_the_base");
}

}  // namespace
}  // namespace kostra::results
