// Picking on the block-type example (caisson A and crown concrete B on the improved layers C,
// -16 to -10, and D, -22 to -16, both 20 m wide from x 0) and on bodies added beside it.
#include "frontend/geometry/picking.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/data/design_files.h"
#include "frontend/geometry/block_outline.h"
#include "geometry_fixture.h"

namespace kostra::geometry {
namespace {

using namespace testdata;

constexpr double kAnywhere = 9999.9;

std::unique_ptr<DesignData> block_type_example() {
    auto d = fresh_design();
    const auto st = design::ReadDesignFiles(
        *d, std::filesystem::path(KOSTRA_SOURCE_DIR) / "examples" / "block_type");
    EXPECT_TRUE(st.ok()) << st.message;
    return d;
}

// Labels: A (11, -3.5), B (11, 4), C (10, -13), D (10, -19).
TEST(PickBlockLabel, NearestLabelWithinTheRadius) {
    auto d = block_type_example();
    struct Case {
        double x, y, r;
        int slot;
    } cases[] = {
        {10, -16, kAnywhere, 3},  // C and D 3 m away: the later slot wins
        {11, -1.5, 2, 0},         // A exactly on the radius
        {11, -1.5, 1.999, -1},   {11, 4.2, kAnywhere, 1}, {-500, 600, kAnywhere, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickBlockLabel(*d, c.x, c.y, c.r), c.slot) << c.x << " " << c.y << " " << c.r;
    EXPECT_EQ(PickBlockLabel(*fresh_design(), 10, -16, kAnywhere), -1);
}

TEST(PickBlockVertex, NearestVertexOfAllBlocksOrOfOne) {
    auto d = block_type_example();
    struct Case {
        double x, y, r;
        int only;
        int result;
        double outX, outY;
    } cases[] = {
        {5.1, 3.05, kAnywhere, -1, 1, 5, 3},    // corner shared by A and B
        {5.1, 3.05, kAnywhere, 3, 1, 0, -16},   // D only: its upper sea-side corner
        {5.1, 3.05, kAnywhere, 5, -1, -7, -7},  // empty slot
        {5.1, 3.05, kAnywhere, 20, -1, -7, -7}, {5.3, 3, 0.25, -1, -1, -7, -7},
        {20.2, -22, 0.25, -2, 1, 20, -22},
    };
    for (const Case& c : cases) {
        double x = -7, y = -7;
        EXPECT_EQ(PickBlockVertex(*d, c.x, c.y, c.r, x, y, c.only), c.result) << c.only;
        EXPECT_EQ(x, c.outX) << c.only;
        EXPECT_EQ(y, c.outY) << c.only;
    }
    double x = -7, y = -7;
    EXPECT_EQ(PickBlockVertex(*fresh_design(), 0, 0, kAnywhere, x, y, -1), -1);
    EXPECT_EQ(x, -7);
}

// Bodies beside the example: a polygon at (30, 0) with an emptied vertex, the worked type-2 body
// moved to x0 40, the upright point list at x0 60 and a five-point library shape at (80, 0).
std::unique_ptr<DesignData> example_with_more_bodies(int mirror) {
    auto d = block_type_example();
    BlockRecord& poly = d->Blocks[5];
    poly.BlockType = 0;
    poly.Outline.OriginX = 30;
    poly.Outline.OriginY = 0;
    poly.Outline.PointCount = 4;
    poly.Outline.OutlineX = {0, 0, 2, 1};
    poly.Outline.OutlineY = {0, 2, 0, design::kUnsetPoint};
    set_cell_body(*d, 6, 2, 1).Body.OriginX = 40;
    set_point_list(*d, 7, 1, {60, 0}, {10, 2, 1.5, 1}, {6, 1.2, 2, 2}, {0.5, 0.4});
    set_shape(*d, 0, 4, {{0, 0}, {0, 3}, {4, 3}, {4, 0}, {1, 5}});
    set_group_block(*d, 8, 0, {80, 0}, 4, mirror);
    for (int slot : {6, 7, 8}) EXPECT_TRUE(BuildBlockOutline(*d, slot));
    return d;
}

TEST(PickBlockVertex, WhichStoredPointsAreOffered) {
    struct Case {
        std::string what;
        int mirror;
        double x, y;
        int result;
    } cases[] = {
        {"polygon vertex, origin added", 0, 30, 2, 1},
        {"emptied polygon vertex", 0, design::kUnsetPoint, design::kUnsetPoint, -1},
        {"end of a dotted part line (cell 0 at 40 + 2.3)", 0, 42.3, -4, 1},
        {"point-list outline point", 0, 61.6, 1, 1},
        {"point-list inner line point", 0, 63.2, 2.5, -1},
        {"point-list sloping line end", 0, 65.2, 10, -1},
        {"last shape point", 0, 81, 5, 1},
        {"last shape point mirrored (80 + 4 - 1)", 1, 83, 5, 1},
        {"unmirrored place of a mirrored point", 1, 81, 5, -1},
    };
    for (const Case& c : cases) {
        auto d = example_with_more_bodies(c.mirror);
        double x = -7, y = -7;
        EXPECT_EQ(PickBlockVertex(*d, c.x, c.y, 0.1, x, y, -1), c.result) << c.what;
        if (c.result == 1) {
            EXPECT_NEAR(x, c.x, 1e-12) << c.what;
            EXPECT_NEAR(y, c.y, 1e-12) << c.what;
        }
    }
}

TEST(GetBlockVertexRange, PerBlockType) {
    auto d = example_with_more_bodies(0);
    d->Blocks[9].BlockType = 9;  // a code only a foreign file holds
    struct Case {
        int slot, first, end;
    } cases[] = {
        {0, 10, 14},              // rectangle corners
        {2, 10, 14},              // level layer
        {5, 0, 4},                // polygon: its vertex count
        {6, 0, 36},               // cell body: all its points
        {7, 0, 8},                // point list: the outline only
        {8, 1, 6},                // shape points 1 to 5
        {9, 0, 0},   {10, 0, 0},  // empty
        {20, 0, 0},  {-1, 0, 0},
    };
    for (const Case& c : cases) {
        int first = -5, end = -5;
        GetBlockVertexRange(*d, c.slot, first, end);
        EXPECT_EQ(first, c.first) << c.slot;
        EXPECT_EQ(end, c.end) << c.slot;
    }
    d->Blocks[4].BlockType = 4;
    int first = -5, end = -5;
    GetBlockVertexRange(*d, 4, first, end);
    EXPECT_EQ(end, 4);
}

TEST(PickActionPoint, NearestOnTheChosenSide) {
    auto d = block_type_example();  // sea side (0, -10), (0, -15), (0, -22); harbour side x 20
    EXPECT_EQ(PickActionPoint(*d, 0.4, -15, 1, 0), 1);
    EXPECT_EQ(PickActionPoint(*d, 0.4, -15, 1, 1), -1);
    EXPECT_EQ(PickActionPoint(*d, 0.4, -15, 1, 2), -1);
    EXPECT_EQ(PickActionPoint(*d, 0.4, -15, 1, -1), -1);
    EXPECT_EQ(PickActionPoint(*d, 0, -12.5, kAnywhere, 0), 1);  // tie: the later point
    d->ActionPoints[0].n = 0;
    EXPECT_EQ(PickActionPoint(*d, 0.4, -15, 1, 0), -1);
}

TEST(PickDimensionPoint, NearestOnTheChosenList) {
    auto d = block_type_example();
    d->DimPointCount = {3, 0};
    d->DimPointX[0] = {1, 2, 3};
    d->DimPointY[0] = {-10, -10, -10};
    d->DimPointX[1] = {2};
    d->DimPointY[1] = {-10};
    EXPECT_EQ(PickDimensionPoint(*d, 2.4, -10.2, 1, 0), 1);
    EXPECT_EQ(PickDimensionPoint(*d, 2.5, -10, 1, 0), 2);  // tie: the later point
    EXPECT_EQ(PickDimensionPoint(*d, 2.4, -10.2, 0.001, 0), -1);
    EXPECT_EQ(PickDimensionPoint(*d, 2, -10, 1, 1), -1);  // count 0
    EXPECT_EQ(PickDimensionPoint(*d, 2, -10, 1, 2), -1);
}

}  // namespace
}  // namespace kostra::geometry
