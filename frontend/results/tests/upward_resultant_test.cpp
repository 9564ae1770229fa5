// A resultant that does not press on the base (V ≦ 0): the run gives its V and H but no e or
// |ε|. Both study windows and their pages must give V as the reason, with its figure, and leave
// no line of the page without its value.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/cp932.h"
#include "frontend/results/bearing_factor_window.h"
#include "frontend/results/chart_method_window.h"
#include "frontend/results/study_input.h"
#include "frontend/results/tests/chart_fixture.h"
#include "frontend/results/tests/study_fixture.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/viewer_fixture.h"

namespace kostra::results {
namespace {

// The laid-out page's rows, checked for the reason and for lines that end in a bare "=" or unit.
void expect_page_says_why(const std::filesystem::path& dir, const char* v_figure,
                          const char* method, const char* screenshot) {
    const auto pages = viewer::testing::laid_out(dir, "DB005SHK.PDT");
    ASSERT_EQ(pages.size(), 1u);
    const auto rows = viewer::testing::text_rows(pages);
    std::string all;
    for (const std::string& r : rows) {
        all += r + "\n";
        for (const char* bare : {"=", "= m", "= kN/m"}) {
            EXPECT_FALSE(r.ends_with(bare)) << r;
        }
    }
    const std::string reason =
        std::string("計算不能：合力の鉛直力が下向きでない（V = ") + v_figure + " kN/m ≦ 0）。";
    for (const std::string& expected :
         {reason, std::string("e = 求められない（V ≦ 0）"),
          std::string("|ε| = 2|e| / B = 求められない（V ≦ 0）"), std::string(method)}) {
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    }
    EXPECT_EQ(all.find("9999"), std::string::npos) << all;
    viewer::testing::save_pages(pages, screenshot);
}

// V = -816.498, H = 327.416: tanθ = -0.401, as the run of a design with a large uplift gives it.
TEST(UpwardResultant, ChartWindowAndPageGiveVAsTheReason) {
    testing::ChartFixture fx;
    fx.study(0, 0, -816.498, 327.416, kNotComputed);
    fx.write();
    ui::ScriptedMessagePresenter boxes;
    ChartMethodWindow f(fx.design, fx.dir, boxes, nullptr);
    f.show();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(f.rows[0][0].f->text(), "計算不能");
    // tanθ = 327.416 / -816.498 as the page prints it; no e, so no |ε|.
    EXPECT_EQ(f.rows[0][0].tan->text(), "-0.401");
    EXPECT_EQ(f.rows[0][0].ratio->text(), "計算不能");
    EXPECT_EQ(f.notes[0]->text(),
              "計算不能 ×：合力の鉛直力が下向きではありません（V = -816.498 kN/m ≦ 0）。");
    ui::testing::SaveScreenshot(&f, "form7_upward_resultant");
    QTest::mouseClick(f.ok_button, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().empty());
    const std::string page = cp932_to_utf8(fx.bytes("DB005SHK.PDT"));
    EXPECT_NE(page.find("\r\n02  -0.401\r\n"), std::string::npos) << page;
    expect_page_says_why(fx.dir, "−816.498", "（図表による方法）", "chart_print_upward_resultant");
}

TEST(UpwardResultant, BearingFactorWindowAndPageGiveVAsTheReason) {
    testing::StudyFixture fx;
    auto& hwl = fx.load.tides[0];
    hwl.vertical[0] = -1444.2;
    hwl.eccentricity[0] = hwl.eccentric_ratio[0] = kNotComputed;
    hwl.reaction[0] = kNotComputed;
    fx.write();
    ui::ScriptedMessagePresenter boxes;
    BearingFactorWindow f(fx.design, fx.dir, boxes, nullptr);
    f.show();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(f.rows[0][0].qa->text(), "計算不能");
    EXPECT_EQ(f.rows[0][0].values[0]->text(), "-0.055");  // tanθ = 80 / -1444.2
    EXPECT_EQ(f.rows[0][0].values[1]->text(), "計算不能");
    EXPECT_EQ(f.note->text(),
              "計算不能 ×：合力の鉛直力が下向きではありません（V = -1444.200 kN/m ≦ 0）。");
    // The seismic pair of the same tide level is studied as before.
    EXPECT_NE(f.rows[0][2].qa->text(), "計算不能");
    ui::testing::SaveScreenshot(&f, "form8_upward_resultant");
    QTest::mouseClick(f.ok_button, Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().empty());
    expect_page_says_why(fx.dir, "−1444.200", "（支持力係数による方法）",
                         "bearing_factor_print_upward_resultant");
}

}  // namespace
}  // namespace kostra::results
