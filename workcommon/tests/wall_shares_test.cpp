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

// Lr from the improved body's top, its highest point as entered, whichever layer holds it. Two
// level layers side by side: A (bottom -10.0004, top -6.0002) and B (bottom -10.0002, higher,
// top -7.0002): Lr = -6.0002 - 2 = -8.0002 from A's top, held -8.000 (the layer with the higher
// bottom would give -9.0002, another level than the short walls drawn from the top). A sloped
// layer topping them by 0.0003 at -5.9999 gives -7.9999, held -8.000.
TEST(WallReferenceLevel, FromTheBodysTopAsEnteredAndHeld) {
    auto blocks = std::make_unique<BlockInput>();
    for (auto& b : blocks->InputBlocks) b.BlockType = -1;
    EXPECT_FALSE(wall_reference_level(*blocks, 2).has_value());
    blocks->InputBlocks[3].BlockType = kBlockPolygon;  // not an improved layer: never Lr
    blocks->InputBlocks[3].OriginY = 5;
    blocks->InputBlocks[3].OutlineY[0] = 1;
    EXPECT_FALSE(wall_reference_level(*blocks, 2).has_value());
    EXPECT_FALSE(wall_reference_level_held(*blocks, 2).has_value());
    auto& a = blocks->InputBlocks[5];
    a.BlockType = kBlockLevelLayer;
    a.OriginX = 0;
    a.OutlineX[0] = 10;
    a.OriginY = -10.0004;
    a.OutlineY[0] = 4.0002;
    auto& b = blocks->InputBlocks[8];
    b.BlockType = kBlockLevelLayer;
    b.OriginX = 10;
    b.OutlineX[0] = 10;
    b.OriginY = -10.0002;
    b.OutlineY[0] = 3;
    EXPECT_NEAR(wall_reference_level(*blocks, 2).value_or(0), -8.0002, 1e-12);
    EXPECT_EQ(wall_reference_level_held(*blocks, 2), -8.0);
    auto& c = blocks->InputBlocks[1];
    c.BlockType = kBlockSlopedLayer;
    c.PointCount = 4;
    c.OutlineX = {0, 20, 20, 0};
    c.OutlineY = {-5.9999, -6.0001, -7, -7};
    EXPECT_NEAR(wall_reference_level(*blocks, 2).value_or(0), -7.9999, 1e-12);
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
    layer.OutlineX[0] = 10;
    layer.OriginY = -10;
    layer.OutlineY[0] = 3;
    EXPECT_NEAR(wall_reference_level(*blocks, 5.005).value_or(0), -12.005, 1e-12);
    EXPECT_NEAR(wall_reference_level_held(*blocks, 5.005).value_or(0), -12.005, 1e-12);
    EXPECT_NEAR(wall_reference_level_held(*blocks, 5.0004).value_or(0), -12.0, 1e-12);
}

}  // namespace
}  // namespace kostra
