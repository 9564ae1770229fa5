#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"

namespace kostra {
namespace {

using testing::clay;
using testing::Design;
using testing::run_case;
using testing::sand;
using testing::small_design;
using testing::Upto;

std::vector<double> levels(const std::array<WorkLayerRow, kWorkLayerRows>& t, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(t[i].top_level);
    return v;
}

TEST(SoilProfile, TablesAreClosedAtTheBodyBottomAndSplitTenMetresBelowTheSeabed) {
    auto d = small_design();
    // Load case 0: the sea side pushes.
    auto r = run_case(*d, 0, 0, Upto::kProfile, [](LoadWork& lw) {
        EXPECT_EQ(levels(lw.active_table, lw.active_count),
                  (std::vector<double>{-5, -10, -15, -25}));
        EXPECT_EQ(levels(lw.passive_table, lw.passive_count), (std::vector<double>{-8, -18, -25}));
        EXPECT_EQ(lw.active_seabed_row, 0);
        EXPECT_EQ(lw.passive_seabed_row, 0);
        EXPECT_DOUBLE_EQ(lw.body_width, 10.0);
        // Overburden Σγ'h: 5 m of 10, then 5 m and 10 m of 8 kN/m3.
        const auto& a = lw.work.active_work;
        EXPECT_EQ(a[0].overburden, (Pair{0, 50}));
        EXPECT_EQ(a[1].overburden, (Pair{50, 90}));
        EXPECT_EQ(a[2].overburden, (Pair{90, 170}));
        EXPECT_EQ(a[2].overburden_sat_above, 5 * 20.0 + 5 * 18.0);
        EXPECT_EQ(a[2].overburden_sub_above, 90.0);
        EXPECT_EQ(a[1].water_depth, (Pair{11, 16}));  // tide level +1.0
        EXPECT_EQ(a[0].unit_weight_sat, 20.0);
        EXPECT_EQ(a[0].mean_failure_code, -1);
        EXPECT_EQ(a[3].top_level, -25.0);  // the closing level
        EXPECT_EQ(lw.work.passive_work[1].overburden, (Pair{100, 170}));
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;

    // Load case 1: the harbour side pushes; the same input rows change tables.
    r = run_case(*d, 0, 1, Upto::kProfile, [](LoadWork& lw) {
        EXPECT_EQ(levels(lw.active_table, lw.active_count), (std::vector<double>{-8, -18, -25}));
        EXPECT_EQ(levels(lw.passive_table, lw.passive_count),
                  (std::vector<double>{-5, -10, -15, -25}));
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;
}

TEST(SoilProfile, BoundariesBelowTheBodyAndCohesionOfInsertedRows) {
    // A body bottom at -12 m: the -15 m boundary lies below it and is not inserted.
    auto d = small_design();
    d->blocks.InputBlocks[0].OriginY = -12.0;
    auto r = run_case(*d, 0, 0, Upto::kProfile, [](LoadWork& lw) {
        EXPECT_EQ(levels(lw.active_table, lw.active_count), (std::vector<double>{-5, -10, -12}));
    });
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.boxes, "");

    // A clayey row split at -15 m shares the cohesion there: c = (-5 - z) * 1 + 20.
    d = small_design();
    d->cond.SoilRows[0][1] = clay(-10.0, 8.0, 20.0, 1.0);
    r = run_case(*d, 0, 0, Upto::kProfile, [](LoadWork& lw) {
        const auto& t = lw.active_table;
        EXPECT_EQ(t[1].cohesion_top, 25.0);
        EXPECT_EQ(t[1].cohesion_bottom, 30.0);
        EXPECT_EQ(t[2].cohesion_top, 30.0);
        EXPECT_EQ(t[2].cohesion_bottom, 40.0);
        EXPECT_EQ(t[0].cohesion_top, 0.0);  // sandy
        EXPECT_EQ(t[1].friction_angle, 0.0);
        EXPECT_EQ(lw.work.active_work[2].cohesion, (Pair{30, 40}));
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;
}

TEST(SoilProfile, NumberedErrorsStopTheRun) {
    struct Case {
        const char* name;
        std::function<void(Design&)> change;
        std::string box;
    };
    const Case cases[] = {
        {"harbour levels equal",
         [](Design& d) {
             d.cond.LayerCountCopies[2] = 2;
             d.cond.SoilRows[1][1].TopLevel = -8.0;
         },
         "(ERROR)-陸側の土層の標高が逆転しています."},
        {"sea levels rising", [](Design& d) { d.cond.SoilRows[0][1].TopLevel = -4.0; },
         "(ERROR)-海側の土層の標高が逆転しています."},
        {"active seabed below the body bottom",
         [](Design& d) {
             d.cond.LayerCountCopies[3] = 1;
             d.blocks.InputBlocks[0].OriginY = -2.0;
         },
         "(ERROR)-陸側の土層内に地表面天端がありません."},
        {"passive seabed below the body bottom on its side",
         [](Design& d) {
             // A sloping layer: bottom right (10, -2), bottom left (0, -25).
             InputBlock& b = d.blocks.InputBlocks[0];
             b.BlockType = 6;
             b.OriginY = 0.0;
             b.PointCount = 4;
             b.OutlineX = {10, 0, 0, 10};
             b.OutlineY = {-2, -25, 0, 0};
         },
         "(ERROR)-海側の土層内に海底面がありません."},
        {"negative cohesion at a row bottom",
         [](Design& d) { d.cond.SoilRows[0][1] = clay(-10.0, 8.0, 5.0, -1.0); },
         "(ERROR)-粘着力Ｃが－値になりました."},
        {"negative cohesion 10 m below the seabed",
         [](Design& d) {
             d.cond.ClaySeismicMethod = 0;
             d.cond.SoilRows[0][0] = clay(-5.0, 8.0, 2.0, -0.5);
             d.cond.SoilRows[0][1] = sand(-7.0, 8.0, 30.0);
         },
         "(ERROR)-海底面-10ｍ位置での粘着力Ｃが－値になりました."},
        {"no sea-side layer", [](Design& d) { d.cond.LayerCountCopies[3] = 0; },
         "(ERROR)-海側の土層数 (0) が正しくありません."},
        {"too many harbour-side layers", [](Design& d) { d.cond.LayerCountCopies[2] = 15; },
         "(ERROR)-陸側の土層数 (15) が正しくありません."},
    };
    for (const Case& c : cases) {
        auto d = small_design();
        c.change(*d);
        bool reached_end = false;
        auto r = run_case(*d, 0, 0, Upto::kProfile, [&](LoadWork&) { reached_end = true; });
        EXPECT_EQ(r.exit_code, 1) << c.name;
        EXPECT_FALSE(reached_end) << c.name;
        EXPECT_EQ(r.boxes.rfind("BOX ok error: " + c.box, 0), 0u) << c.name << ": " << r.boxes;
    }
}

// A cohesion that turns negative keeps the numbered message and names, on a line of its own, the
// side, the input layer, the level, C = (base level - z) x gradient + cohesion and the fields
// with their lines (the base level at -5; layer 2 of the sea side from -10 down to the body's
// bottom at -25).
TEST(SoilProfile, NegativeCohesionNamesSideLayerLevelAndFields) {
    struct Case {
        const char* name;
        std::function<void(Design&)> change;
        std::string box;
    };
    const Case cases[] = {
        // (-5 - (-25)) x (-1) + 5 = -15 at the bottom of layer 2, the body's bottom.
        {"at a row bottom", [](Design& d) { d.cond.SoilRows[0][1] = clay(-10.0, 8.0, 5.0, -1.0); },
         "BOX ok error: (ERROR)-粘着力Ｃが－値になりました.\\n港外 層 2 標高 -25 の粘着力 C = -15"
         "（条件設定ファイル (VELQJKN.CAL): 基準面での粘着力 5 137 行目, 粘着勾配 -1 138 行目, "
         "粘着基準線の標高 -5 16 行目）\n"},
        // A base level of -100000: (-100000 - (-5)) x 1 + 20 at the top of layer 1.
        {"a base level far below",
         [](Design& d) {
             d.cond.SoilRows[0][0] = clay(-5.0, 8.0, 20.0, 1.0);
             d.cond.CohesionBaseLevel = -100000;
         },
         "BOX ok error: (ERROR)-粘着力Ｃが－値になりました.\\n港外 層 1 標高 -5 の粘着力 C = -99975"
         "（条件設定ファイル (VELQJKN.CAL): 基準面での粘着力 20 129 行目, 粘着勾配 1 130 行目, "
         "粘着基準線の標高 -100000 16 行目）\n"},
        // 10 m below the seabed at -5: (-5 - (-15)) x (-0.5) + 2 = -3.
        {"10 m below the seabed",
         [](Design& d) {
             d.cond.ClaySeismicMethod = 0;
             d.cond.SoilRows[0][0] = clay(-5.0, 8.0, 2.0, -0.5);
             d.cond.SoilRows[0][1] = sand(-7.0, 8.0, 30.0);
         },
         "BOX ok error: (ERROR)-海底面-10ｍ位置での粘着力Ｃが－値になりました.\\n港外 層 1 標高 "
         "-15 "
         "の粘着力 C = -3（条件設定ファイル (VELQJKN.CAL): 基準面での粘着力 2 129 行目, 粘着勾配 "
         "-0.5 130 行目, 粘着基準線の標高 -5 16 行目）\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = small_design();
        c.change(*d);
        auto r = run_case(*d, 0, 0, Upto::kProfile, [](LoadWork&) {});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.boxes, c.box);
    }
}

// Two rows at one level are a layer of no thickness, not reversed levels: the numbered message
// stays, with a line of its own naming the rows and the level.
TEST(SoilProfile, EqualLevelsAreNamedAsALayerWithoutThickness) {
    struct Case {
        const char* name;
        int side;
        double top;  // of row 2
        std::string box;
    };
    const Case cases[] = {
        {"sea side equal", 0, -5.0,
         "BOX ok error: (ERROR)-海側の土層の標高が逆転しています.\\n層 1 と層 2 の上限が同じ標高 "
         "(-5.000) です（厚さ 0 の層）。\n"},
        {"harbour side equal", 1, -8.0,
         "BOX ok error: (ERROR)-陸側の土層の標高が逆転しています.\\n層 1 と層 2 の上限が同じ標高 "
         "(-8.000) です（厚さ 0 の層）。\n"},
        {"sea side reversed", 0, -4.0, "BOX ok error: (ERROR)-海側の土層の標高が逆転しています.\n"},
    };
    for (const Case& c : cases) {
        auto d = small_design();
        if (c.side == 1) d->cond.LayerCountCopies[2] = 2;
        d->cond.SoilRows[c.side][1].TopLevel = c.top;
        auto r = run_case(*d, 0, 0, Upto::kProfile, [](LoadWork&) {});
        EXPECT_EQ(r.exit_code, 1) << c.name;
        EXPECT_EQ(r.boxes, c.box) << c.name;
    }
}

}  // namespace
}  // namespace kostra
