#include <gtest/gtest.h>

#include "common/cp932.h"
#include "common/text_file.h"
#include "fixture.h"

namespace kostra {
namespace {

using testing::run_case;
using testing::small_design;
using testing::Upto;

// Runs f with a LoadWork whose case-0 toe level is -12 m.
testing::RunResult with_load_work(const std::function<void(LoadWork&)>& f) {
    testing::TempFolder dir;
    return testing::run_in(dir.path(), [&](WorkContext& ctx) {
        ctx.cond.BodyBottomLevels = {-12, -12, -12, -12};
        auto lw = std::make_unique<LoadWork>(ctx);
        f(*lw);
    });
}

// One active row from 0 to -2 m above a toe at -12 m.
void one_row(LoadWork& lw, double pt, double pb) {
    lw.active_count = 2;
    lw.active_seabed_row = 0;
    lw.active_table[0].top_level = 0.0;
    lw.active_table[1].top_level = -2.0;
    lw.work.active_strength[0].strength_horizontal = {pt, pb};
    sum_active_horizontal(lw);
}

TEST(ForceIntegration, TrapezoidPieces) {
    struct Piece {
        int shape;
        double force, level, moment;
    };
    struct Case {
        const char* what;
        double pt, pb;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        // 10 kN/m2 over 2 m: 20 kN/m at -1 m, arm 11 m.
        {"rectangle", 10, 10, {{1, 20.0, -1.0, 220.0}}},
        // 10 to 20: triangles 10 (centroid (0 + 0 - 2) / 3) and 20 (centroid -4/3); arms
        // 11.333 and 10.667 m from -12.
        {"two triangles", 10, 20, {{0, 10.0, -0.667, 113.33}, {0, 20.0, -1.333, 213.34}}},
        // -5 to 15 crosses zero at -0.5 m: one triangle 15 x 1.5 / 2, centroid -1.5.
        {"zero crossing at the top", -5, 15, {{0, 11.25, -1.5, 118.125}}},
        // 15 to -5 crosses zero at -1.5 m: the tension below is dropped, centroid -0.5.
        {"zero crossing at the bottom", 15, -5, {{0, 11.25, -0.5, 129.375}}},
        {"no pressure", 0, 0, {}},
        {"tension only", -3, -1, {}},
    };
    for (const Case& c : cases) {
        auto r = with_load_work([&](LoadWork& lw) {
            one_row(lw, c.pt, c.pb);
            ASSERT_EQ(lw.forces.row_count, static_cast<int>(c.pieces.size())) << c.what;
            double sum = 0;
            for (std::size_t i = 0; i < c.pieces.size(); ++i) {
                const ForceRow& row = lw.forces.rows[i];
                EXPECT_EQ(row.shape, c.pieces[i].shape) << c.what;
                EXPECT_DOUBLE_EQ(row.force, c.pieces[i].force) << c.what;
                EXPECT_NEAR(row.centroid_level, c.pieces[i].level, 1e-12) << c.what;
                EXPECT_DOUBLE_EQ(row.moment, c.pieces[i].moment) << c.what;
                sum += row.force;
            }
            EXPECT_DOUBLE_EQ(lw.forces.resultant, sum) << c.what;
            EXPECT_DOUBLE_EQ(lw.work.totals.resultant, sum) << c.what;
        });
        EXPECT_EQ(r.exit_code, 0) << c.what << r.boxes;
    }
}

TEST(ForceIntegration, ArmsFromTheToeLevelNotTheTableBottom) {
    // The active table ends at -2 m, the toe of the case lies at -12 m (a sloping body
    // bottom): the rectangle's arm is -1 - (-12) = 11 m.
    auto r = with_load_work([](LoadWork& lw) {
        one_row(lw, 10, 10);
        EXPECT_DOUBLE_EQ(lw.forces.rows[0].lever_arm, 11.0);
        // The vertical component acts at the width of the body.
        lw.body_width = 7.5;
        lw.work.active_work[0].friction_angle = 0.5;
        lw.work.active_strength[0].strength_vertical = {2, 2};
        sum_active_vertical(lw);
        EXPECT_EQ(lw.forces.row_count, 1);
        EXPECT_DOUBLE_EQ(lw.forces.rows[0].moment, 4.0 * 7.5);
        // Clayey rows give no vertical rows.
        lw.work.active_work[0].friction_angle = 0.0;
        sum_active_vertical(lw);
        EXPECT_EQ(lw.forces.row_count, 0);
        EXPECT_EQ(lw.forces.rows[0], ForceRow{});
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;
}

// The passive side is summed from its own seabed row. Its table holds a row above it, 0 to -2 m
// (100 kN/m2, never summed), and the seabed row from -2 to -4 m at 10 kN/m2: one rectangle of
// 20 kN/m at -3 m, arm -3 - (-12) = 9 m, moment 180. The active side's seabed row is row 0.
TEST(ForceIntegration, PassiveSideFromItsOwnSeabedRow) {
    auto r = with_load_work([](LoadWork& lw) {
        lw.active_seabed_row = 0;
        lw.passive_seabed_row = 1;
        lw.passive_count = 3;
        lw.passive_table[0].top_level = 0.0;
        lw.passive_table[1].top_level = -2.0;
        lw.passive_table[2].top_level = -4.0;
        lw.work.passive_strength[0].strength = {100, 100};
        lw.work.passive_strength[1].strength = {10, 10};
        sum_passive(lw);
        ASSERT_EQ(lw.forces.row_count, 1);
        EXPECT_DOUBLE_EQ(lw.forces.rows[0].force, 20.0);
        EXPECT_DOUBLE_EQ(lw.forces.rows[0].centroid_level, -3.0);
        EXPECT_DOUBLE_EQ(lw.forces.rows[0].moment, 180.0);
        EXPECT_DOUBLE_EQ(lw.work.totals.resultant, 20.0);
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;
}

TEST(OtherForces, SignsArmsAndClearing) {
    auto r = with_load_work([](LoadWork& lw) {
        ConditionInput& c = lw.ctx.cond;
        c.BodyTopLevels = {10, 0, 10, 0};
        c.BodyBottomLevels = {0, 0, 0, 0};
        c.ExternalForces[0][0] = {"", 5.0, 10.0, 2.0, 3.0};
        c.ExternalForces[0][1] = {"", 1.0, 1.0, 1.0, 1.0};
        c.PageOption1 = 2;
        lw.load_case = 1;
        finish_case_totals(lw);
        // H = 10 at Y = 3 in load case 1: -10 and -30 (+ the second force: -1 and -1).
        EXPECT_DOUBLE_EQ(lw.work.totals.horizontal_total, -11.0);
        EXPECT_DOUBLE_EQ(lw.work.totals.horizontal_moment, -31.0);
        EXPECT_DOUBLE_EQ(lw.work.totals.vertical_moment, 5.0 * 2.0 + 1.0 * 1.0);
        EXPECT_EQ(lw.work.other_forces[0].horizontal_moment, -30.0);

        // The next case has one force: nothing of the second row stays.
        clear_case_arrays(lw);
        c.PageOption1 = 1;
        lw.load_case = 0;
        finish_case_totals(lw);
        EXPECT_DOUBLE_EQ(lw.work.totals.horizontal_total, 10.0);
        EXPECT_DOUBLE_EQ(lw.work.totals.vertical_moment, 5.0 * 8.0);
        EXPECT_DOUBLE_EQ(lw.work.totals.horizontal_arm, 8.0);
        EXPECT_EQ(lw.work.other_forces[1], OtherForceRow{});

        c.PageOption1 = 4;
        finish_case_totals(lw);
    });
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes.rfind("BOX ok error: (ERROR)-その他の外力の数 (波圧時 = 4)", 0), 0u)
        << r.boxes;
}

TEST(InputForces, WaveUpliftAndDynamicWaterSlots) {
    auto r = with_load_work([](LoadWork& lw) {
        ConditionInput& c = lw.ctx.cond;
        c.BodyTopLevels = {10, 0, 10, 0};
        c.BodyBottomLevels = {-10, -10, -10, -10};
        for (auto& rec : c.WaveForces[0]) {
            rec[0] = 100;  // horizontal wave pressure at level 5
            rec[11] = 5;
            rec[22] = 20;  // vertical component at x 4
            rec[23] = 4;
            rec[8] = 30;  // uplift at x 5
            rec[19] = 5;
            rec[9] = 50;  // dynamic water pressure at level -4
            rec[20] = -4;
        }
        for (int lc = 0; lc < 4; ++lc) {
            lw.load_case = lc;
            lw.case_forces().fill(-1.0);
            assemble_input_forces(lw);
            const CaseForceRecord& f = lw.case_forces();
            if (lc < 2) {
                EXPECT_EQ(f[8], 100.0);
                EXPECT_EQ(f[24], 1500.0);  // 100 x (5 + 10)
                EXPECT_EQ(f[9], 20.0);
                EXPECT_EQ(f[25], lc == 0 ? 120.0 : 0.0);  // 20 x (10 - 4); 0 in case 1
                EXPECT_EQ(f[11], 30.0);
                EXPECT_EQ(f[27], 150.0);  // 30 x (10 - 5), and 30 x (5 - 0)
            } else {
                EXPECT_EQ(f[8], 50.0);
                EXPECT_EQ(f[24], 300.0);  // 50 x (-4 + 10)
                EXPECT_EQ(f[11], 0.0);
                EXPECT_EQ(f[27], 0.0);
                EXPECT_EQ(f[9], -1.0);  // kept
                EXPECT_EQ(f[25], -1.0);
            }
        }
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;
}

TEST(LoadSummary, ValueText) {
    EXPECT_EQ(summary_value_text(0.0), to_cp932(" ───── ") + " ");
    EXPECT_EQ(summary_value_text(-0.0004), "      -0.000 ");
    EXPECT_EQ(summary_value_text(1234.5678), "    1234.568 ");
}

}  // namespace
}  // namespace kostra
