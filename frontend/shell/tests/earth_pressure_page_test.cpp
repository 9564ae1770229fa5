// Page 6 "土圧作用" in the main window: acting points placed and deleted by clicks on the
// section view, the two tabs stepped and chosen, the layer boxes, the store when the page is
// left; a design saved, reopened and read by the console programs.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "earth_pressure_page_fixture.h"
#include "frontend/data/design_files.h"
#include "frontend/geometry/block_outline.h"
#include "frontend/pages/edit/acting_point_editor.h"
#include "loadwork/loadwork.h"
#include "segwork/segwork.h"
#include "workcommon/condition_input.h"
#include "workcommon/test_support.h"

namespace kostra::shell::testing {
namespace {

using ui::MessageAnswer;
using XY = std::pair<double, double>;

const QString kNoPoints = QStringLiteral("土圧作用点が設定されていません。");

class EarthPressureTest : public InputPagesTest {
  protected:
    void rectangle(int slot, double x, double y, double w, double h) {
        design::DesignData& d = window->design();
        auto& b = d.Blocks[slot];
        b.BlockType = 1;
        b.Outline.Name = "R";
        b.Outline.OriginX = x;
        b.Outline.OriginY = y;
        b.Outline.OutlineX[0] = w;
        b.Outline.OutlineY[0] = h;
        b.Outline.PointCount = 2;
        b.Outline.WetUnitWeight = 20;
        geometry::BuildBlockOutline(d, slot);
        geometry::SetBlockLabelPoint(d, slot);
        d.BlockOrder[slot] = static_cast<design::Int>(slot);
    }
    // Block A 10 x 5 on (0, 0) over block B 10 x 10, and four 1 x 1 blocks right of them for
    // more corners; page 6 shown on its first tab.
    void start_with_blocks() {
        start_window();
        rectangle(0, 0, 0, 10, 5);
        rectangle(1, 0, -10, 10, 10);
        for (int i = 0; i < 4; ++i) rectangle(2 + i, 14.0 + 2 * i, 0, 1, 1);
        window->ShowWholeView();
        show_page(6);
    }
    const design::ActionPointSet& side(int s) { return window->design().ActionPoints[s]; }
    XY point(int s, int i) { return {side(s).X[i], side(s).Y[i]}; }
    QString number() { return earth().lbl_gm4()->text(); }
    QString x_box() { return earth().txt_gm4(0)->text(); }
    QString y_box() { return earth().txt_gm4(1)->text(); }
    void mode(int option) { choose(earth().opt_gm4(option)); }
    void step(int button) { QTest::mouseClick(earth().cmd_gm4(button), Qt::LeftButton); }
    void place_corners(int option, int count) {
        mode(option);
        const XY big[] = {{0, 5}, {10, 5}, {0, 0}, {10, 0}, {0, -10}, {10, -10}};
        for (int k = 0; k < count; ++k) {
            if (k < 6) {
                click(big[k].first, big[k].second);
            } else {
                const int j = k - 6;  // corners of the small blocks
                click(14.0 + 2 * (j / 4) + j % 2, (j / 2) % 2);
            }
        }
    }
};

TEST_F(EarthPressureTest, PlacingByClicksSnapsToCornersOncePerSideUpToFifteen) {
    start_with_blocks();
    EXPECT_TRUE(earth().opt_gm4(0)->isChecked()) << "the page switch chooses 港外";
    click(-20, 30);  // far up left: the corner (0, 5)
    ASSERT_EQ(side(0).n, 1);
    EXPECT_EQ(point(0, 0), XY(0, 5));
    EXPECT_EQ(number(), QStringLiteral("1"));
    EXPECT_EQ(x_box(), QStringLiteral("0.000"));
    EXPECT_EQ(y_box(), QStringLiteral("5.000"));
    click(0.3, 4.8);  // the same corner: kept once
    EXPECT_EQ(side(0).n, 1);
    mode(1);
    click(0.3, 4.8);  // the harbour side takes it
    EXPECT_EQ(side(1).n, 1);

    // Fifteen on the sea side; the sixteenth is refused with the box.
    place_corners(0, 15);
    ASSERT_EQ(side(0).n, 15);
    EXPECT_TRUE(messages.boxes().empty());
    messages.expect(MessageAnswer::Ok);
    click(21, 1);  // a corner still free
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{QString::fromUtf8(pages::kActingPointLimitMessage)});
    EXPECT_EQ(side(0).n, 15);
    mode(2);
    click(0.4, 0.4);  // deletes the sea point on (0, 0), the third placed
    EXPECT_EQ(side(0).n, 14);
    mode(0);
    click(21, 1);  // appended at the end
    EXPECT_EQ(side(0).n, 15);
    EXPECT_EQ(point(0, 14), XY(21, 1));
    EXPECT_EQ(number(), QStringLiteral("15"));
    EXPECT_EQ(messages.boxes().size(), 1u);
}

TEST_F(EarthPressureTest, DeletingByClicks) {
    start_with_blocks();
    place_corners(0, 3);  // (0, 5), (10, 5), (0, 0)
    step(1);              // from point 3 to point 1
    step(1);              // point 2 selected
    EXPECT_EQ(number(), QStringLiteral("2"));
    mode(2);  // "削除": the sea side's last point
    EXPECT_EQ(number(), QStringLiteral("3"));
    step(0);  // "<" under 削除: back to 港外 and its last point
    EXPECT_TRUE(earth().opt_gm4(0)->isChecked());
    EXPECT_EQ(number(), QStringLiteral("3"));
    step(1);
    step(1);  // point 2
    mode(2);
    window->view_state().SelectedPointIndex = 1;  // as stepped before the mode changed
    click(0.5, 4.5);  // point 1 goes: the former point 3 is now number 2
    EXPECT_EQ(side(0).n, 2);
    EXPECT_EQ(number(), QStringLiteral("2"));
    EXPECT_EQ(x_box(), QStringLiteral("0.000"));
    EXPECT_EQ(y_box(), QStringLiteral("0.000"));
    click(0.5, 0.5);  // point 2 of 2, selected: number 1
    EXPECT_EQ(number(), QStringLiteral("1"));
    EXPECT_EQ(y_box(), QStringLiteral("5.000"));
    click(9.5, 4.5);  // the only point: number 0
    EXPECT_EQ(side(0).n, 0);
    EXPECT_EQ(number(), QStringLiteral("0"));
    EXPECT_EQ(x_box(), QStringLiteral("0.000"));

    // One click within 1 m of a point of each side deletes both; the harbour side is selected.
    place_corners(0, 1);
    place_corners(1, 2);
    mode(2);
    click(0.6, 4.4);
    EXPECT_EQ(side(0).n, 0);
    EXPECT_EQ(side(1).n, 1);
    EXPECT_EQ(window->view_state().SelectedSide, 1);

    // A click far from every point, and a right click, leave no side: the arrows do nothing.
    for (bool right : {false, true}) {
        mode(0);
        mode(2);
        if (right) {
            click(10, -10, Qt::RightButton);
        } else {
            click(5, -5);
        }
        EXPECT_EQ(window->view_state().SelectedSide, pages::kNoSide);
        const QString shown = number();
        step(0);
        step(1);
        EXPECT_EQ(number(), shown);
        EXPECT_TRUE(earth().opt_gm4(2)->isChecked());
    }
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(EarthPressureTest, ADeletionKeepsTheSelectionWithinTheSideItDeletedFrom) {
    // Eleven sea points; "削除" selects sea point 11; one of three harbour points deleted: the
    // harbour side shows its point 2 with its own coordinates, not slot 11.
    start_with_blocks();
    place_corners(0, 11);
    mode(1);
    click(0, -10);
    click(10, -10);
    click(10, 0);
    mode(2);
    EXPECT_EQ(number(), QStringLiteral("11"));
    click(10.4, -9.6);  // harbour point 2 goes
    EXPECT_EQ(side(1).n, 2);
    EXPECT_EQ(number(), QStringLiteral("2"));
    EXPECT_EQ(x_box(), QStringLiteral("10.000"));
    EXPECT_EQ(y_box(), QStringLiteral("0.000"));
    EXPECT_EQ(window->view_state().SelectedPointIndex, 1);
}

TEST_F(EarthPressureTest, TabsSteppingAndTheLayerBoxes) {
    start_with_blocks();
    place_corners(0, 3);  // sea: (0, 5), (10, 5), (0, 0)
    mode(1);
    EXPECT_EQ(number(), QStringLiteral("0")) << "港内 without points";
    EXPECT_EQ(x_box(), QStringLiteral("0.000"));
    click(0, -10);
    ui::TabControl& tabs = earth().widget()->tabs();

    // The layer tab is refused while a side has fewer than two points.
    messages.expect(MessageAnswer::Ok);
    tabs.setTab(1);
    EXPECT_EQ(messages.texts(), std::vector<QString>{kNoPoints});
    EXPECT_EQ(tabs.tab(), 0);
    click(10, -10);  // a second harbour point

    auto& rows = window->design().SoilRows;
    rows[0][0] = {
        0, 0, 18, 9, 1, 30.456, 12.3456, 2,
    };
    rows[0][1].FrictionAngle = 35;
    tabs.setTab(1);
    EXPECT_TRUE(earth().opt_gm5(0)->isChecked()) << "港外 chosen for the user";
    EXPECT_EQ(earth().lbl_gm5()->text(), QStringLiteral("1"));
    EXPECT_EQ(earth().txt_gm5(0)->text(), QStringLiteral("30.46"));
    EXPECT_EQ(earth().txt_gm5(1)->text(), QStringLiteral("12.346"));
    EXPECT_EQ(rows[0][0].FrictionAngle, 30.46) << "showing writes back the shown value";
    EXPECT_EQ(rows[0][0].Cohesion, 12.346);
    EXPECT_TRUE(earth().opt_gmd5(1)->isChecked());
    EXPECT_FALSE(earth().txt_gm5(0)->isEnabled());
    EXPECT_TRUE(earth().txt_gm5(1)->isEnabled());

    // Sandy: box 0 enabled, the cohesion boxes disabled with their values kept.
    choose(earth().opt_gmd5(0));
    EXPECT_EQ(rows[0][0].Kind, 0);
    EXPECT_TRUE(earth().txt_gm5(0)->isEnabled());
    EXPECT_FALSE(earth().txt_gm5(2)->isEnabled());
    EXPECT_EQ(rows[0][0].CohesionGrad, 2);
    type(earth().txt_gm5(3), QStringLiteral("19.25"));
    EXPECT_EQ(rows[0][0].UnitWeightAir, 19.25) << "written at every change";

    // Two layers: ">" from layer 2 wraps to 1, "<" from 1 to 2.
    QTest::mouseClick(earth().cmd_gm5(1), Qt::LeftButton);
    EXPECT_EQ(earth().lbl_gm5()->text(), QStringLiteral("2"));
    EXPECT_EQ(earth().txt_gm5(0)->text(), QStringLiteral("35.00"));
    // The span of layer 2 from (10, 5) down to (0, 0) is drawn across block A.
    kostra::ui::testing::SaveScreenshot(window.get(), QStringLiteral("earth_pressure_page_layers"));
    QTest::mouseClick(earth().cmd_gm5(1), Qt::LeftButton);
    EXPECT_EQ(earth().lbl_gm5()->text(), QStringLiteral("1"));
    QTest::mouseClick(earth().cmd_gm5(0), Qt::LeftButton);
    EXPECT_EQ(earth().lbl_gm5()->text(), QStringLiteral("2"));
    choose(earth().opt_gm5(1));
    EXPECT_EQ(window->view_state().SelectedSide, 1);
    EXPECT_EQ(earth().lbl_gm5()->text(), QStringLiteral("1"));

    // Back on the point tab: three sea points stepped round; typing X moves no point.
    tabs.setTab(0);
    EXPECT_EQ(window->view_state().SelectedSide, 1) << "the point tab's 港内";
    mode(0);
    EXPECT_EQ(number(), QStringLiteral("3"));
    step(1);
    EXPECT_EQ(number(), QStringLiteral("1"));
    step(0);
    EXPECT_EQ(number(), QStringLiteral("3"));
    type(earth().txt_gm4(0), QStringLiteral("4.5"));
    leave(earth().txt_gm4(1));
    EXPECT_EQ(x_box(), QStringLiteral("4.500"));
    EXPECT_EQ(point(0, 2), XY(0, 0));
    step(0);
    step(1);
    EXPECT_EQ(x_box(), QStringLiteral("0.000"));
    kostra::ui::testing::SaveScreenshot(window.get(), QStringLiteral("earth_pressure_page_points"));

    // Leaving the page derives the levels: row 2 ends at the slot after the last point, 0.0.
    show_page(3);
    EXPECT_EQ(rows[0][0].TopLevel, 5);
    EXPECT_EQ(rows[0][0].BottomLevel, 5);
    EXPECT_EQ(rows[0][1].BottomLevel, 0);
    EXPECT_EQ(rows[1][0].TopLevel, -10);
    EXPECT_EQ(rows[1][0].BottomLevel, -10);
    EXPECT_EQ(messages.boxes().size(), 1u);
}

}  // namespace
}  // namespace kostra::shell::testing
