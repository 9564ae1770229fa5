// The shares of the long and the short walls, which the block weights and the checks take.
#include "workcommon/wall_shares.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/block_types.h"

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

// Lr from the type-7 layer with the highest bottom, the bottoms compared as entered. Two layers
// whose bottoms differ below the thousandth: B (bottom -10.0002, top 3) lies higher than A
// (bottom -10.0004, top 4.0002): Lr = -10.0002 + 3 - 2 = -9.0002. Held to the thousandth it
// stays B's level, -9.000; rounding the bottoms before comparing them would tie them at -10.000
// and keep A's -8.000, another Lr for the same design.
TEST(WallReferenceLevel, OneLayerAndOneLevelAsEnteredAndHeld) {
    auto blocks = std::make_unique<BlockInput>();
    for (auto& b : blocks->InputBlocks) b.BlockType = -1;
    EXPECT_FALSE(wall_reference_level(*blocks, 2).has_value());
    blocks->InputBlocks[3].BlockType = kBlockPolygon;  // not a level layer: never Lr
    blocks->InputBlocks[3].OriginY = 5;
    blocks->InputBlocks[3].OutlineY[0] = 1;
    EXPECT_FALSE(wall_reference_level(*blocks, 2).has_value());
    EXPECT_FALSE(wall_reference_level_held(*blocks, 2).has_value());
    auto& a = blocks->InputBlocks[5];
    a.BlockType = kBlockLevelLayer;
    a.OriginY = -10.0004;
    a.OutlineY[0] = 4.0002;
    auto& b = blocks->InputBlocks[8];
    b.BlockType = kBlockLevelLayer;
    b.OriginY = -10.0002;
    b.OutlineY[0] = 3;
    EXPECT_NEAR(wall_reference_level(*blocks, 2).value_or(0), -9.0002, 1e-12);
    EXPECT_EQ(wall_reference_level_held(*blocks, 2), -9.0);
    // A tie keeps the first slot: -10.0004 + 4.0002 - 2 = -8.0002, held -8.000.
    b.OriginY = a.OriginY;
    EXPECT_NEAR(wall_reference_level(*blocks, 2).value_or(0), -8.0002, 1e-12);
    EXPECT_EQ(wall_reference_level_held(*blocks, 2), -8.0);
}

// Held to the thousandth, not the centimetre: a short wall 5.005 m deep under a layer top at
// -10 + 3 = -7 reaches -12.005, the level the pull-out slices and the short-wall bottom start
// from.
TEST(WallReferenceLevel, HeldToTheThousandth) {
    auto blocks = std::make_unique<BlockInput>();
    for (auto& b : blocks->InputBlocks) b.BlockType = -1;
    auto& layer = blocks->InputBlocks[0];
    layer.BlockType = kBlockLevelLayer;
    layer.OriginY = -10;
    layer.OutlineY[0] = 3;
    EXPECT_NEAR(wall_reference_level(*blocks, 5.005).value_or(0), -12.005, 1e-12);
    EXPECT_NEAR(wall_reference_level_held(*blocks, 5.005).value_or(0), -12.005, 1e-12);
    EXPECT_NEAR(wall_reference_level_held(*blocks, 5.0004).value_or(0), -12.0, 1e-12);
}

}  // namespace
}  // namespace kostra
