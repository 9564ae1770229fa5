#include "stability/common/toe_moments.h"

#include <gtest/gtest.h>

#include "stability/common/testing/distinct_forces.h"

namespace kostra {
namespace {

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
        const ToeMoments m = toe_moments(testing::distinct_forces(), c.active_side);
        EXPECT_DOUBLE_EQ(m.resisting, c.resisting) << c.active_side;
        EXPECT_DOUBLE_EQ(m.overturning, c.overturning) << c.active_side;
    }
    EXPECT_EQ(uplift_sign(0), -1.0);
    EXPECT_EQ(uplift_sign(1), 1.0);
    // The printed operator follows the same rule.
    EXPECT_EQ(uplift_operator(0), '-');
    EXPECT_EQ(uplift_operator(1), '+');
}

}  // namespace
}  // namespace kostra
