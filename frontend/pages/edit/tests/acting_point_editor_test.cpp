// The earth-pressure page and the acting-point editor: placing and deleting by clicks, the
// selection after each, stepping through points and layers, the layer boxes, the level store.
#include "frontend/pages/edit/acting_point_editor.h"

#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace kostra::pages {
namespace {

using testing::EditFixture;

// Block A 10 x 5 on (0, 0) and block B 10 x 10 below it: corners at x 0 and 10, levels 5, 0 and
// -10; a row of four 1 x 1 blocks at x 20 to 30 adds sixteen more corners when asked.
struct ActingPoints : EditFixture {
    EarthPressureValues v;
    EarthPressureLogic page{ctx, v};
    ActingPoints() {
        rectangle(0, 0, 0, 10, 5);
        rectangle(1, 0, -10, 10, 10);
        page.SwitchIn();
    }
    void add_small_blocks() {
        for (int i = 0; i < 4; ++i) rectangle(2 + i, 20.0 + 3 * i, 0, 1, 1);
    }
    void click(int option, double x, double y, int button = kLeftButton) {
        page.SelectPointOption(option);
        EditActingPointsByMouse(page, button, tx(x), ty(y));
    }
    const design::ActionPointSet& side(int s) const { return d->ActionPoints[s]; }
    std::pair<double, double> point(int s, int i) const { return {side(s).X[i], side(s).Y[i]}; }
    using XY = std::pair<double, double>;
};

TEST(ActingPointEditor, PlacingSnapsToTheNearestVertexOncePerSide) {
    ActingPoints f;
    EXPECT_EQ(f.v.point_option, kSeaSideOption) << "the page switch chooses 港外";
    f.click(kSeaSideOption, 100, 100);  // far away: the corner (10, 5)
    ASSERT_EQ(f.side(0).n, 1);
    EXPECT_EQ(f.point(0, 0), ActingPoints::XY(10, 5));
    EXPECT_EQ(f.v.point_number, "1");
    EXPECT_EQ(f.v.point_texts, (std::array<std::string, 2>{"10.000", "5.000"}));
    f.click(kSeaSideOption, 10.3, 5.2);  // the same corner again: kept once
    EXPECT_EQ(f.side(0).n, 1);
    f.click(kHarbourSideOption, 10.3, 5.2);  // the other side takes it
    ASSERT_EQ(f.side(1).n, 1);
    EXPECT_EQ(f.view.SelectedSide, 1);
    f.click(kHarbourSideOption, 9.7, -9.6);
    EXPECT_EQ(f.point(1, 1), ActingPoints::XY(10, -10));
    EXPECT_EQ(f.v.point_number, "2");
    EXPECT_EQ(f.v.point_texts, (std::array<std::string, 2>{"10.000", "-10.000"}));
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_EQ(f.host.repaints, 3);
}

TEST(ActingPointEditor, FifteenPointsASide) {
    ActingPoints f;
    f.add_small_blocks();
    const ActingPoints::XY corners[] = {{0, 5}, {10, 5}, {0, 0}, {10, 0}, {0, -10}, {10, -10}};
    for (auto [x, y] : corners) f.click(kSeaSideOption, x, y);
    for (int i = 0; f.side(0).n < 15; ++i)
        f.click(kSeaSideOption, 20.0 + 3 * (i / 4) + i % 2, (i / 2) % 2);
    EXPECT_TRUE(f.host.messages.empty());
    f.click(kSeaSideOption, 31, 1);  // a sixteenth vertex still free
    EXPECT_EQ(f.host.messages, std::vector<std::string>{kActingPointLimitMessage});
    EXPECT_EQ(f.side(0).n, 15);
    f.click(kDeletePointOption, 0.2, 0.1);  // point 3 (0, 0) goes
    EXPECT_EQ(f.side(0).n, 14);
    f.click(kSeaSideOption, 0, 0);  // placed again at the end, not in its old place
    ASSERT_EQ(f.side(0).n, 15);
    EXPECT_EQ(f.point(0, 14), ActingPoints::XY(0, 0));
    EXPECT_EQ(f.point(0, 2), ActingPoints::XY(10, 0));
    EXPECT_EQ(f.host.messages.size(), 1u);
}

TEST(ActingPointEditor, DeletingMovesTheLaterPointsAndKeepsTheSelectionOnTheSide) {
    struct Case {
        const char* name;
        int selected;  // index selected before the delete click
        int deleted;   // index of the point clicked
        const char* number;
        ActingPoints::XY shown;
    };
    // Sea-side points in placing order: (0, 5), (0, 0), (0, -10).
    const Case cases[] = {
        {"point 1 of 3, point 2 selected", 1, 0, "2", {0, -10}},
        {"point 3 of 3, selected", 2, 2, "2", {0, 0}},
        {"point 2 of 3, point 1 selected", 0, 1, "1", {0, 5}},
    };
    for (const Case& c : cases) {
        ActingPoints f;
        const ActingPoints::XY placed[] = {{0, 5}, {0, 0}, {0, -10}};
        for (auto [x, y] : placed) f.click(kSeaSideOption, x, y);
        f.page.SelectPointOption(kDeletePointOption);
        f.view.SelectedPointIndex = c.selected;
        f.click(kDeletePointOption, placed[c.deleted].first + 0.5, placed[c.deleted].second + 0.5);
        EXPECT_EQ(f.side(0).n, 2) << c.name;
        EXPECT_EQ(f.point(0, 2), ActingPoints::XY(0, 0)) << c.name << ": the freed slot";
        EXPECT_EQ(f.v.point_number, c.number) << c.name;
        const auto [x, y] = c.shown;
        EXPECT_EQ(f.v.point_texts[kPointX], design::format_number(x, kPointFormat)) << c.name;
        EXPECT_EQ(f.v.point_texts[kPointY], design::format_number(y, kPointFormat)) << c.name;
        EXPECT_EQ(f.view.SelectedSide, 0);
    }
}

TEST(ActingPointEditor, DeletingTheOnlyPointAndBothSidesAtOnce) {
    ActingPoints f;
    f.click(kSeaSideOption, 0, 5);
    f.click(kDeletePointOption, 0.5, 4.5);
    EXPECT_EQ(f.side(0).n, 0);
    EXPECT_EQ(f.v.point_number, "0");
    EXPECT_EQ(f.v.point_texts, (std::array<std::string, 2>{"0.000", "0.000"}));
    EXPECT_EQ(f.view.SelectedPointIndex, -1);

    f.click(kSeaSideOption, 10, 0);
    f.click(kHarbourSideOption, 10, 0);
    f.click(kHarbourSideOption, 10, 5);
    f.click(kDeletePointOption, 10.6, 0.6);  // 0.85 m from both points on (10, 0)
    EXPECT_EQ(f.side(0).n, 0);
    ASSERT_EQ(f.side(1).n, 1);
    EXPECT_EQ(f.point(1, 0), ActingPoints::XY(10, 5));
    EXPECT_EQ(f.view.SelectedSide, 1);
    // The sea pass left no point selected; the harbour pass keeps that.
    EXPECT_EQ(f.v.point_number, "0");
}

TEST(ActingPointEditor, AnEmptyDeleteOrARightClickLeavesNoSide) {
    for (bool right : {false, true}) {
        ActingPoints f;
        f.click(kSeaSideOption, 0, 5);
        f.click(kSeaSideOption, 0, 0);
        if (right) {
            f.click(kSeaSideOption, 10, -10, kRightButton);
        } else {
            f.click(kDeletePointOption, 5, 2.5);  // 2.5 m from every point
        }
        EXPECT_EQ(f.side(0).n, 2);
        EXPECT_EQ(f.view.SelectedSide, kNoSide);
        const std::string shown = f.v.point_number;
        const int index = f.view.SelectedPointIndex;
        f.page.StepPoint(kPreviousButton);
        f.page.StepPoint(kNextButton);
        EXPECT_EQ(f.v.point_number, shown);
        EXPECT_EQ(f.view.SelectedPointIndex, index);
    }
}

TEST(ActingPointEditor, ADeletionOnTheOtherSideKeepsTheIndexWithinThatSide) {
    // Eleven sea-side points; "削除" selects sea point 11 (index 10); deleting one of three
    // harbour points leaves two: the selection becomes harbour point 2, not an unused slot 11.
    ActingPoints f;
    f.add_small_blocks();
    for (int i = 0; f.side(0).n < 11; ++i)
        f.click(kSeaSideOption, 20.0 + 3 * (i / 4) + i % 2, (i / 2) % 2);
    const ActingPoints::XY harbour[] = {{0, 5}, {0, 0}, {0, -10}};
    for (auto [x, y] : harbour) f.click(kHarbourSideOption, x, y);
    f.page.SelectPointOption(kDeletePointOption);
    EXPECT_EQ(f.v.point_number, "11");
    EXPECT_EQ(f.view.SelectedPointIndex, 10);
    f.click(kDeletePointOption, 0.3, 4.6);
    EXPECT_EQ(f.side(1).n, 2);
    EXPECT_EQ(f.view.SelectedSide, 1);
    EXPECT_EQ(f.view.SelectedPointIndex, 1);
    EXPECT_EQ(f.v.point_number, "2");
    EXPECT_EQ(f.v.point_texts, (std::array<std::string, 2>{"0.000", "-10.000"}));
}

// Three sea-side points, one harbour point.
struct Stepping : ActingPoints {
    Stepping() {
        for (auto [x, y] : {XY{0, 5}, XY{0, 0}, XY{0, -10}}) click(kSeaSideOption, x, y);
        click(kHarbourSideOption, 10, 5);
        click(kHarbourSideOption, 10, 0);
        host.repaints = 0;
    }
};

TEST(EarthPressurePage, SteppingThroughPointsAndLayers) {
    struct Step {
        int tab;
        int from;  // number shown
        int button;
        int to;
    };
    const Step steps[] = {{0, 3, 1, 1}, {0, 1, 0, 3}, {0, 2, 1, 3}, {0, 2, 0, 1},
                          {1, 2, 1, 1}, {1, 1, 0, 2}, {1, 1, 1, 2}};
    for (const Step& s : steps) {
        Stepping f;
        if (s.tab == 0) {
            f.page.SelectPointOption(kSeaSideOption);
            f.page.SetPointNumber(std::to_string(s.from));
            f.page.StepPoint(s.button);
            EXPECT_EQ(f.v.point_number, std::to_string(s.to)) << s.from << " " << s.button;
            EXPECT_EQ(f.view.SelectedPointIndex, s.to - 1);
        } else {
            f.page.TabChosen(1);
            f.page.SetLayerNumber(std::to_string(s.from));
            f.page.StepLayer(s.button);
            EXPECT_EQ(f.v.layer_number, std::to_string(s.to))
                << "layer " << s.from << " " << s.button;
            EXPECT_EQ(f.view.SelectedPointIndex, s.to - 1);
        }
    }
}

TEST(EarthPressurePage, OptionsOfThePointTab) {
    Stepping f;
    f.page.SelectPointOption(kDeletePointOption);  // the sea side and its last point
    EXPECT_EQ(f.view.SelectedSide, 0);
    EXPECT_EQ(f.v.point_number, "3");
    f.page.SetPointNumber("1");
    f.page.StepPoint(
        kPreviousButton);  // under 削除: the mode becomes 港外, the last point selected
    EXPECT_EQ(f.v.point_option, kSeaSideOption);
    EXPECT_EQ(f.v.point_number, "3");
    EXPECT_EQ(f.v.point_texts, (std::array<std::string, 2>{"0.000", "-10.000"}));

    f.page.SelectPointOption(kHarbourSideOption);
    EXPECT_EQ(f.v.point_number, "2");
    EXPECT_EQ(f.v.point_texts, (std::array<std::string, 2>{"10.000", "0.000"}));
    f.d->ActionPoints[1] = {};
    f.page.SelectPointOption(kSeaSideOption);
    f.page.SelectPointOption(kHarbourSideOption);  // no harbour point
    EXPECT_EQ(f.v.point_number, "0");
    EXPECT_EQ(f.v.point_texts, (std::array<std::string, 2>{"0.000", "0.000"}));
}

TEST(EarthPressurePage, LayerTabShowsAndWritesTheSelectedLayer) {
    Stepping f;
    auto& row = f.d->SoilRows[0][0];
    row.Kind = 1;
    row.FrictionAngle = 30.456;
    row.Cohesion = 12.3456;
    row.CohesionGrad = 2;
    row.UnitWeightAir = 18;
    row.UnitWeightSubmerged = 10;
    f.page.TabChosen(1);  // no layer option yet: 港外 and layer 1
    EXPECT_EQ(f.v.layer_option, 0);
    EXPECT_EQ(f.view.SelectedSide, 0);
    EXPECT_EQ(f.v.layer_number, "1");
    EXPECT_EQ(f.v.layer_texts,
              (std::array<std::string, 5>{"30.456", "12.3456", "2.000", "18.000", "10.000"}));
    EXPECT_EQ(f.v.kind_option, 1);
    EXPECT_EQ(f.v.layer_enabled, (std::array<bool, 5>{false, true, true, true, true}));
    // Showing wrote back the values whole (their boxes show 30.46 and 12.346).
    EXPECT_EQ(row.FrictionAngle, 30.456);
    EXPECT_EQ(row.Cohesion, 12.3456);
    EXPECT_GE(f.host.repaints, 1);

    // A kind change keeps the values of the boxes it disables.
    f.page.SelectKindOption(kSandySoilOption);
    EXPECT_EQ(row.Kind, 0);
    EXPECT_EQ(f.v.layer_enabled, (std::array<bool, 5>{true, false, false, true, true}));
    EXPECT_EQ(row.Cohesion, 12.3456);
    f.v.layer_texts[kLayerUnitWeightAir] = "19.5";  // typed
    f.page.LayerBoxChanged(kLayerUnitWeightAir);
    EXPECT_EQ(row.UnitWeightAir, 19.5);

    // Layer 2 of the sea side is row 1; the harbour side's layer 1 is its row 0.
    f.page.StepLayer(kNextButton);
    f.page.SetLayerBoxText(kLayerUnitWeightSubmerged, "9.000");
    EXPECT_EQ(f.d->SoilRows[0][1].UnitWeightSubmerged, 9);
    f.page.SelectLayerOption(1);
    EXPECT_EQ(f.view.SelectedSide, 1);
    EXPECT_EQ(f.v.layer_number, "1");
    f.page.SetLayerBoxText(kLayerCohesionGrad, "1.5");
    EXPECT_EQ(f.d->SoilRows[1][0].CohesionGrad, 1.5);

    // Number 0: the boxes show 0.000 and nothing is stored.
    f.page.SetLayerNumber("0");
    EXPECT_EQ(f.v.layer_texts,
              (std::array<std::string, 5>{"0.000", "0.000", "0.000", "0.000", "0.000"}));
    EXPECT_EQ(f.d->SoilRows[1][0].CohesionGrad, 1.5);
    f.page.TabChosen(0);
    EXPECT_EQ(f.view.SelectedSide, 1) << "the point tab's 港内, chosen last";
}

TEST(StoreEarthPressurePage, LevelsFromThePointsInPlacingOrder) {
    ActingPoints f;
    auto& sea = f.d->ActionPoints[0];
    sea.n = 3;  // placed upwards: tops below bottoms, kept so
    sea.Y = {};
    sea.Y[0] = -22;
    sea.Y[1] = -16;
    sea.Y[2] = -10;
    auto& harbour = f.d->ActionPoints[1];
    harbour.n = 1;
    harbour.Y[0] = -4;
    f.d->SoilRows[0][3].TopLevel = 7;  // rows from n on stay
    StoreEarthPressurePage(*f.d);
    const auto& rows = f.d->SoilRows[0];
    EXPECT_EQ(rows[0].TopLevel, -22);
    EXPECT_EQ(rows[0].BottomLevel, -16);
    EXPECT_EQ(rows[1].BottomLevel, -10);
    EXPECT_EQ(rows[2].TopLevel, -10);
    EXPECT_EQ(rows[2].BottomLevel, 0.0);
    EXPECT_EQ(rows[3].TopLevel, 7);
    EXPECT_EQ(f.d->SoilRows[1][0].TopLevel, -4);
    EXPECT_EQ(f.d->SoilRows[1][0].BottomLevel, 0.0);

    // Fifteen points: row 14 ends at 0.0, no slot is read beyond the fifteen.
    for (int i = 0; i < 15; ++i) sea.Y[i] = -1.0 - i;
    sea.n = 15;
    StoreEarthPressurePage(*f.d);
    EXPECT_EQ(rows[13].BottomLevel, -15);
    EXPECT_EQ(rows[14].TopLevel, -15);
    EXPECT_EQ(rows[14].BottomLevel, 0.0);
}

// A point of the side within a millimetre of the corner taken (as a file written to the
// thousandth may hold it) is on that corner: not placed twice. Two millimetres off, it is another.
TEST(ActingPointEditor, APointWithinAMillimetreOfTheCornerIsOnIt) {
    const struct {
        double dx, dy;
        int count;
    } cases[] = {{0.0004, 0, 1}, {0, -0.0009, 1}, {0.002, 0, 2}, {0, 0.5, 2}};
    for (const auto& c : cases) {
        ActingPoints f;
        design::ActionPointSet& p = f.d->ActionPoints[0];
        p.X[0] = 10 + c.dx;
        p.Y[0] = 5 + c.dy;
        p.n = 1;
        f.click(kSeaSideOption, 10.3, 5.2);  // the corner (10, 5)
        EXPECT_EQ(f.side(0).n, c.count) << c.dx << " " << c.dy;
    }
}

}  // namespace
}  // namespace kostra::pages
