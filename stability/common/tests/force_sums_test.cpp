/*
 * Tests the force sums against distinct_forces, whose slots each hold a different figure, so each
 * expected total can be traced term by term. The vertical sum is checked for both base weights,
 * with and without the vertical wave force, from each active side. The horizontal sum is checked
 * for its four terms. The bearing-layer cohesion is checked for its depth below the base level.
 */
#include "stability/common/force_sums.h"

#include <gtest/gtest.h>

#include <memory>

#include "stability/common/testing/distinct_forces.h"

namespace kostra {
namespace {

using testing::distinct_forces;

TEST(ForceSums, VerticalSumOfEachWeightWithAndWithoutTheWaveForce) {
    struct Case {
        const char* what;
        int active_side;
        BaseWeight weight;
        WaveVertical wave;
        double sum;
    } cases[] = {
        // 1000 + 200 + 30 + 4 - 0.5 - 64 + 7000: the sea side pushes, the uplift lifts.
        {"block, wave crest", 0, BaseWeight::kWholeBody, WaveVertical::kIncluded, 8169.5},
        // ... + 64: the harbour side pushes, the uplift presses the body down.
        {"block, harbour side", 1, BaseWeight::kWholeBody, WaveVertical::kIncluded, 8297.5},
        {"eccentric study", 0, BaseWeight::kWholeBody, WaveVertical::kLeftOut, 1169.5},
        {"eccentric study, harbour side", 1, BaseWeight::kWholeBody, WaveVertical::kLeftOut,
         1297.5},
        // 3000 + 200 + 30 + 4 - 0.5 -/+ 64 (+ 7000).
        {"long walls, reaction", 0, BaseWeight::kLongWalls, WaveVertical::kIncluded, 10169.5},
        {"long walls, friction", 0, BaseWeight::kLongWalls, WaveVertical::kLeftOut, 3169.5},
        {"long walls, harbour side", 1, BaseWeight::kLongWalls, WaveVertical::kLeftOut, 3297.5},
    };
    for (const Case& c : cases) {
        // EXPECT_DOUBLE_EQ is enough because every figure and every sum here is exact in binary.
        EXPECT_DOUBLE_EQ(vertical_force_sum(distinct_forces(), c.active_side, c.weight, c.wave),
                         c.sum)
            << c.what;
    }
}

TEST(ForceSums, HorizontalSumTakesEveryHorizontalForceOnce) {
    // 300 + 40 + 5 + 0.25; the passive pressure and the inertia parts stay out.
    EXPECT_DOUBLE_EQ(horizontal_force_sum(distinct_forces()), 345.25);
    CaseForceRecord f = distinct_forces();
    f[kForceOtherHorizontal] = -20;  // other forces may push back
    // The slot enters with its own sign: 300 + 40 + 5 - 20 = 325.
    EXPECT_DOUBLE_EQ(horizontal_force_sum(f), 325.0);
}

// The bearing layer's top is the top level of the last passive row. The active table's last row is
// set to -30 so that taking it instead would change the result.
TEST(ForceSums, BearingLayerCohesionAtTheTopOfTheLastPassiveRow) {
    ConditionInput cond;
    cond.CohesionBaseLevel = -10;
    cond.BearingCohesionGrad = 2.5;
    cond.BearingCohesion = 40;
    auto result = std::make_unique<ResultFile>();
    result->PassiveRowCount = 3;
    result->PassiveLayerTable[0].top_level = 0;
    result->PassiveLayerTable[1].top_level = -12;
    result->PassiveLayerTable[2].top_level = -14.2;
    result->ActiveRowCount = 3;
    result->ActiveLayerTable[2].top_level = -30;
    // (-10 + 14.2) x 2.5 + 40 = 50.5 (to the thousandth).
    EXPECT_DOUBLE_EQ(bearing_layer_cohesion(cond, *result), 50.5);
    // Above the base level the cohesion falls: (-10 - 0) x 2.5 + 40 = 15.
    result->PassiveRowCount = 1;
    EXPECT_DOUBLE_EQ(bearing_layer_cohesion(cond, *result), 15.0);
}

}  // namespace
}  // namespace kostra
