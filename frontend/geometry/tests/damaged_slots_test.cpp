// Slots that only a damaged or foreign file holds: nothing is read or written outside the
// store's arrays (the sanitizer build checks that), nothing non-finite is stored, and each gets
// its documented result.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "frontend/geometry/block_outline.h"
#include "frontend/geometry/picking.h"
#include "geometry_fixture.h"

namespace kostra::geometry {
namespace {

using namespace testdata;

constexpr double kInf = std::numeric_limits<double>::infinity();

// The leaning point-list body of the worked example, in slot 0.
BlockRecord& leaning_body(DesignData& d) {
    // Slot 0 holds variant 3 with heights 10, 2, 3, 0, widths 8, 1, 2, 0 and haunches 0.5 and 0;
    // each damaged case below overwrites exactly one of these dimensions so that the build has to
    // refuse.
    return set_point_list(d, 0, 3, {0, 0}, {10, 2, 3, 0}, {8, 1, 2, 0}, {0.5, 0});
}

// Every case must leave the whole design equal to its copy taken before the build, including the
// one case where the build reports success.
TEST(DamagedSlots, BuilderRefusesAndLeavesTheDesignAsItWas) {
    struct Case {
        std::string name;
        int slot;
        // A plain function pointer, so each damage lambda must be captureless.
        void (*damage)(DesignData&);
        bool built;
    } cases[] = {
        {"slot 20", 20, [](DesignData& d) { set_cell_body(d, 0, 2, 1); }, false},
        {"slot -1", -1, [](DesignData& d) { set_cell_body(d, 0, 2, 1); }, false},
        {"nine cells", 0,
         [](DesignData& d) {
             // set_cell_body copies at most 8 widths but sets PointCount to the list's size, so
             // the body claims 9 cells while only 8 widths are stored.
             set_cell_body(d, 0, 2, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1});
         },
         false},
        {"group 19 of an empty library", 0,
         [](DesignData& d) {
             // set_shape is not called, so PointGroupCount keeps the value ResetDesignData gave
             // it.
             set_group_block(d, 0, 19, {1, 1}, 4, 0);
         },
         false},
        {"group -1", 0,
         [](DesignData& d) {
             set_shape(d, 0, 4, {{0, 0}, {0, 3}, {4, 3}, {4, 0}});
             set_group_block(d, 0, -1, {1, 1}, 4, 0);
         },
         false},
        {"group beyond the library's count", 0,
         [](DesignData& d) {
             set_shape(d, 0, 4, {{0, 0}, {0, 3}, {4, 3}, {4, 0}});
             // set_shape for group 0 raised PointGroupCount only to 1, so group 1 lies past the
             // count even though its pairs are filled.
             d.PointGroups[1].PairCount = 4;  // filled, but not counted in the library
             set_group_block(d, 0, 1, {1, 1}, 4, 1);
         },
         false},
        {"three-point shape", 0,
         [](DesignData& d) {
             // set_shape sets PairCount to 3 here.
             set_shape(d, 0, 4, {{0, 0}, {0, 3}, {4, 3}});
             set_group_block(d, 0, 0, {1, 1}, 4, 1);
         },
         false},
        {"leaning face without height", 0,
         [](DesignData& d) { leaning_body(d).PointList.BodyDims[0][2] = 10; }, false},
        {"leaning face starting above its top", 0,
         [](DesignData& d) { leaning_body(d).PointList.BodyDims[0][2] = 11; }, false},
        // The body's right face through the inner face at the haunch top: points 6 and 9
        // coincide and the line through them has no direction.
        {"points 6 and 9 coincide", 0,
         [](DesignData& d) { leaning_body(d).PointList.BodyDims[1][0] = 0.897; }, false},
        {"infinite run of the leaning face", 0,
         [](DesignData& d) { leaning_body(d).PointList.BodyDims[1][2] = kInf; }, false},
        {"block code 9", 0, [](DesignData& d) { set_cell_body(d, 0, 2, 1).BlockType = 9; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = fresh_design();
        c.damage(*d);
        // Values placed in slot 0 after the damage, so that a partial write to the point list's
        // count or to the group's corners would show in the comparison below.
        d->Blocks[0].PointList.ShapeCount = 3;
        d->Blocks[0].Group.CornerX[2] = 8;
        // A full copy of the store; the check after the build uses DesignData's operator==.
        const auto before = std::make_unique<DesignData>(*d);
        // For slots 20 and -1 the builder must reject the slot before indexing Blocks.
        EXPECT_EQ(BuildBlockOutline(*d, c.slot), c.built);
        EXPECT_TRUE(*d == *before);
    }
}

TEST(DamagedSlots, NotANumberInTheLeaningBodyIsNeverStored) {
    for (int row : {0, 1, 3}) {
        auto d = fresh_design();
        BlockRecord& b = leaning_body(*d);
        // Row 0 damages BodyDims[0][1]; rows 1 and 3 damage the first entry of their row.
        b.PointList.BodyDims[row][row == 0 ? 1 : 0] = std::nan("");
        // Prefilled with 1 and 2 so that any vertex the refused build wrote would break the loop's
        // checks.
        b.PointList.ShapeX.fill(1);
        b.PointList.ShapeY.fill(2);
        EXPECT_FALSE(BuildBlockOutline(*d, 0)) << row;
        for (int k = 0; k < kListRoom; ++k) {
            EXPECT_EQ(b.PointList.ShapeX[k], 1);
            EXPECT_EQ(b.PointList.ShapeY[k], 2);
        }
        EXPECT_EQ(b.PointList.ShapeCount, 0);
    }
}

// Counts beyond the arrays are clamped to the room of the type; a shape the library lacks and a
// code no type has give no vertices. The pick over everything must stay inside the arrays.
TEST(DamagedSlots, VertexRangesStayInsideTheArrays) {
    // end is one past the last vertex; the expected ends are the clamped counts, for example a
    // ShapeTail of 500 read as 148 and a point list of 500 read as 74.
    struct Case {
        std::string name;
        void (*damage)(BlockRecord&);
        int first, end;
    } cases[] = {
        {"cell body with ShapeTail 500",
         [](BlockRecord& b) {
             b.BlockType = 2;
             b.Body.ShapeTail = 500;
         },
         0, 148},
        {"point list with ShapeCount 74",
         [](BlockRecord& b) {
             b.BlockType = 5;
             b.PointList.ShapeCount = 74;
         },
         0, 74},
        {"point list with ShapeCount 500",
         [](BlockRecord& b) {
             b.BlockType = 5;
             b.PointList.ShapeCount = 500;
         },
         0, 74},
        {"polygon with 200 vertices",
         [](BlockRecord& b) {
             b.BlockType = 0;
             b.Outline.PointCount = 200;
             b.Outline.OutlineX.fill(1);
             b.Outline.OutlineY.fill(1);
         },
         0, 118},
        {"negative counts",
         [](BlockRecord& b) {
             b.BlockType = 3;
             b.Body.ShapeTail = -4;
         },
         0, 0},
        {"group 19 of an empty library",
         [](BlockRecord& b) {
             b.BlockType = 8;
             b.Group.PointGroupIndex = 19;
         },
         0, 0},
        {"code -5", [](BlockRecord& b) { b.BlockType = -5; }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = fresh_design();
        c.damage(d->Blocks[7]);
        // Sentinels, so an output left unwritten fails the checks.
        int first = -9, end = -9;
        GetBlockVertexRange(*d, 7, first, end);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(end, c.end);
        double x = -7, y = -7;
        // Asking for the index one past the range, or 200 when the range is empty, must fail and
        // leave x as it was.
        EXPECT_FALSE(GetBlockVertex(*d, 7, end == 0 ? 200 : end, x, y));
        EXPECT_EQ(x, -7);
        // With a radius of 1e9 any vertex is found, so the result is 1 exactly when the range is
        // non-empty and -1 otherwise; the call with 7 as last argument must agree.
        const int found = PickBlockVertex(*d, 1, 1, 1e9, x, y, -1);
        EXPECT_EQ(found, end > first ? 1 : -1);
        EXPECT_EQ(PickBlockVertex(*d, 1, 1, 1e9, x, y, 7), found);
    }
}

TEST(DamagedSlots, ShapeOfTooManyPointsAndCountsBeyondTheLists) {
    auto d = fresh_design();
    set_shape(*d, 0, 4, {{0, 0}, {0, 3}, {4, 3}, {4, 0}});
    // PairCount 300 is clamped so the range runs from 1 to 101, which is 100 vertices.
    d->PointGroups[0].PairCount = 300;
    d->PointGroups[0].PairA.fill(2);
    d->PointGroups[0].PairB.fill(2);
    set_group_block(*d, 3, 0, {10, 10}, 4, 1);
    int first = 0, end = 0;
    GetBlockVertexRange(*d, 3, first, end);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(end, 101);
    double x = 0, y = 0;
    // Every pair is (2, 2); mirrored within width 4 from (10, 10) it lands at 10 + 4 - 2 = 12, 10
    // + 2 = 12, so a pick at (12, 12) within 1 hits.
    EXPECT_EQ(PickBlockVertex(*d, 12, 12, 1, x, y, 3), 1);
    EXPECT_FALSE(GetBlockVertex(*d, 3, 101, x, y));

    // Action and dimension points beyond the lists' room.
    d->ActionPoints[1].n = 40;
    d->ActionPoints[1].X.fill(3);
    d->ActionPoints[1].Y.fill(3);
    // All points share (3, 3), and the index found is the last one of the list's room, not of the
    // count 40.
    EXPECT_EQ(PickActionPoint(*d, 3, 3, 1, 1), design::kDesignMaxActionPoints - 1);
    // 99 lies past kDesignMaxDimPoints, and the pick below again ends on the last index of the
    // room.
    d->DimPointCount[1] = 99;
    d->DimPointX[1].fill(3);
    d->DimPointY[1].fill(3);
    EXPECT_EQ(PickDimensionPoint(*d, 3, 3, 1, 1), design::kDesignMaxDimPoints - 1);
}

TEST(DamagedSlots, SlotsOutsideTheStoreAreNeitherLabelledNorRead) {
    auto d = fresh_design();
    set_rectangle(*d, 0, 1, {2, -3}, 4, 2);
    const auto before = std::make_unique<DesignData>(*d);
    double x = -7, y = -7;
    // 32767 lies past the store as well.
    for (int slot : {20, -1, 32767}) {
        SetBlockLabelPoint(*d, slot);
        EXPECT_FALSE(GetBlockVertex(*d, slot, 10, x, y)) << slot;
    }
    EXPECT_TRUE(*d == *before);
    EXPECT_EQ(x, -7);
}

TEST(DamagedSlots, UnknownBlockCodesHaveNoLabelToPick) {
    auto d = fresh_design();
    for (int code : {9, -2, 300}) {
        d->Blocks[4].BlockType = static_cast<Int>(code);
        // Even with a radius of 1e9, a code that no type has gives no label.
        EXPECT_EQ(PickBlockLabel(*d, 0, 0, 1e9), -1) << code;
    }
    d->Blocks[4].BlockType = 5;  // a point list: its label is the list's
    d->Blocks[4].PointList.LabelX = 3;
    // Only LabelX was set; the pick at (3, 0) within 0.5 must find slot 4.
    EXPECT_EQ(PickBlockLabel(*d, 3, 0, 0.5), 4);
}

}  // namespace
}  // namespace kostra::geometry
