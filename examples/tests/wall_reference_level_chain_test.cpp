// One wall reference level Lr, from the improved body's top as entered: SEGWORK's layer pieces and
// INWORK's pull-out study take the same level.
#include "chain_support.h"
#include "common/block_types.h"
#include "stability/common/judgement_table.h"

namespace kostra::example_chain {
namespace {

// The wall example (improved layers -25..-16 and -16..-10, Ds 6) with a 2 m x 1 m level layer
// on the upper one whose top stands 0.2 mm higher, at -9.9998:
//   Lr = -9.9998 - Ds 6 = -15.9998 from the body's top, its highest point.
// Rounding the top to the millimetre would give -16.000 and leave the upper layer uncut; the
// level layer with the highest bottom gave Lr before, the short walls drawn from the top another.
// SEGWORK cuts the upper layer (-16 to -10) at Lr: pieces of height -10 - Lr = 5.9998 above and
// Lr + 16 = 0.0002 below; INWORK studies the pull-out from Lr held to the thousandth, -16.000.
TEST(WallReferenceLevelThroughTheChain, OneLevelFromTheBodysTop) {
    auto d = build_example("wall_type");
    ASSERT_EQ(d->Blocks[2].BlockType, kBlockLevelLayer);
    ASSERT_EQ(d->Blocks[2].Outline.OriginY, -16.0);
    auto& small = d->Blocks[4];
    ASSERT_EQ(small.BlockType, kBlockEmpty);
    small = d->Blocks[2];
    small.Outline.Name = "小層";
    small.Outline.OriginX = 0;
    small.Outline.OriginY = -10.9998;
    small.Outline.OutlineX[0] = 2;
    small.Outline.OutlineY[0] = 1;
    small.Outline.OutlineX[10] = small.Outline.OutlineX[11] = 0;
    small.Outline.OutlineX[12] = small.Outline.OutlineX[13] = 2;
    small.Outline.OutlineY[10] = small.Outline.OutlineY[13] = -10.9998;
    small.Outline.OutlineY[11] = small.Outline.OutlineY[12] = -9.9998;

    testing::TempFolder dir;
    prepare_design_folder(*d, dir.path());
    if (HasFatalFailure()) return;
    run_chain(dir.path());
    if (HasFatalFailure()) return;

    // SEGWORK: the lower layer's pieces cut at Lr.
    const std::string weights = utf8_file(dir / "DB000BLK.PDT");
    ASSERT_FALSE(weights.empty());
    EXPECT_NE(weights.find("02  5.9998"), std::string::npos) << weights;
    EXPECT_NE(weights.find("02  0.0002"), std::string::npos) << weights;

    // INWORK: every studied pair's pull-out from the same level.
    JudgementTable table;
    std::string error;
    ASSERT_TRUE(parse_judgement_text(file_bytes(dir / "CAL_ANZ.DAT"), table, error)) << error;
    EXPECT_EQ(table.computed[0][0][kItemPullOutTop], -16.0);
    EXPECT_NE(table.computed[0][0][kItemPullOut], kNotComputed);
    const std::string pull_out = utf8_file(dir / "DB008NUK.PDT");
    EXPECT_NE(pull_out.find("10  -16.000"), std::string::npos) << pull_out;
}

}  // namespace
}  // namespace kostra::example_chain
