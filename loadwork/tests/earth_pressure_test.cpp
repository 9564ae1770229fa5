#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/text_file.h"
#include "fixture.h"
#include "workcommon/testing/input_writer.h"

namespace kostra {
namespace {

using testing::clay;
using testing::run_case;
using testing::small_design;
using testing::Upto;

constexpr double kDeg = std::numbers::pi / 180.0;

TEST(SandyCoefficient, CoulombAndMononobeOkabeValues) {
    struct Case {
        const char* what;
        double phi, delta, theta, beta;
        double ka_cos, ka_sin, kp_cos;
    };
    // Textbook values, as the routines return them (K cos δ and K sin δ to four places):
    //  Rankine φ 30: Ka = tan²30° = 1/3, Kp = tan²60° = 3; φ 35: Ka = tan²27.5° = 0.2710.
    //  Coulomb φ 30, δ 15: Ka = cos²30 / (cos15 (1 + √(sin45 sin30 / cos15))²) = 0.3014,
    //   Kp = cos²30 / (cos15 (1 - √(sin45 sin30 / cos15))²) = 4.9766.
    //  Backfill sloping 10°, φ 30, δ 0: cos²φ / (1 + √(sin φ sin(φ - β) / cos β))² = 0.3737.
    //  Mononobe-Okabe φ 30, δ 0, k 0.20 (θ 11.3°): 0.4731.
    const Case cases[] = {
        {"Rankine 30", 30, 0, 0, 0, 0.3333, 0.0, 3.0},
        {"Rankine 35", 35, 0, 0, 0, 0.2710, 0.0, 3.6902},
        {"Coulomb 30/15", 30, 15, 0, 0, 0.2911, 0.0780, 4.8069},
        {"slope 10", 30, 0, 0, 10, 0.3737, 0.0, -1},
        {"seismic 0.20", 30, 0, 11.3, 0, 0.4731, 0.0, -1},
    };
    for (const Case& c : cases) {
        testing::TempFolder dir;
        auto r = testing::run_in(dir.path(), [&](WorkContext& ctx) {
            LoadWork lw(ctx);
            const double b = c.beta * kDeg, p = c.phi * kDeg, d = c.delta * kDeg,
                         t = c.theta * kDeg;
            EXPECT_DOUBLE_EQ(active_earth_coefficient(lw, b, p, d, 0, t), c.ka_cos) << c.what;
            EXPECT_DOUBLE_EQ(active_earth_coefficient_2(lw, b, p, d, 0, t), c.ka_sin) << c.what;
            if (c.kp_cos > 0) {
                EXPECT_DOUBLE_EQ(passive_earth_coefficient(lw, -b, p, -d, 0, t), c.kp_cos)
                    << c.what;
            }
        });
        EXPECT_EQ(r.exit_code, 0) << c.what << r.boxes;
    }
}

TEST(SandyCoefficient, NegativeRootIsAskedAndYesGoesOnWithZero) {
    // φ 10°, θ 20°: sin(φ - θ) < 0 under the root. With X = 0,
    // K = cos²(φ - θ) / (cos θ cos θ) = cos²10° / cos²20° = 1.0983.
    const std::string question =
        "BOX yesno waring: 主働土圧係数計算式の√内が負の値になりました\\n\\n    "
        "0.0として計算を続行しますか？\n";
    for (const char* answer : {"y\n", "n\n"}) {
        testing::TempFolder dir;
        auto r = testing::run_in(
            dir.path(),
            [](WorkContext& ctx) {
                LoadWork lw(ctx);
                EXPECT_DOUBLE_EQ(active_earth_coefficient(lw, 0, 10 * kDeg, 0, 0, 20 * kDeg),
                                 1.0983);
            },
            answer);
        EXPECT_EQ(r.boxes, question);
        EXPECT_EQ(r.exit_code, answer[0] == 'y' ? 0 : 1);
    }
    // The passive and the failure-angle questions.
    testing::TempFolder dir;
    auto r = testing::run_in(
        dir.path(),
        [](WorkContext& ctx) {
            LoadWork lw(ctx);
            passive_earth_coefficient(lw, 0, 10 * kDeg, 20 * kDeg, 0, 0);
            EXPECT_EQ(sandy_active_failure_angle(lw, 0, 10 * kDeg, 0, 0, 0 - 100 * kDeg), 0.0);
        },
        "yes\nYES\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.boxes.find("BOX yesno waring: 受働土圧係数計算式の√内が負の値になりました"),
              std::string::npos);
    EXPECT_NE(r.boxes.find("BOX yesno waring: 砂質土主働崩壊角計算式の√内が負の値になりました．"),
              std::string::npos);
}

TEST(SandyCoefficient, PassiveRootReachingOneStops) {
    // φ 60°, β 30°: sin 60° sin 90° / cos 30° = 1, so 1 - √X = 0.
    testing::TempFolder dir;
    auto r = testing::run_in(dir.path(), [](WorkContext& ctx) {
        LoadWork lw(ctx);
        passive_earth_coefficient(lw, 30 * kDeg, 60 * kDeg, 0, 0, 0);
    });
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes.rfind("BOX ok error: (ERROR)-受働土圧係数の計算で分母が 0", 0), 0u)
        << r.boxes;
}

TEST(SandyCoefficient, AFrictionAngleNearNinetyDegreesSaysTheRootReachesOne) {
    // φ 89.999°, δ 15°, level ground: X = sin 74.999° sin 89.999° / cos 15° = 1 - 4.7e-6, so
    // 1 - √X is about 2.4e-6 and the denominator about 5e-12.
    testing::TempFolder dir;
    auto r = testing::run_in(dir.path(), [](WorkContext& ctx) {
        LoadWork lw(ctx);
        passive_earth_coefficient(lw, 0, 89.999 * kDeg, 15 * kDeg, 0, 0);
    });
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes.rfind("BOX ok error: (ERROR)-受働土圧係数の計算で分母が 0", 0), 0u)
        << r.boxes;
    EXPECT_NE(r.boxes.find("受働土圧係数計算式の √ 内が 1 に達し"), std::string::npos) << r.boxes;
}

TEST(SandyStrength, RowsOfTheSmallDesign) {
    // Ka cos δ 0.2911 and Ka sin δ 0.0780 over Σγ'h 0, 50, 90, 170; passive Kp cos δ 4.8069
    // over 0 and 100.
    auto d = small_design();
    auto r = run_case(*d, 0, 0, Upto::kPressure, [](LoadWork& lw) {
        const auto& s = lw.work.active_strength;
        EXPECT_EQ(s[0].ka_horizontal, (Pair{0.2911, 0.2911}));
        EXPECT_EQ(s[0].strength_horizontal, (Pair{0.0, 14.555}));
        EXPECT_EQ(s[2].strength_horizontal, (Pair{26.199, 49.487}));
        EXPECT_EQ(s[1].strength_vertical, (Pair{3.9, 7.02}));
        EXPECT_EQ(lw.work.passive_strength[0].kp, (Pair{4.8069, 4.8069}));
        EXPECT_EQ(lw.work.passive_strength[0].strength, (Pair{0.0, 480.69}));
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;

    // At rest in wave cases: (S + w) K0 (0.5) on both sides; the vertical strength keeps
    // Ka sin δ (3.9 = 0.0780 × 50, 7.02 = 0.0780 × 90), or is 0 when the backfill's vertical
    // force is left out.
    const struct {
        int backfill_vertical_force;
        Pair vertical;
    } at_rest_cases[] = {{0, {3.9, 7.02}}, {1, {0.0, 0.0}}};
    d->cond.AtRestInWave = 1;
    for (const auto& c : at_rest_cases) {
        SCOPED_TRACE(c.backfill_vertical_force);
        d->custom.BackfillVerticalForce = c.backfill_vertical_force;
        r = run_case(*d, 0, 0, Upto::kPressure, [&](LoadWork& lw) {
            EXPECT_EQ(lw.work.active_strength[0].strength_horizontal, (Pair{0.0, 25.0}));
            EXPECT_EQ(lw.work.active_strength[1].strength_vertical, c.vertical);
            EXPECT_EQ(lw.work.passive_strength[0].strength, (Pair{0.0, 50.0}));
        });
        EXPECT_EQ(r.exit_code, 0) << r.boxes;
    }
}

// A clayey row from the seabed at -5 m to -9 m (γ' 6, so Σγ'h = 24 at the bottom) above
// sandy ground; k' = 0.2 (θ 11.3°) in the seismic cases.
std::unique_ptr<testing::Design> clay_design(double c0) {
    auto d = small_design();
    d->cond.SoilRows[0][0] = clay(-5.0, 6.0, c0, 0.0);
    d->cond.SoilRows[0][1] = testing::sand(-9.0, 8.0, 30.0);
    d->cond.ApparentSeismicMethod = 0;
    d->cond.ApparentSeismicValue = 0.2;
    d->cond.ClaySeismicMethod = 1;
    return d;
}

TEST(ClayStrength, OrdinaryFormulas) {
    struct Case {
        double c0;
        int formula, at_rest;
        Pair strength, f2;
    };
    const Case cases[] = {
        // S - 2c: 0 - 20 and 24 - 20.
        {10, 1, 0, {-20, 4}, {-99999.9, -99999.9}},
        // The larger of S - 2c and S Kc (0.5): 0 and 12.
        {10, 0, 0, {0, 12}, {0, 12}},
        // At rest: S K0.
        {10, 1, 1, {0, 12}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto d = clay_design(c.c0);
        d->cond.ClayFormulaNormal = c.formula;
        d->cond.AtRestInWave = c.at_rest;
        auto r = run_case(*d, 0, 0, Upto::kPressure, [&](LoadWork& lw) {
            const auto& s = lw.work.active_strength[0];
            EXPECT_EQ(s.strength_horizontal, c.strength) << c.formula << c.at_rest;
            EXPECT_EQ(s.clay_formula_2, c.f2);
            EXPECT_EQ(s.ka_horizontal, (Pair{0, 0}));
            EXPECT_NEAR(lw.work.active_work[0].failure_angles[1], 45 * kDeg, 1e-12);
        });
        EXPECT_EQ(r.exit_code, 0) << r.boxes;
    }
    // The passive clay strength is S + 2c.
    auto d = clay_design(10);
    auto r = run_case(*d, 0, 1, Upto::kPressure, [](LoadWork& lw) {
        EXPECT_EQ(lw.work.passive_strength[0].strength, (Pair{20, 44}));
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;
}

TEST(ClayStrength, SeismicFormulaAndNegativeRootRules) {
    // f = S sin(ζ + θ) / (cos θ sin ζ) - m c / (cos ζ sin ζ), θ = 11.3°.
    //  c 10 at the bottom: ζ = atan √(1 - tan θ 24 / 20) = 41.085° -> 41.1°, f = 9.311;
    //  at the top S = 0 and ζ = 45°: f = -2c = -20.
    //  c 2: no root; rule 0 ζ = 45° (given): f = 24.796; rule 1 ζ = 45°, θ = 0: S - 2c = 20;
    //  rule 2 ζ from the second form = 28.5°: f = 28.063; rule 3 ζ = 45°, θ = 0, m = 0: 24.
    struct Case {
        double c0;
        int rule;
        double top, bottom;
    };
    const Case cases[] = {
        {10, 0, -20, 9.311}, {2, 0, -4, 24.796}, {2, 1, -4, 20}, {2, 2, -4, 28.063}, {2, 3, -4, 24},
    };
    for (const Case& c : cases) {
        auto d = clay_design(c.c0);
        d->custom.ClayNegativeRootRule = c.rule;
        auto r = run_case(*d, 0, 2, Upto::kPressure, [&](LoadWork& lw) {
            const auto& s = lw.work.active_strength[0];
            EXPECT_DOUBLE_EQ(s.strength_horizontal[0], c.top) << c.c0 << " rule " << c.rule;
            EXPECT_DOUBLE_EQ(s.strength_horizontal[1], c.bottom) << c.c0 << " rule " << c.rule;
        });
        EXPECT_EQ(r.exit_code, 0) << r.boxes;
    }
    // Rule 0 with a given angle of 0 cannot compute the pressure.
    auto d = clay_design(2);
    d->custom.ClayFailureAngle[1] = 0.0;
    auto r = run_case(*d, 0, 2, Upto::kPressure, [](LoadWork&) {});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes,
              "BOX ok error: 地震時粘性土の崩壊角が0.0のため土圧が計算できません.\\n\\n"
              "崩壊角既定値が0.0の可能性があります.\n");
}

TEST(ClayStrength, DeepRowsUseTheOrdinaryFormulaInSeismicCases) {
    // A clayey row from -15 m (10 m below the seabed) down: S - 2c even with k' = 0.2.
    auto d = small_design();
    d->cond.SoilRows[0][1] = clay(-15.0, 6.0, 10.0, 0.0);
    d->cond.ApparentSeismicMethod = 0;
    d->cond.ApparentSeismicValue = 0.2;
    auto r = run_case(*d, 0, 2, Upto::kPressure, [](LoadWork& lw) {
        ASSERT_EQ(lw.active_table[1].top_level, -15.0);
        // Σγ'h: the sandy row -5..-15 of γ' 10 gives 100 at the top, then 100 + 10 x 6.
        EXPECT_EQ(lw.work.active_work[1].overburden, (Pair{100, 160}));
        EXPECT_EQ(lw.work.active_strength[1].strength_horizontal, (Pair{80, 140}));
    });
    EXPECT_EQ(r.exit_code, 0) << r.boxes;
}

TEST(ResultFileLoad, MissingAndWrongSize) {
    auto d = small_design();
    testing::TempFolder dir;
    ASSERT_TRUE(write_input_files(dir.path(), d->cond, d->custom, d->blocks));
    auto r = testing::run_in(dir.path(), loadwork_main_work);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes, "");
    EXPECT_EQ(r.console,
              "--- ERROR ---\n\n    計算結果ファイル (CAL_ANS.DAT) が見つかりません。\n    " +
                  (dir / "CAL_ANS.DAT").string() + ": ファイルがありません\n\n");

    ASSERT_TRUE(write_file(dir / "CAL_ANS.DAT", std::string(4000, '\0')));
    r = testing::run_in(dir.path(), loadwork_main_work);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes.rfind("BOX ok error: (ERROR)-計算結果ファイル (CAL_ANS.DAT) の大きさ", 0), 0u)
        << r.boxes;
    EXPECT_FALSE(std::filesystem::exists(dir / "DAT_ANS.DAT"));
}

}  // namespace
}  // namespace kostra
