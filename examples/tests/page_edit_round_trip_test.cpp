// A design edited through the pages' logic (a block copied and moved by mouse, dimension points,
// a layer letter placed, the body bottom lowered, the check points and the body stored), saved as
// a project pair, read back and saved again; then written as the calculation pair, read by the
// console readers and weighed by SEGWORK.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/text_file.h"
#include "frontend/data/design_files.h"
#include "frontend/pages/edit/dimension_points_rules.h"
#include "frontend/pages/edit/improved_body_rules.h"
#include "frontend/pages/edit/superstructure_rules.h"
#include "frontend/pages/edit/tests/edit_fixture.h"
#include "segwork/segwork.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"
#include "workcommon/testing/test_support.h"

namespace kostra::pages {
namespace {

namespace fs = std::filesystem;
const fs::path kSource = KOSTRA_SOURCE_DIR;

TEST(PageEditRoundTrip, EditedDesignSavesReadsBackAndRuns) {
    testing::EditFixture f;
    design::DesignData& d = *f.d;
    ASSERT_TRUE(design::ReadDesignFiles(d, kSource / "examples" / "block_type").ok());
    // The caisson (slot 0) 12 x 13 on (5, -10), the crown (slot 1) 12 x 2 on (5, 3), layers in
    // slots 2 and 3 down to Dh -22. 100 twips per metre from (-20, 20): whole twips.
    f.view.ViewScale = 100;
    f.view.ViewLeftX = -20;
    f.view.ViewTopY = 20;
    auto click = [&f](auto editor, int mode, double x, double y) {
        f.host.mode = mode;
        editor(f.ctx, kLeftButton, f.tx(x), f.ty(y));
    };

    // Copy the crown by its corner (5, 3) to (30, 3), then move the copy onto the caisson's
    // corner (17, 3) by a click 0.2 m off it.
    click(EditWallBlocksByMouse, 3, 11, 4);
    click(EditWallBlocksByMouse, 3, 5.1, 3.1);
    click(EditWallBlocksByMouse, 3, 30, 3);
    ASSERT_EQ(d.Blocks[4].BlockType, 1);
    EXPECT_EQ(d.Blocks[4].Outline.OriginX, 30);
    click(EditWallBlocksByMouse, 3, 17.2, 3.1);
    EXPECT_EQ(d.Blocks[4].Outline.OriginX, 17);
    EXPECT_EQ(d.Blocks[4].Outline.OriginY, 3);

    // Dimension points: the crown's top corners above, the caisson's toe below.
    f.frame.ed_mode = 0;
    for (auto p : {geometry::PointXY{5.3, 5}, {17, 5.4}})
        click(EditDimensionPointsByMouse, 0, p.X, p.Y);
    click(EditDimensionPointsByMouse, 2, 5, -10.5);
    ASSERT_EQ(d.DimPointCount[0], 2);
    ASSERT_EQ(d.DimPointCount[1], 1);

    // The bottom lowered from -22 to -24: the lowest layer reaches down to it.
    f.set_body_boxes(d.PlacementRef, d.BodyDim2, d.BodyWidth, d.BodyBottom);
    f.frame.body_box_value_on_focus = d.BodyBottom;
    f.host.boxes[3] = "-24";
    ImprovedBodyBoxLeft(f.ctx, 3);
    EXPECT_EQ(d.Blocks[3].Outline.OriginY, -24);
    // The top layer's letter placed by hand.
    f.frame.ed_mode = 0;
    const double lx = d.Blocks[2].Outline.LabelX, ly = d.Blocks[2].Outline.LabelY;
    click(EditImprovedLayersByMouse, 3, lx, ly);
    click(EditImprovedLayersByMouse, 3, 2, -11);
    EXPECT_EQ(d.Blocks[2].Outline.LabelX, 2);

    StoreSuperstructurePage(d, {"17.5", "-10", "4.5", "-10"});
    ImprovedBodyTexts body = FillImprovedBodyPage(d);
    body[3] = f.host.boxes[3];
    StoreImprovedBodyPage(d, body);
    EXPECT_EQ(d.BodyBottom, -24);
    EXPECT_EQ(d.LongWallDl, (-10 - -24) - d.ShortWallDs);

    // Save as, read back, save again: the same values and the same bytes.
    kostra::testing::TempFolder dir;
    ASSERT_TRUE(design::WriteDesignFiles(d, (dir.path() / "made").string(), 0).ok());
    testing::EditFixture g;
    design::DesignData& back = *g.d;
    ASSERT_TRUE(design::ReadDesignFiles(back, dir.path() / "made").ok());
    EXPECT_TRUE(back.Blocks == d.Blocks);
    EXPECT_TRUE(back.BlockOrder == d.BlockOrder);
    EXPECT_TRUE(back.DimPointX == d.DimPointX);
    EXPECT_TRUE(back.DimPointCount == d.DimPointCount);
    EXPECT_TRUE(back.BodyReactions == d.BodyReactions);
    EXPECT_EQ(back.BodyBottom, -24);
    ASSERT_TRUE(design::WriteDesignFiles(back, (dir.path() / "again").string(), 0).ok());
    for (const char* ext : {".KQD", ".KVD"}) {
        EXPECT_EQ(read_file(dir.path() / (std::string("made") + ext)),
                  read_file(dir.path() / (std::string("again") + ext)))
            << ext;
    }

    // The calculation pair as the console programs read it.
    back.WorkDir = dir.path().string();
    ASSERT_TRUE(design::WriteDesignFiles(back, "CAL", 1).ok());
    for (const char* file : {"VUZ_DAT.CST", "sj_keisu"})
        fs::copy_file(kSource / "data" / file, dir.path() / file);
    kostra::BlockInput blocks;
    const auto r = kostra::testing::run_in(dir.path(), [&](kostra::WorkContext& ctx) {
        kostra::read_condition_files(ctx);
        kostra::read_block_file(ctx);
        blocks = ctx.blocks;
    });
    ASSERT_EQ(r.exit_code, 0) << r.boxes;
    EXPECT_EQ(blocks.InputBlocks[4].BlockType, 1);
    EXPECT_EQ(blocks.InputBlocks[4].OriginX, 17);
    EXPECT_EQ(blocks.InputBlocks[3].BlockType, 7);
    EXPECT_EQ(blocks.InputBlocks[3].OriginY, -24);
    EXPECT_EQ(blocks.InputBlocks[2].LabelX, 2);
    const auto seg = kostra::testing::run_in(dir.path(), kostra::segwork_main_work);
    EXPECT_EQ(seg.exit_code, 0) << seg.boxes;
}

}  // namespace
}  // namespace kostra::pages
