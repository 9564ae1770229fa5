#include <gtest/gtest.h>

#include "fixture.h"

namespace kostra {
namespace {

using testing::clay;
using testing::sand;

// Two clayey rows under the seabed at -5 m (-5..-7, -7..-9; γ' 6, c 5 kN/m2 at every depth)
// above sand (φ 30, δ 15), k' = 0.2 given directly (θ 11.3°), seismic load case 2.
// Hand figures, f = S sin(ζ + θ) / (cos θ sin ζ) - c / (cos ζ sin ζ), ζ = atan √(1 - tan θ S / 2c):
//  at the seabed S = 0, ζ = 45°: f = -2c = -10;
//  at -7 m S = 12, ζ = 41.1°: f = 4.655; at -9 m S = 24, ζ = 35.8°: f = 20.111;
//  with k' 0.16 (θ 9.1°) at -7 m: 4.083; with k' 0.12 (θ 6.8°) at -9 m: 17.244;
//  at the seabed - 10 m with k' = 0 and S = 60 (10 m of γ' 6): S - 2c = 50.
// Treatment 0 interpolates the pressure from the row top to 50 at -15 m:
//  -10 + 60 x 2 / 10 = 2 and 4.655 + (50 - 4.655) x 2 / 8 = 15.991.
// Treatment 2 interpolates from the seabed value -10 to 50 over 10 m: 2 at -7 m, 14 at -9 m.
// Treatment 3 lets k' fall from 0.2 to 0 at -15 m: 0.16 at -7 m, 0.12 at -9 m.
// The sand below (Mononobe-Okabe, φ 30, δ 15, θ 11.3°): K = 0.4519, K cos δ = 0.4365,
// so 0.4365 x 24 = 10.476 at -9 m.
TEST(ClayZoneStrength, SeismicTreatmentsOfTheSeabedBand) {
    struct Case {
        int treatment;
        Pair row0, row1;
        int zone_flag;
    };
    const Case cases[] = {
        {0, {-10, 2}, {4.655, 15.991}, 1},
        {1, {-10, 4.655}, {4.655, 20.111}, 0},
        {2, {-10, 2}, {2, 14}, 2},
        {3, {-10, 4.083}, {4.083, 17.244}, 0},
    };
    for (const Case& c : cases) {
        auto d = testing::small_design();
        d->cond.SoilRows[0][0] = clay(-5.0, 6.0, 5.0, 0.0);
        d->cond.SoilRows[0][1] = clay(-7.0, 6.0, 5.0, 0.0);
        d->cond.SoilRows[0][2] = sand(-9.0, 8.0, 30.0);
        d->cond.SoilRows[0][3] = sand(-30.0, 8.0, 30.0);
        d->cond.LayerCountCopies[3] = 3;
        d->cond.ApparentSeismicMethod = 0;
        d->cond.ApparentSeismicValue = 0.2;
        d->cond.ClaySeismicMethod = c.treatment;
        d->cond.CompareSeabedBand = 1;
        auto r = testing::run_case(*d, 0, 2, testing::Upto::kPressure, [&](LoadWork& lw) {
            const auto& s = lw.work.active_strength;
            EXPECT_EQ(s[0].strength_horizontal, c.row0) << c.treatment;
            EXPECT_EQ(s[1].strength_horizontal, c.row1) << c.treatment;
            EXPECT_EQ(lw.work.active_work[1].zone_flag, c.zone_flag) << c.treatment;
            EXPECT_EQ(s[2].ka_horizontal, (Pair{0.4365, 0.4365}));
            EXPECT_DOUBLE_EQ(s[2].strength_horizontal[0], 10.476);
        });
        EXPECT_EQ(r.exit_code, 0) << c.treatment << r.boxes;
    }
}

}  // namespace
}  // namespace kostra
