// The wall blocks' store steps: the rectangle from its size and lower left corner, the polygon
// from its vertex list, and the checks before them.
#include "frontend/geometry/wall_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry_fixture.h"

namespace kostra::geometry {
namespace {

using namespace testdata;
using design::kUnsetPoint;

// Name, then saturated, wet and submerged weights, width 4.5, height 1.2 and the lower left corner
// (2, -3); every value the check reads is above zero.
const RectangleBlockEntry kRectangle{"上部工", 22.6, 22.6, 12.5, 4.5, 1.2, 2.0, -3.0};

TEST(WallBlocks, NewRectangleGetsItsCornersLabelAndOrder) {
    auto d = fresh_design();
    // true stores it as a new block, so the label goes to the centre and the block's own index
    // goes into BlockOrder.
    StoreRectangleBlock(*d, 4, kRectangle, true);
    const auto& o = d->Blocks[4].Outline;
    EXPECT_EQ(d->Blocks[4].BlockType, 1);
    EXPECT_EQ(o.Name, "上部工");
    EXPECT_EQ(o.SaturatedUnitWeight, 22.6);
    EXPECT_EQ(o.WetUnitWeight, 22.6);
    EXPECT_EQ(o.SubmergedUnitWeight, 12.5);
    EXPECT_EQ(o.OutlineX[0], 4.5);
    EXPECT_EQ(o.OutlineY[0], 1.2);
    // Corners from (2, -3) by 4.5 x 1.2, clockwise from the lower left corner.
    const double want[4][2] = {{2, -3}, {2, -1.8}, {6.5, -1.8}, {6.5, -3}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(o.OutlineX[10 + k], want[k][0]) << k;
        EXPECT_DOUBLE_EQ(o.OutlineY[10 + k], want[k][1]) << k;
    }
    // Label at the centre: 2 + 4.5 / 2 = 4.25, -3 + 1.2 / 2 = -2.4.
    EXPECT_DOUBLE_EQ(o.LabelX, 4.25);
    EXPECT_DOUBLE_EQ(o.LabelY, -2.4);
    EXPECT_EQ(d->BlockOrder[4], 4);
    // A rectangle keeps its width and height in slot 0 and its corners in slots 10 to 13.
    EXPECT_EQ(o.PointCount, 0);  // the vertex count is not the rectangle's
}

// An edit moves the label and the centroid by the corner's shift, keeping the designer's own
// placement; a size change moves neither.
TEST(WallBlocks, EditedRectangleCarriesItsLabelWithTheCornerOnly) {
    auto d = fresh_design();
    StoreRectangleBlock(*d, 2, kRectangle, true);
    auto& o = d->Blocks[2].Outline;
    o.LabelX = 3.0;  // moved by the designer
    o.CentroidX = 1.0;
    o.CentroidY = 1.0;
    d->BlockOrder[2] = 7;
    RectangleBlockEntry moved = kRectangle;
    moved.x = 3.0;
    moved.y = -2.5;
    // Corner shift (1, 0.5): label 3.0 + 1 = 4.0 and -2.4 + 0.5 = -1.9, centroid (1, 1) to (2,
    // 1.5), corner 12 at 3 + 4.5 = 7.5.
    StoreRectangleBlock(*d, 2, moved, false);
    EXPECT_DOUBLE_EQ(o.LabelX, 4.0);
    EXPECT_DOUBLE_EQ(o.LabelY, -1.9);
    EXPECT_DOUBLE_EQ(o.CentroidX, 2.0);
    EXPECT_DOUBLE_EQ(o.CentroidY, 1.5);
    EXPECT_DOUBLE_EQ(o.OutlineX[12], 7.5);
    RectangleBlockEntry wider = moved;
    wider.width = 9.0;
    // The corner stays, so the label and the centroid stay; only the right-hand corners move, to 3
    // + 9 = 12.
    StoreRectangleBlock(*d, 2, wider, false);
    EXPECT_DOUBLE_EQ(o.LabelX, 4.0);
    EXPECT_DOUBLE_EQ(o.CentroidX, 2.0);
    EXPECT_DOUBLE_EQ(o.OutlineX[12], 12.0);
    EXPECT_EQ(d->BlockOrder[2], 7);
}

TEST(WallBlocks, RectangleRefusalNamesTheFirstValueNotAboveZero) {
    struct Case {
        double RectangleBlockEntry::*field;
        const char* want;
    } cases[] = {{&RectangleBlockEntry::saturated, "飽和重量入力に誤りがあります。"},
                 {&RectangleBlockEntry::wet, "湿潤重量入力に誤りがあります。"},
                 {&RectangleBlockEntry::submerged, "有効重量入力に誤りがあります。"},
                 {&RectangleBlockEntry::width, "横断方向入力に誤りがあります。"},
                 {&RectangleBlockEntry::height, "高さ方向入力に誤りがあります。"}};
    EXPECT_EQ(CheckRectangleBlock(kRectangle), "");
    for (const Case& c : cases) {
        // NaN is refused as well, so the check refuses whatever is not above zero, not only what
        // is zero or below it.
        for (double bad : {0.0, -1.0, std::nan("")}) {
            RectangleBlockEntry e = kRectangle;
            e.*(c.field) = bad;
            EXPECT_EQ(CheckRectangleBlock(e), c.want) << bad;
        }
    }
    RectangleBlockEntry several = kRectangle;
    several.wet = 0;
    several.height = -1;
    // The fields are checked in the order of the cases above, so wet is reported before height.
    EXPECT_EQ(CheckRectangleBlock(several), "湿潤重量入力に誤りがあります。");
    RectangleBlockEntry anywhere = kRectangle;
    anywhere.x = -123.456;
    anywhere.y = 0;
    // The corner may take any value, zero and negative included.
    EXPECT_EQ(CheckRectangleBlock(anywhere), "");
}

// Name, saturated 18, wet 20, submerged 10 and the origin (10, -5) that the vertices are relative
// to.
const PolygonBlockEntry kMound{"捨石", 18, 20, 10, 10, -5};

TEST(WallBlocks, NewPolygonStoredAsTypedWithItsLabelAtTheVertexMean) {
    auto d = fresh_design();
    const std::vector<PointXY> trapezoid{{0, 0}, {0, 2}, {3, 2}, {4, 0}};
    std::vector<std::string> notices;
    ASSERT_TRUE(StorePolygonBlock(*d, 3, kMound, trapezoid, true,
                                  [&](const std::string& t) { notices.push_back(t); }));
    const auto& o = d->Blocks[3].Outline;
    EXPECT_TRUE(notices.empty());
    // Type 0 for a polygon, against 1 for a rectangle.
    EXPECT_EQ(d->Blocks[3].BlockType, 0);
    EXPECT_EQ(o.PointCount, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(o.OutlineX[k], trapezoid[k].X) << k;
        EXPECT_EQ(o.OutlineY[k], trapezoid[k].Y) << k;
    }
    for (int k = 4; k < 118; ++k) EXPECT_EQ(o.OutlineX[k], kUnsetPoint) << k;
    // Mean of the vertices (1.75, 1) from the origin (10, -5).
    EXPECT_DOUBLE_EQ(o.LabelX, 11.75);
    // Mean x (0 + 0 + 3 + 4) / 4 = 1.75, mean y (0 + 2 + 2 + 0) / 4 = 1, each added to the origin.
    EXPECT_DOUBLE_EQ(o.LabelY, -4.0);
    EXPECT_EQ(d->BlockOrder[3], 3);

    // Typed the other way round: the notice, then the same list.
    auto e = fresh_design();
    // Reversed around its first vertex, (0, 0), (4, 0), (3, 2), (0, 2) becomes (0, 0), (0, 2), (3,
    // 2), (4, 0), the trapezoid above, so both records match.
    ASSERT_TRUE(StorePolygonBlock(*e, 3, kMound, {{0, 0}, {4, 0}, {3, 2}, {0, 2}}, true,
                                  [&](const std::string& t) { notices.push_back(t); }));
    EXPECT_EQ(notices, std::vector<std::string>{kCounterClockwiseNotice});
    EXPECT_EQ(e->Blocks[3], d->Blocks[3]);
}

TEST(WallBlocks, EditedPolygonKeepsItsLabelAndOrder) {
    auto d = fresh_design();
    // An empty sink drops the notices.
    StorePolygonBlock(*d, 0, kMound, {{0, 0}, {0, 2}, {3, 2}, {4, 0}}, true, {});
    d->BlockOrder[0] = 5;
    PolygonBlockEntry moved = kMound;
    moved.x = 20;
    StorePolygonBlock(*d, 0, moved, {{0, 0}, {0, 4}, {6, 4}, {8, 0}}, false, {});
    const auto& o = d->Blocks[0].Outline;
    // Unlike a rectangle's, the label does not follow the new origin or vertices.
    EXPECT_DOUBLE_EQ(o.LabelX, 11.75);
    EXPECT_DOUBLE_EQ(o.LabelY, -4.0);
    EXPECT_EQ(o.OriginX, 20);
    EXPECT_EQ(o.OutlineX[3], 8);
    EXPECT_EQ(d->BlockOrder[0], 5);
}

// A simple polygon of n vertices on a circle of radius 10, clockwise.
std::vector<PointXY> circle(int n) {
    std::vector<PointXY> p;
    for (int k = 0; k < n; ++k) {
        // The negative angle runs the vertices clockwise with Y upwards.
        const double a = -2 * M_PI * k / n;
        p.push_back({10 * std::cos(a), 10 * std::sin(a)});
    }
    return p;
}

TEST(WallBlocks, PolygonChecksRefuseCrossingFlatAndShortLists) {
    struct Case {
        const char* what;
        std::vector<PointXY> points;
        bool accepted;
    } cases[] = {
        {"trapezoid", {{0, 0}, {0, 2}, {3, 2}, {4, 0}}, true},
        {"closed by its first vertex", {{0, 0}, {0, 2}, {3, 2}, {4, 0}, {0, 0}}, true},
        {"a repeated vertex", {{0, 0}, {0, 2}, {0, 2}, {3, 2}, {4, 0}}, true},
        {"counter-clockwise triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
        {"bow-tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false},
        {"star", {{0, 0}, {1, 2}, {2, 0}, {0, 1.3}, {2, 1.3}}, false},
        {"three on a line", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"three rows, two equal", {{0, 0}, {0, 0}, {1, 1}}, false},
        {"folding back on its edge", {{0, 0}, {2, 0}, {1, 0}, {1, 1}}, false},
        {"a vertex on another edge", {{0, 0}, {0, 2}, {2, 2}, {0, 1}, {-1, 0}}, false},
        {"two rows", {{0, 0}, {1, 1}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckPolygonBlock(kMound, c.points), c.accepted) << c.what;
    }
    // 118 vertices fill the outline; 119 are one too many.
    EXPECT_TRUE(CheckPolygonBlock(kMound, circle(118)));
    EXPECT_FALSE(CheckPolygonBlock(kMound, circle(119)));
    for (double PolygonBlockEntry::*w :
         {&PolygonBlockEntry::saturated, &PolygonBlockEntry::wet, &PolygonBlockEntry::submerged}) {
        PolygonBlockEntry e = kMound;
        e.*w = 0;
        // A weight of zero refuses the polygon whatever its vertices are.
        EXPECT_FALSE(CheckPolygonBlock(e, circle(4)));
    }
}

TEST(WallBlocks, PolygonOfMoreThanAHundredVerticesIsStoredWhole) {
    auto d = fresh_design();
    const auto p = circle(110);
    ASSERT_TRUE(StorePolygonBlock(*d, 1, kMound, p, true, {}));
    const auto& o = d->Blocks[1].Outline;
    EXPECT_EQ(o.PointCount, 110);
    EXPECT_EQ(o.OutlineX[109], p[109].X);
    EXPECT_EQ(o.OutlineY[109], p[109].Y);
    EXPECT_EQ(o.OutlineX[110], kUnsetPoint);
    const auto before = d->Blocks[1];
    // A refused store returns false and leaves the whole record as it was.
    EXPECT_FALSE(StorePolygonBlock(*d, 1, kMound, circle(119), false, {}));
    EXPECT_EQ(d->Blocks[1], before);
}

}  // namespace
}  // namespace kostra::geometry
