// Blocks that overlap and gaps between improved-soil layers, found before a run, with the shared
// or missing area worked out by hand from the examples' dimensions.
#include "frontend/pages/edit/block_overlaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "example_design.h"

namespace kostra::pages {
namespace {

using design::DesignData;
using Lines = std::vector<std::string>;

using testing::EditCase;
using testing::example_design;
using testing::expect_found;

TEST(BlockOverlaps, TheExampleBlocksMeetWithoutOverlapOrGap) {
    for (const char* name : {"block_type", "wall_type", "tangent_circle"}) {
        EXPECT_EQ(FindBlockOverlaps(*example_design(name)), Lines{}) << name;
    }
}

TEST(BlockOverlaps, SharedAndMissingAreasAreNamedWithTheBlocks) {
    // block_type: slot 1 A ケーソン 5..17 x -10..3, slot 2 B 上部コンクリート 5..17 x 3..5,
    // slot 3 C 改良土上層 0..20 x -16..-10, slot 4 D 改良土下層 0..20 x -22..-16 (level).
    // tangent_circle: slot 3 C mound on slot 4 D, a sloped layer (0,-11) (24,-10) (24,-16)
    // (0,-16), over slot 5 E, level 0..24 x -24..-16.
    const EditCase cases[] = {
        {"the superstructure entered twice: 12 x 2",
         "block_type",
         [](DesignData& d) {
             d.Blocks[4] = d.Blocks[1];
             d.BlockOrder[4] = 4;
         },
         {"ブロック 2 (B) と 5 (E) が重なっています（重なり 24.000 m²）。"}},
        {"the caisson sunk 0.5 m into the upper layer: 12 x 0.5",
         "block_type",
         [](DesignData& d) { d.Blocks[0].Outline.OriginY = -10.5; },
         {"ブロック 1 (A) と 3 (C) が重なっています（重なり 6.000 m²）。"}},
        {"the lower layer 1 m into the upper one: 20 x 1",
         "block_type",
         [](DesignData& d) { d.Blocks[3].Outline.OutlineY[0] = 7; },
         {"ブロック 3 (C) と 4 (D) が重なっています（重なり 20.000 m²）。"}},
        {"the lower layer 1 m short of the upper one: 20 x 1",
         "block_type",
         [](DesignData& d) { d.Blocks[3].Outline.OutlineY[0] = 5; },
         {"改良土層 3 (C) と 4 (D) の間に隙間があります（隙間 20.000 m²）。"}},
        {"a gap of 2 m on the sea side and 1 m on the harbour side: (2 + 1) / 2 x 24",
         "tangent_circle",
         [](DesignData& d) {
             d.Blocks[3].Outline.OutlineY[2] = -15;
             d.Blocks[3].Outline.OutlineY[3] = -14;
         },
         {"改良土層 4 (D) と 5 (E) の間に隙間があります（隙間 36.000 m²）。"}},
        {"the sloped layer 2 m and 1 m into the level one: (2 + 1) / 2 x 24",
         "tangent_circle",
         [](DesignData& d) {
             d.Blocks[3].Outline.OutlineY[2] = -17;
             d.Blocks[3].Outline.OutlineY[3] = -18;
         },
         {"ブロック 4 (D) と 5 (E) が重なっています（重なり 36.000 m²）。"}},
        // The mound's bottom 1 m below the layer's top line y = -11 + x / 24 from x = 3 to 21:
        // a strip 18 x 1 less the corners its sides cut off, which rise above the bottom by
        // 2.875 / 2 - 1 / 24 and 2.125 / 2 + 1 / 24 per metre: 1 / (2 x 1.395833) = 0.358209
        // and 1 / (2 x 1.104167) = 0.452830, leaving 17.188961.
        {"the mound 1 m lower at both ends",
         "tangent_circle",
         [](DesignData& d) {
             d.Blocks[2].Outline.OutlineY[0] = -11.875;
             d.Blocks[2].Outline.OutlineY[3] = -11.125;
         },
         {"ブロック 3 (C) と 4 (D) が重なっています（重なり 17.189 m²）。"}},
        // Corners absolute, clockwise: x 15..19 over the caisson's edge at 17, y -2..0.
        {"a four-corner block over the caisson's edge: 2 x 2",
         "block_type",
         [](DesignData& d) {
             design::BlockRecord& b = d.Blocks[4];
             b.BlockType = kBlockFourCorner;
             b.Corner.Name = "W";
             b.Corner.CornerX = {15, 15, 19, 19};
             b.Corner.CornerY = {-2, 0, 0, -2};
             d.BlockOrder[4] = 4;
         },
         {"ブロック 1 (A) と 5 (E) が重なっています（重なり 4.000 m²）。"}},
        {"a point list over the caisson weighs nothing",
         "block_type",
         [](DesignData& d) {
             d.Blocks[4] = d.Blocks[0];
             d.Blocks[4].BlockType = kBlockPointList;
         },
         {}},
        {"a sliver of 0.0002 m² is not reported",
         "block_type",
         [](DesignData& d) { d.Blocks[0].Outline.OriginY = -10.00002; },
         {}},
    };
    expect_found(cases, FindBlockOverlaps);
}

TEST(BlockOverlaps, TheQuestionListsEveryFindingAndAsksToGoOn) {
    EXPECT_EQ(
        BlockOverlapQuestion({"ブロック 2 (B) と 5 (E) が重なっています（重なり 24.000 m²）。",
                              "改良土層 3 (C) と 4 (D) の間に隙間があります（隙間 20.000 m²）。"}),
        "ブロック 2 (B) と 5 (E) が重なっています（重なり 24.000 m²）。\n"
        "改良土層 3 (C) と 4 (D) の間に隙間があります（隙間 20.000 m²）。\n"
        "重なりは二重に、隙間は無いものとして重量を計算します。計算を続けますか？");
}

// The wall type takes level limits only: its sloped layers (type 6) are named; a level layer
// (type 7) or another improvement type is no refusal.
TEST(BlockOverlaps, AWallTypeRefusesItsSlopedLayersByName) {
    const struct {
        const char* what;
        int type;
        int second_slot;  // another sloped layer, or -1
        const char* refusal;
    } cases[] = {
        {"tangent circle", kImprovementTangentCircle, -1, ""},
        {"wall type", kImprovementWall, -1,
         "壁式改良の場合、改良土ブロックの上限・下限は水平にして下さい。\n"
         "改良土層 4 (D) の上限・下限が水平ではありません。"},
        {"wall type, two sloped", kImprovementWall, 4,
         "壁式改良の場合、改良土ブロックの上限・下限は水平にして下さい。\n"
         "改良土層 4 (D)、5 (E) の上限・下限が水平ではありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = example_design("tangent_circle");
        ASSERT_EQ(d->Blocks[3].BlockType, kBlockSlopedLayer);
        d->ImprovementType = static_cast<design::Int>(c.type);
        if (c.second_slot >= 0) d->Blocks[c.second_slot].BlockType = kBlockSlopedLayer;
        EXPECT_EQ(SlopedWallLayerRefusal(*d), c.refusal);
    }
    auto level = example_design("wall_type");
    EXPECT_EQ(SlopedWallLayerRefusal(*level), "");
}

}  // namespace
}  // namespace kostra::pages
