// The shares of the long and the short walls, which the block weights and the checks take.
#include "workcommon/wall_shares.h"

#include <gtest/gtest.h>

namespace kostra {
namespace {

TEST(WallShares, OfUnequalWalls) {
    struct Case {
        double Ll, Ls;
        bool given;
        double rl, rs;
    } cases[] = {
        {3, 1, true, 0.75, 0.25},
        {1, 2, true, 0.333, 0.667},  // each to the thousandth, from 0.3333 and 0.6667
        {2, 0, true, 1.0, 0.0},
        {0, 0, false, -1, -1},  // no walls: nothing to share, both left as they were
    };
    for (const Case& c : cases) {
        ConditionInput cond;
        cond.LongWallLl = c.Ll;
        cond.ShortWallLs = c.Ls;
        double rl = -1, rs = -1;
        EXPECT_EQ(wall_shares(cond, rl, rs), c.given) << c.Ll << " " << c.Ls;
        EXPECT_DOUBLE_EQ(rl, c.rl) << c.Ll << " " << c.Ls;
        EXPECT_DOUBLE_EQ(rs, c.rs) << c.Ll << " " << c.Ls;
    }
}

}  // namespace
}  // namespace kostra
