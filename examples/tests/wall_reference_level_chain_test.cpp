// One wall reference level Lr for a design whose level layers' bottoms lie within a millimetre of
// each other: SEGWORK's layer pieces and INWORK's pull-out study take the same layer and level.
#include "chain_support.h"
#include "common/block_types.h"
#include "stability/common/judgement_table.h"

namespace kostra::example_chain {
namespace {

// The wall example with the upper improved layer's bottom lowered to -16.0004 (top still -10) and
// a 2 m x 1 m level layer whose bottom lies at -16.0002, 0.2 mm higher:
//   Lr = -16.0002 + 1 - Ds 6 = -21.0002 from the small layer, the highest bottom.
// Rounding the bottoms before comparing them would tie them at -16.000 and keep the upper
// layer's Lr = -16.0004 + 6.0004 - 6 = -16.000.
// SEGWORK cuts the lower layer (-25 to -16) at Lr: pieces of height -16 - Lr = 5.0002 above and
// Lr + 25 = 3.9998 below, printed as the weights take them (22 × 3.9998 × 10 × 0.333 = 293.025);
// INWORK studies the pull-out from -21.000.
TEST(WallReferenceLevelThroughTheChain, OneLevelForLayersWithinAMillimetre) {
    auto d = build_example("wall_type");
    auto& upper = d->Blocks[2].Outline;
    ASSERT_EQ(d->Blocks[2].BlockType, kBlockLevelLayer);
    ASSERT_EQ(upper.OriginY, -16.0);
    upper.OriginY = -16.0004;
    upper.OutlineY[0] = 6.0004;
    upper.OutlineY[10] = upper.OutlineY[13] = -16.0004;
    auto& small = d->Blocks[4];
    ASSERT_EQ(small.BlockType, kBlockEmpty);
    small = d->Blocks[2];
    small.Outline.Name = "小層";
    small.Outline.OriginX = 0;
    small.Outline.OriginY = -16.0002;
    small.Outline.OutlineX[0] = 2;
    small.Outline.OutlineY[0] = 1;
    small.Outline.OutlineX[10] = small.Outline.OutlineX[11] = 0;
    small.Outline.OutlineX[12] = small.Outline.OutlineX[13] = 2;
    small.Outline.OutlineY[10] = small.Outline.OutlineY[13] = -16.0002;
    small.Outline.OutlineY[11] = small.Outline.OutlineY[12] = -15.0002;

    testing::TempFolder dir;
    prepare_design_folder(*d, dir.path());
    if (HasFatalFailure()) return;
    run_chain(dir.path());
    if (HasFatalFailure()) return;

    // SEGWORK: the lower layer's pieces cut at Lr.
    const std::string weights = utf8_file(dir / "DB000BLK.PDT");
    ASSERT_FALSE(weights.empty());
    EXPECT_NE(weights.find("02  5.0002"), std::string::npos) << weights;
    EXPECT_NE(weights.find("02  3.9998\r\n03  10.000\r\n04  0.333\r\n05    293.025"),
              std::string::npos)
        << weights;

    // INWORK: every studied pair's pull-out from the same level.
    JudgementTable table;
    std::string error;
    ASSERT_TRUE(parse_judgement_text(file_bytes(dir / "CAL_ANZ.DAT"), table, error)) << error;
    EXPECT_EQ(table.computed[0][0][kItemPullOutTop], -21.0);
    EXPECT_NE(table.computed[0][0][kItemPullOut], kNotComputed);
    const std::string pull_out = utf8_file(dir / "DB008NUK.PDT");
    EXPECT_NE(pull_out.find("10  -21.000"), std::string::npos) << pull_out;
}

}  // namespace
}  // namespace kostra::example_chain
