#include "stability/common/toe_moments.h"

#include <gtest/gtest.h>

namespace kostra {
namespace {

// Every slot a distinct figure, the force slots and the "without/only" moment slots large, so
// that a term taken from the wrong slot, dropped or given the wrong sign changes the sums.
CaseForceRecord forces() {
    CaseForceRecord f;
    f.fill(1.0e6);
    f[kMomentWeight] = 1000;
    f[kMomentActiveVertical] = 200;
    f[kMomentPassive] = 30;
    f[kMomentOtherVertical] = 4;
    f[kMomentAdhesionActive] = 0.5;
    f[kMomentUplift] = 64;
    f[kMomentWaveVertical] = 7000;  // in neither sum
    f[kMomentInertia] = 300;
    f[kMomentWave] = 40;
    f[kMomentActive] = 5;
    f[kMomentOtherHorizontal] = 0.25;
    return f;
}

TEST(ToeMoments, SumsEachMomentOnceWithTheUpliftSignOfTheActiveSide) {
    struct Case {
        int active_side;
        double resisting, overturning;
    } cases[] = {
        // Sea side pushes: the uplift lifts the body, 1000 + 200 + 30 + 4 + 0.5 - 64.
        {0, 1170.5, 345.25},
        // Harbour side pushes: it presses the body down, ... + 64.
        {1, 1298.5, 345.25},
    };
    for (const Case& c : cases) {
        const ToeMoments m = toe_moments(forces(), c.active_side);
        EXPECT_DOUBLE_EQ(m.resisting, c.resisting) << c.active_side;
        EXPECT_DOUBLE_EQ(m.overturning, c.overturning) << c.active_side;
    }
    EXPECT_EQ(uplift_sign(0), -1.0);
    EXPECT_EQ(uplift_sign(1), 1.0);
}

}  // namespace
}  // namespace kostra
