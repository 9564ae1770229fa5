// Slots that only a damaged or foreign file holds: nothing is read or written outside the
// store's arrays (the sanitizer build checks that), nothing non-finite is stored, and each gets
// its documented result.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "frontend/geometry/block_outline.h"
#include "geometry_fixture.h"

namespace kostra::geometry {
namespace {

using namespace testdata;

constexpr double kInf = std::numeric_limits<double>::infinity();

// The leaning point-list body of the worked example, in slot 0.
BlockRecord& leaning_body(DesignData& d) {
    return set_point_list(d, 0, 3, {0, 0}, {10, 2, 3, 0}, {8, 1, 2, 0}, {0.5, 0});
}

TEST(DamagedSlots, BuilderRefusesAndLeavesTheDesignAsItWas) {
    struct Case {
        std::string name;
        int slot;
        void (*damage)(DesignData&);
        bool built;
    } cases[] = {
        {"slot 20", 20, [](DesignData& d) { set_cell_body(d, 0, 2, 1); }, false},
        {"slot -1", -1, [](DesignData& d) { set_cell_body(d, 0, 2, 1); }, false},
        {"nine cells", 0,
         [](DesignData& d) {
             set_cell_body(d, 0, 2, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1});
         },
         false},
        {"group 19 of an empty library", 0,
         [](DesignData& d) {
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
             d.PointGroups[1].PairCount = 4;  // filled, but not counted in the library
             set_group_block(d, 0, 1, {1, 1}, 4, 1);
         },
         false},
        {"three-point shape", 0,
         [](DesignData& d) {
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
        d->Blocks[0].PointList.ShapeCount = 3;
        d->Blocks[0].Group.CornerX[2] = 8;
        const auto before = std::make_unique<DesignData>(*d);
        EXPECT_EQ(BuildBlockOutline(*d, c.slot), c.built);
        EXPECT_TRUE(*d == *before);
    }
}

TEST(DamagedSlots, NotANumberInTheLeaningBodyIsNeverStored) {
    for (int row : {0, 1, 3}) {
        auto d = fresh_design();
        BlockRecord& b = leaning_body(*d);
        b.PointList.BodyDims[row][row == 0 ? 1 : 0] = std::nan("");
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

}  // namespace
}  // namespace kostra::geometry
