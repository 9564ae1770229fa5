// Page 6 "土圧作用" in the main window: acting points placed and deleted by clicks on the
// section view, the two tabs stepped and chosen, the layer boxes, the store when the page is
// left; a design saved, reopened and read by the console programs.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "frontend/data/design_files.h"
#include "frontend/geometry/tests/geometry_fixture.h"
#include "frontend/pages/edit/acting_point_editor.h"
#include "loadwork/loadwork.h"
#include "pages_fixture.h"
#include "segwork/segwork.h"
#include "workcommon/condition_input.h"
#include "workcommon/testing/test_support.h"

namespace kostra::pages::testing {
namespace {

using XY = std::pair<double, double>;

const QString kNoPoints = QStringLiteral("土圧作用点が設定されていません。");

class EarthPressureTest : public PagesTest {
  protected:
    void rectangle(int slot, double x, double y, double w, double h) {
        geometry::testdata::place_rectangle_block(window->design(), slot, {x, y}, w, h, "R", 20);
    }
    // Block A 10 x 5 on (0, 0) over block B 10 x 10, and four 1 x 1 blocks right of them for
    // more corners; page 6 shown on its first tab.
    void start_with_blocks() {
        start_window();
        rectangle(0, 0, 0, 10, 5);
        rectangle(1, 0, -10, 10, 10);
        for (int i = 0; i < 4; ++i) rectangle(2 + i, 14.0 + 2 * i, 0, 1, 1);
        window->pageFrame().ShowWholeView();
        show_page(6);
    }
    const design::ActionPointSet& side(int s) { return window->design().ActionPoints[s]; }
    XY point(int s, int i) { return {side(s).X[i], side(s).Y[i]}; }
    QString number() { return earth().pointNumberLabel()->text(); }
    QString x_box() { return earth().pointBox(0)->text(); }
    QString y_box() { return earth().pointBox(1)->text(); }
    void mode(int option) { click(earth().pointOption(option)); }
    void step(int button) { QTest::mouseClick(earth().pointStepButton(button), Qt::LeftButton); }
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
    EXPECT_TRUE(earth().pointOption(0)->isChecked()) << "the page switch chooses 港外";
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
    EXPECT_TRUE(earth().pointOption(0)->isChecked());
    EXPECT_EQ(number(), QStringLiteral("3"));
    step(1);
    step(1);  // point 2
    mode(2);
    window->viewState().SelectedPointIndex = 1;  // as stepped before the mode changed
    click(0.5, 4.5);                             // point 1 goes: the former point 3 is now number 2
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
    EXPECT_EQ(window->viewState().SelectedSide, 1);

    // A click far from every point, and a right click, leave no side: the arrows do nothing.
    for (bool right : {false, true}) {
        mode(0);
        mode(2);
        if (right) {
            click(10, -10, Qt::RightButton);
        } else {
            click(5, -5);
        }
        EXPECT_EQ(window->viewState().SelectedSide, pages::kNoSide);
        const QString shown = number();
        step(0);
        step(1);
        EXPECT_EQ(number(), shown);
        EXPECT_TRUE(earth().pointOption(2)->isChecked());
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
    EXPECT_EQ(window->viewState().SelectedPointIndex, 1);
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
    EXPECT_TRUE(earth().layerOption(0)->isChecked()) << "港外 chosen for the user";
    EXPECT_EQ(earth().layerNumberLabel()->text(), QStringLiteral("1"));
    EXPECT_EQ(earth().layerBox(0)->text(), QStringLiteral("30.46"));
    EXPECT_EQ(earth().layerBox(1)->text(), QStringLiteral("12.346"));
    EXPECT_EQ(rows[0][0].FrictionAngle, 30.456) << "showing keeps every digit of the value";
    EXPECT_EQ(rows[0][0].Cohesion, 12.3456);
    EXPECT_TRUE(earth().kindOption(1)->isChecked());
    EXPECT_FALSE(earth().layerBox(0)->isEnabled());
    EXPECT_TRUE(earth().layerBox(1)->isEnabled());

    // Sandy: box 0 enabled, the cohesion boxes disabled with their values kept.
    click(earth().kindOption(0));
    EXPECT_EQ(rows[0][0].Kind, 0);
    EXPECT_TRUE(earth().layerBox(0)->isEnabled());
    EXPECT_FALSE(earth().layerBox(2)->isEnabled());
    EXPECT_EQ(rows[0][0].CohesionGrad, 2);
    type_over(earth().layerBox(3), QStringLiteral("19.25"));
    EXPECT_EQ(rows[0][0].UnitWeightAir, 19.25) << "written at every change";
    // A decimal comma typed after it: the row keeps 19.25, not the 19 before the comma, and
    // leaving the box is refused by its name; full-width digits are the number.
    ui::testing::LeaveWithTab(earth().layerBox(3));
    type_over(earth().layerBox(3), QStringLiteral("１９，５"));
    EXPECT_EQ(earth().layerBox(3)->text(), QStringLiteral("19，5"));
    EXPECT_EQ(rows[0][0].UnitWeightAir, 19.25);
    messages.expect(MessageAnswer::Ok);
    ui::testing::LeaveWithTab(earth().layerBox(3));
    EXPECT_EQ(messages.texts().back(),
              ui::NotANumberMessage(earth().layerBox(3)->fieldName(), QStringLiteral("19，5"),
                                    earth().layerBox(3)->rangeWords()));
    EXPECT_TRUE(earth().layerBox(3)->hasFocus());
    EXPECT_EQ(rows[0][0].UnitWeightAir, 19.25);
    type_over(earth().layerBox(3), QStringLiteral("１９．５"));
    EXPECT_EQ(rows[0][0].UnitWeightAir, 19.5);

    // Two layers: ">" from layer 2 wraps to 1, "<" from 1 to 2.
    QTest::mouseClick(earth().layerStepButton(1), Qt::LeftButton);
    EXPECT_EQ(earth().layerNumberLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(earth().layerBox(0)->text(), QStringLiteral("35.00"));
    // The span of layer 2 from (10, 5) down to (0, 0) is drawn across block A.
    kostra::ui::testing::SaveScreenshot(window.get(), QStringLiteral("earth_pressure_page_layers"));
    QTest::mouseClick(earth().layerStepButton(1), Qt::LeftButton);
    EXPECT_EQ(earth().layerNumberLabel()->text(), QStringLiteral("1"));
    QTest::mouseClick(earth().layerStepButton(0), Qt::LeftButton);
    EXPECT_EQ(earth().layerNumberLabel()->text(), QStringLiteral("2"));
    click(earth().layerOption(1));
    EXPECT_EQ(window->viewState().SelectedSide, 1);
    EXPECT_EQ(earth().layerNumberLabel()->text(), QStringLiteral("1"));

    // Back on the point tab: three sea points stepped round; the X and Y boxes store nothing, so
    // they take no typing and no Tab stop (the point moves with the mouse).
    tabs.setTab(0);
    EXPECT_EQ(window->viewState().SelectedSide, 1) << "the point tab's 港内";
    mode(0);
    EXPECT_EQ(number(), QStringLiteral("3"));
    step(1);
    EXPECT_EQ(number(), QStringLiteral("1"));
    step(0);
    EXPECT_EQ(number(), QStringLiteral("3"));
    const QString x_before = x_box(), y_before = y_box();
    type_over(earth().pointBox(0), QStringLiteral("4.5"));
    type_over(earth().pointBox(1), QString());
    leave(earth().layerOption(0));
    EXPECT_EQ(x_box(), x_before);
    EXPECT_EQ(y_box(), y_before);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(earth().pointBox(i)->isReadOnly());
        EXPECT_EQ(earth().pointBox(i)->focusPolicy(), Qt::ClickFocus) << "no Tab stop";
    }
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
    EXPECT_EQ(messages.boxes().size(), 2u);  // the refusal of 19，5 besides
}

// The calculation pair as the console programs read it.
kostra::ConditionInput read_calc_conditions(const QString& dir) {
    kostra::ConditionInput cond;
    const auto r = kostra::testing::run_in(dir.toStdString(), [&cond](kostra::WorkContext& ctx) {
        kostra::read_condition_files(ctx);
        cond = ctx.cond;
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;
    EXPECT_EQ(r.boxes, "");
    return cond;
}

TEST_F(EarthPressureTest, SavedReopenedAndReadByTheConsolePrograms) {
    start_with_blocks();
    mode(0);
    click(0, 5);
    click(0, 0);
    click(0, -10);  // sea: (0, 5), (0, 0), (0, -10)
    mode(1);
    click(10, 0);
    click(10, -10);  // harbour: (10, 0), (10, -10)
    earth().widget()->tabs().setTab(1);
    type_over(earth().layerBox(0), QStringLiteral("32.5"));
    QTest::mouseClick(earth().layerStepButton(1), Qt::LeftButton);
    type_over(earth().layerBox(3), QStringLiteral("18.5"));
    click(earth().layerOption(1));
    click(earth().kindOption(1));
    type_over(earth().layerBox(1), QStringLiteral("40"));
    show_page(3);
    type_over(seabed().box(0), QStringLiteral("2.5"));
    type_over(seabed().box(1), QStringLiteral("-1.5"));
    show_page(4);
    type_over(bearing().bearingBox(0), QStringLiteral("9.8"));
    type_over(bearing().bearingBox(2), QStringLiteral("25"));
    QTest::mouseClick(bearing().bearingButton(0), Qt::LeftButton);  // sqrt(300) + 15 = 32.3
    QTest::mouseClick(bearing().bearingButton(1), Qt::LeftButton);
    // The values the test does not type, as the readers take a layer for possible.
    for (auto& rows : window->design().SoilRows) {
        for (auto& row : rows) {
            if (row.Kind == 0 && row.FrictionAngle == 0) row.FrictionAngle = 30;
            if (row.UnitWeightAir == 0) row.UnitWeightAir = 18;
            if (row.UnitWeightSubmerged == 0) row.UnitWeightSubmerged = 10;
        }
    }

    const QString path = root.filePath(QStringLiteral("round"));
    files.expect(path);
    window->action("add_save")->trigger();
    const std::string kqd = bytes_of(path + ".KQD"), kvd = bytes_of(path + ".KVD");
    const auto saved = std::make_unique<design::DesignData>(window->design());

    // The pair read by the console readers: the layer counts n - 1, the rows, the slopes.
    ASSERT_TRUE(design::WriteDesignFiles(window->design(), "CAL", 1).ok());
    const kostra::ConditionInput cond = read_calc_conditions(work);
    EXPECT_EQ(cond.LayerCountCopies[3], 2) << "sea side";
    EXPECT_EQ(cond.LayerCountCopies[2], 1) << "harbour side";
    EXPECT_EQ(cond.SeabedSlope, (std::array<double, 2>{2.5, -1.5})) << "harbour side first";
    EXPECT_EQ(cond.SoilRows[0][0].FrictionAngle, 32.5);
    EXPECT_EQ(cond.SoilRows[0][0].TopLevel, 5);
    EXPECT_EQ(cond.SoilRows[0][0].BottomLevel, 0);
    EXPECT_EQ(cond.SoilRows[0][1].UnitWeightAir, 18.5);
    EXPECT_EQ(cond.SoilRows[0][1].BottomLevel, -10);
    EXPECT_EQ(cond.SoilRows[1][0].Kind, 1);
    EXPECT_EQ(cond.SoilRows[1][0].Cohesion, 40);
    EXPECT_EQ(cond.SoilRows[1][0].BottomLevel, -10);
    EXPECT_EQ(cond.BearingMeanN, 25);
    EXPECT_EQ(cond.BearingPhi, 32.3);
    EXPECT_EQ(cond.BearingNr, 26.87);  // row 32 of sj_keisu
    EXPECT_EQ(cond.BearingUnitWeight, 9.8);

    // Reopened over a new design: the pages show what was saved.
    window->action("new")->trigger();
    files.expect(path + ".KQD");
    window->toolbarButton(2)->trigger();
    EXPECT_TRUE(window->design().ActionPoints == saved->ActionPoints);
    EXPECT_TRUE(window->design().SoilRows == saved->SoilRows);
    show_page(3);
    EXPECT_EQ(seabed().box(0)->text(), QStringLiteral("2.5"));
    EXPECT_EQ(seabed().box(1)->text(), QStringLiteral("-1.5"));
    show_page(4);
    EXPECT_EQ(bearing().bearingBox(3)->text(), QStringLiteral("32.300"));
    EXPECT_EQ(bearing().bearingBox(4)->text(), QStringLiteral("26.870"));
    EXPECT_EQ(bearing().derived(0)->text(), QStringLiteral("32.30"));
    show_page(6);
    mode(2);
    mode(0);  // the sea side's last point
    EXPECT_EQ(number(), QStringLiteral("3"));
    EXPECT_EQ(y_box(), QStringLiteral("-10.000"));
    earth().widget()->tabs().setTab(1);
    click(earth().layerOption(0));
    EXPECT_EQ(earth().layerBox(0)->text(), QStringLiteral("32.50"));
    window->action("save")->trigger();
    EXPECT_EQ(bytes_of(path + ".KQD"), kqd);
    EXPECT_EQ(bytes_of(path + ".KVD"), kvd);
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(EarthPressureTest, SidesOfAnyCountAreReadWithoutABox) {
    start_window();
    for (int n : {0, 1, 2, 15}) {
        design::DesignData& d = window->design();
        for (int s = 0; s < 2; ++s) {
            d.ActionPoints[s] = {};
            d.ActionPoints[s].n = static_cast<design::Int>(n);
            for (int i = 0; i < n; ++i) d.ActionPoints[s].Y[i] = -1.0 - i;
        }
        window->StoreAllPages();
        // Sandy layers and a bearing layer the readers take for possible.
        d.BearingUnitWeight = 9;
        for (auto& side : d.SoilRows) {
            for (auto& row : side) {
                row.Kind = 0;
                row.UnitWeightAir = 18;
                row.UnitWeightSubmerged = 9;
                row.FrictionAngle = 30;
            }
        }
        ASSERT_TRUE(design::WriteDesignFiles(d, "CAL", 1).ok());
        const kostra::ConditionInput cond = read_calc_conditions(work);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(cond.LayerCountCopies[k], n - 1) << n;
        if (n == 15) {
            EXPECT_EQ(cond.SoilRows[0][14].TopLevel, -15);
            EXPECT_EQ(cond.SoilRows[0][14].BottomLevel, 0.0);
        }
    }
}

TEST_F(EarthPressureTest, TheExamplePlacedAgainAtTheLayerCornersRunsThroughTheConsolePrograms) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    start_window();
    files.expect(kqd);
    window->toolbarButton(2)->trigger();
    ASSERT_EQ(side(0).n, 3);
    show_page(6);
    mode(2);
    for (const XY& p : {XY{0, -10}, XY{0, -15}, XY{0, -22}}) click(p.first, p.second);
    EXPECT_EQ(side(0).n, 0);
    EXPECT_EQ(side(1).n, 3) << "the harbour side is 20 m away";
    mode(0);
    for (const XY& p : {XY{0.3, -10.2}, XY{-0.3, -16.3}, XY{0.2, -21.8}}) click(p.first, p.second);
    ASSERT_EQ(side(0).n, 3);
    EXPECT_EQ(point(0, 1), XY(0, -16));
    window->action("save")->trigger();  // stores page 6: the levels
    const auto& rows = window->design().SoilRows[0];
    EXPECT_EQ(rows[0].TopLevel, -10);
    EXPECT_EQ(rows[0].BottomLevel, -16);
    EXPECT_EQ(rows[1].TopLevel, -16);
    EXPECT_EQ(rows[1].BottomLevel, -22);

    ASSERT_TRUE(design::WriteDesignFiles(window->design(), "CAL", 1).ok());
    for (const auto& [name, work_fn] :
         {std::pair<const char*, kostra::MainWork>{"SEGWORK", kostra::segwork_main_work},
          {"LOADWORK", kostra::loadwork_main_work}}) {
        const auto r = kostra::testing::run_in(work.toStdString(), work_fn);
        EXPECT_EQ(r.exit_code, 0) << name << ":\n" << r.boxes << r.console;
    }
    EXPECT_TRUE(messages.boxes().empty());
}

}  // namespace
}  // namespace kostra::pages::testing
