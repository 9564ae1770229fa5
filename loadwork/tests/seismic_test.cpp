#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fixture.h"
#include "workcommon/numeric_helpers.h"

namespace kostra {
namespace {

using testing::clay;
using testing::run_case;
using testing::sand;
using testing::small_design;
using testing::Upto;

constexpr double kDeg = std::numbers::pi / 180.0;

TEST(SeismicRounding, HundredthsOrSteps) {
    EXPECT_DOUBLE_EQ(round_seismic_coefficient(1, 0, 0.123), 0.12);
    EXPECT_DOUBLE_EQ(round_seismic_coefficient(1, 1, 0.123), 0.10);
    EXPECT_DOUBLE_EQ(round_seismic_coefficient(1, 1, 0.13), 0.15);
    EXPECT_DOUBLE_EQ(round_seismic_coefficient(-1, 0, 0.123), 0.123);
    EXPECT_NEAR(round_angle(std::atan(0.34), 1), 18.8 * kDeg, 1e-12);
    EXPECT_NEAR(round_angle(41.08529 * kDeg, 0), (41 + 5.0 / 60 + 7.0 / 3600) * kDeg, 1e-12);
}

// The small design in load case 2 (sea side active): rows -5..-10 (γ' 10), -10..-15 and
// -15..-25 (γ' 8), tide level +1.0, k = 0.15.
TEST(ApparentSeismicCoefficient, ByMethodAndRounding) {
    struct Case {
        int method, rounding, row;
        Pair expected;
    };
    const Case cases[] = {
        // Direct input, never rounded.
        {0, 1, 1, {0.123, 0.123}},
        // General formula γsat / (γsat - 10) k: 20/10 x 0.15 = 0.30; 18/8 x 0.15 = 0.3375.
        {1, 0, 0, {0.30, 0.30}},
        {1, 0, 1, {0.34, 0.34}},
        {1, 1, 1, {0.35, 0.35}},
        // Total/effective stress (γw hw + Σγ'h) / Σγ'h x k: at the seabed Σγ'h = 0 falls back
        // to the general formula; at -10: (10 x 11 + 50) / 50 x 0.15 = 0.48; at -15:
        // (10 x 16 + 90) / 90 x 0.15 = 0.4167.
        {2, 0, 0, {0.30, 0.48}},
        {2, 1, 0, {0.30, 0.50}},
        {2, 0, 1, {0.48, 0.42}},
        {2, 1, 1, {0.50, 0.40}},
        // Arai-Yokoi (2(a + b) + γsat h) / (2(a + c) + γ' h) x k, second row: b = 5 x 20,
        // c = 5 x 10, h = 5: (200 + 90) / (100 + 40) x 0.15 = 0.3107.
        {3, 0, 0, {0.30, 0.30}},
        {3, 0, 1, {0.31, 0.31}},
        {3, 1, 1, {0.30, 0.30}},
    };
    for (const Case& c : cases) {
        auto d = small_design();
        d->cond.ApparentSeismicMethod = c.method;
        d->cond.ApparentSeismicValue = 0.123;
        d->custom.SeismicRounding = c.rounding;
        auto r = run_case(*d, 0, 2, Upto::kSeismic, [&](LoadWork& lw) {
            const ActiveLayerWork& a = lw.work.active_work[c.row];
            EXPECT_NEAR(a.seismic_coef[0], c.expected[0], 1e-12) << c.method << c.rounding;
            EXPECT_NEAR(a.seismic_coef[1], c.expected[1], 1e-12) << c.method << c.rounding;
            EXPECT_NEAR(a.seismic_angle[1],
                        std::round(std::atan(c.expected[1]) / kDeg * 10) / 10 * kDeg, 1e-12);
            EXPECT_EQ(a.seismic_coef_source, (std::array<std::int32_t, 2>{2, 2}));
        });
        EXPECT_EQ(r.exit_code, 0) << r.boxes;
    }
}

TEST(ApparentSeismicCoefficient, OrdinaryCaseKeepsZerosAndPassiveSideFollowsTheMethod) {
    auto d = small_design();
    d->cond.ApparentSeismicMethod = 1;
    auto r = run_case(*d, 0, 0, Upto::kSeismic, [](LoadWork& lw) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(lw.work.active_work[i].seismic_coef, (Pair{0, 0}));
            EXPECT_EQ(lw.work.active_work[i].failure_angles, (Pair{0, 0}));
        }
        EXPECT_EQ(lw.work.passive_work[0].seismic_angle, (Pair{0, 0}));
    });
    EXPECT_EQ(r.exit_code, 0);
    r = run_case(*d, 0, 2, Upto::kSeismic, [](LoadWork& lw) {
        // Harbour side γ' 10: 20 / 10 x 0.15.
        EXPECT_NEAR(lw.work.passive_work[0].seismic_coef[0], 0.30, 1e-12);
        EXPECT_NEAR(lw.work.passive_work[1].seismic_angle[1], 16.7 * kDeg, 1e-12);
        // φ 30, δ 15, k' 0.30 (θ 16.7°): the wedge of greatest thrust lies at 37.848° (found by
        // searching the Mononobe-Okabe wedge W sin(ρ - φ + θ) / (cos θ cos(ρ - φ - δ))).
        EXPECT_NEAR(lw.work.active_work[0].failure_angles[0], 37.8 * kDeg, 1e-12);
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;
}

// A submerged unit weight of 0.001 makes the apparent seismic coefficient k' = γ / γ' x k
// tens of thousands: the wedge's angle reaches 90° and a coefficient divides by 0. The message
// stays; a line of its own names the side, the layer and its unit weights with their lines.
TEST(ApparentSeismicCoefficient, ADivisorOfZeroNamesTheLayer) {
    struct Case {
        const char* name;
        SoilLayerRow row;  // layer 1 of the sea side
        std::string box;
    };
    const Case cases[] = {
        {"sandy", sand(-5.0, 0.001, 30.0),
         "BOX ok error: (ERROR)-主働土圧係数の計算で分母が 0 になりました.\\n\\n入力値を確認して"
         "下さい.\\n港外 層 1（条件設定ファイル (VELQJKN.CAL)）: 単位体積重量 水中 γ′ = 0.001 126 "
         "行目, 空中 γ = 8.001 125 行目, 内部摩擦角 φ = 30 128 行目\n"},
        {"clayey", clay(-5.0, 0.001, 20.0, 1.0),
         "BOX ok error: (ERROR)-地震時粘性土の土圧の計算で分母が 0 になりました.\\n\\n入力値を"
         "確認して下さい.\\n港外 層 1（条件設定ファイル (VELQJKN.CAL)）: 単位体積重量 水中 γ′ = "
         "0.001 126 行目, 空中 γ = 8.001 125 行目\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = small_design();
        d->cond.ApparentSeismicMethod = 1;
        d->cond.SoilRows[0][0] = c.row;
        auto r = run_case(
            *d, 0, 2, Upto::kPressure, [](LoadWork&) {}, "y\ny\ny\ny\n");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.boxes, c.box);
    }
}

TEST(ApparentSeismicCoefficient, SaturatedWeightAtTenStops) {
    auto d = small_design();
    d->cond.ApparentSeismicMethod = 1;
    d->cond.SoilRows[0][0].UnitWeightSubmerged = 0.0;
    auto r = run_case(*d, 0, 2, Upto::kSeismic, [](LoadWork&) {});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes, "BOX ok error: (ERROR)-震度の計算でγが 1.0 以下になっています.\n");

    // Arai-Yokoi on a weightless seabed row has no denominator.
    d->cond.ApparentSeismicMethod = 3;
    r = run_case(*d, 0, 2, Upto::kSeismic, [](LoadWork&) {});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes.rfind("BOX ok error: (ERROR)-見掛けの震度の計算で分母が 0", 0), 0u)
        << r.boxes;
}

TEST(FailureAngle, SandyWedgeAndClayRoot) {
    testing::TempFolder dir;
    auto r = testing::run_in(dir.path(), [](WorkContext& ctx) {
        LoadWork lw(ctx);
        // Coulomb: 45° + φ/2 without wall friction; 56.86° with δ 15° (wedge search); the
        // seismic wedge at θ 16.7° lies at 37.848°.
        EXPECT_NEAR(sandy_active_failure_angle(lw, 0, 30 * kDeg, 0, 0, 0), 60 * kDeg, 1e-12);
        EXPECT_NEAR(sandy_active_failure_angle(lw, 0, 30 * kDeg, 15 * kDeg, 0, 0) / kDeg, 56.860,
                    1e-3);
        EXPECT_NEAR(sandy_active_failure_angle(lw, 0, 30 * kDeg, 15 * kDeg, 0, 16.7 * kDeg) / kDeg,
                    37.848, 1e-3);
        // Clay: ζ = atan √(1 - tan θ (S + 2w) / 2c); 45° without seismic force, no root when
        // the term turns negative, none without cohesion.
        EXPECT_NEAR(failure_angle(lw, 24, 0, 10, 0, 0), 45 * kDeg, 1e-12);
        EXPECT_NEAR(failure_angle(lw, 24, 0, 10, 11.3 * kDeg, 0) / kDeg, 41.0853, 1e-4);
        EXPECT_LT(failure_angle(lw, 24, 0, 2, 11.3 * kDeg, 0), 0.0);
        EXPECT_EQ(failure_angle(lw, 24, 0, 0, 11.3 * kDeg, 0), -1.0);
        // A cohesion of 0.05 kN/m2 is one (45° at θ 0); below a hundred-thousandth, none.
        EXPECT_NEAR(failure_angle(lw, 24, 0, 0.05, 0, 0), 45 * kDeg, 1e-12);
        EXPECT_EQ(failure_angle(lw, 24, 0, 0.000005, 0, 0), -1.0);
        double mean = 0;
        int code = -1;
        ctx.custom.ClayFailureAngle[1] = 40;
        average_failure_angle(lw, -1, 50 * kDeg, mean, code);
        EXPECT_NEAR(mean, 45 * kDeg, 1e-12);
        EXPECT_EQ(code, 1);
        average_failure_angle(lw, -1, -1, mean, code);
        EXPECT_NEAR(mean, 40 * kDeg, 1e-12);
        EXPECT_EQ(code, 0);
        // φ - β - θ = 0 leaves the wedge without a denominator.
        sandy_active_failure_angle(lw, 0, 30 * kDeg, 0, 0, 30 * kDeg);
    });
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes.rfind("BOX ok error: (ERROR)-砂質土主働崩壊角の計算で分母が 0", 0), 0u)
        << r.boxes;
}

// Clayey rows from the seabed at -5 m: -5..-7, -7..-9, -9..-15, -15..-25 with k' = 0.2.
TEST(SeabedZone, ClayCoefficientsByTreatment) {
    struct Case {
        int treatment;
        std::array<Pair, 4> k;
        Pair seabed_row1;
    };
    const Case cases[] = {
        // 0: k' at the top only, 0 at the bottom.
        {0, {{{0.2, 0}, {0.2, 0}, {0.2, 0}, {0, 0}}}, {0.2, 0}},
        // 1: k' at top and bottom; the row ending at -15 m gets 0 there.
        {1, {{{0.2, 0.2}, {0.2, 0.2}, {0.2, 0}, {0, 0}}}, {0, 0}},
        // 2: the seabed value at the top, 0 at the bottom.
        {2, {{{0.2, 0}, {0.2, 0}, {0.2, 0}, {0, 0}}}, {0.2, 0}},
        // 3: k' falls linearly to 0 at -15 m: at -7 m 8/10 x 0.2, at -9 m 6/10 x 0.2.
        {3, {{{0.2, 0.16}, {0.16, 0.12}, {0.12, 0}, {0, 0}}}, {0.2, 0}},
    };
    for (const Case& c : cases) {
        auto d = small_design();
        d->cond.SoilRows[0][0] = clay(-5.0, 6.0, 20.0, 0.0);
        d->cond.SoilRows[0][1] = clay(-7.0, 6.0, 20.0, 0.0);
        d->cond.SoilRows[0][2] = clay(-9.0, 6.0, 20.0, 0.0);
        d->cond.SoilRows[0][3] = clay(-30.0, 6.0, 20.0, 0.0);
        d->cond.LayerCountCopies[3] = 3;
        d->cond.ApparentSeismicMethod = 0;
        d->cond.ApparentSeismicValue = 0.2;
        d->cond.ClaySeismicMethod = c.treatment;
        auto r = run_case(*d, 0, 2, Upto::kSeismic, [&](LoadWork& lw) {
            ASSERT_EQ(lw.active_count, 5);
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(lw.work.active_work[i].seismic_coef[0], c.k[i][0], 1e-12)
                    << c.treatment << " row " << i;
                EXPECT_NEAR(lw.work.active_work[i].seismic_coef[1], c.k[i][1], 1e-12)
                    << c.treatment << " row " << i;
            }
            EXPECT_EQ(lw.work.active_work[1].seabed_seismic_coef, c.seabed_row1) << c.treatment;
        });
        EXPECT_EQ(r.exit_code, 0) << r.boxes;
    }
}

}  // namespace
}  // namespace kostra
