// Outline points of every block type and the label point, checked against hand-worked figures
// and against the area of the section worked out from the dimensions.
#include "frontend/geometry/block_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry_fixture.h"

namespace kostra::geometry {
namespace {

using namespace testdata;

template <class Xs, class Ys>
void expect_points(const Xs& xs, const Ys& ys, int first, const std::vector<XY>& want) {
    for (std::size_t j = 0; j < want.size(); ++j) {
        const int k = first + static_cast<int>(j);
        EXPECT_NEAR(xs[k], want[j].x, 1e-12) << "point " << k;
        EXPECT_NEAR(ys[k], want[j].y, 1e-12) << "point " << k;
    }
}

TEST(BlockOutline, RectangleCornersFromOriginWidthAndHeight) {
    struct Case {
        int type;
        double w, h;
        std::vector<XY> corners;
    } cases[] = {
        {1, 4.5, 1.2, {{2, -3}, {2, -1.8}, {6.5, -1.8}, {6.5, -3}}},
        {7, 4.5, 1.2, {{2, -3}, {2, -1.8}, {6.5, -1.8}, {6.5, -3}}},
        {1, 0, 1.2, {{2, -3}, {2, -1.8}, {2, -1.8}, {2, -3}}},  // degenerate, no message
        {7, 0, 0, {{2, -3}, {2, -3}, {2, -3}, {2, -3}}},
    };
    for (const Case& c : cases) {
        auto d = fresh_design();
        BlockRecord& b = set_rectangle(*d, 4, c.type, {2, -3}, c.w, c.h);
        b.Outline.PointCount = 7;
        ASSERT_TRUE(BuildBlockOutline(*d, 4));
        expect_points(b.Outline.OutlineX, b.Outline.OutlineY, 10, c.corners);
        EXPECT_EQ(b.Outline.OutlineX[0], c.w);
        EXPECT_EQ(b.Outline.OutlineY[0], c.h);
        EXPECT_EQ(b.Outline.OutlineX[9], design::kUnsetPoint);
        EXPECT_EQ(b.Outline.OutlineX[14], design::kUnsetPoint);
        EXPECT_EQ(b.Outline.PointCount, 7);
    }
}

TEST(BlockOutline, PolygonLayerAndEmptySlotsAreLeftAsTheyAre) {
    for (int type : {0, 6, -1}) {
        auto d = fresh_design();
        BlockRecord& b = d->Blocks[2];
        b.BlockType = static_cast<Int>(type);
        b.Outline.OriginX = 3;
        b.Outline.OutlineX[0] = 1;
        b.Outline.OutlineY[0] = 2;
        b.Outline.PointCount = 1;
        b.Body.ShapeX[0] = 5;  // another type's area is not touched either
        const BlockRecord before = b;
        EXPECT_TRUE(BuildBlockOutline(*d, 2));
        EXPECT_EQ(b, before) << type;
    }
}

// The worked type-2 body: outline, then per cell the faces with the floor haunches, then per cell
// the haunch-inset lines and the line across the top of the floor haunches.
//   Left footing (K 1): F 0.8 up, L - f = 1.2 along, 45-degree haunch f 0.3 to the wall face
//   at x 1.5; top from 1.5 to 1.5 + B = 9.5 at -10 + 6 = -4; the right footing mirrors it.
//   Cell 0 starts at 1.5 + S 0.5 = 2.0, cell 1 at 2.0 + 3.3 + P 0.4 = 5.7; the floor is at
//   -10 + T 1 = -9, the haunch top at -9 + b 0.3 = -8.7.
TEST(BlockOutline, CellBodyWithBottomSlab) {
    auto d = fresh_design();
    BlockRecord& b = set_cell_body(*d, 0, 2, 1);
    b.Body.ShapeX.fill(-77);
    b.Body.ShapeY.fill(-77);
    ASSERT_TRUE(BuildBlockOutline(*d, 0));
    const auto& s = b.Body;
    EXPECT_EQ(s.ShapeCount, 12);
    EXPECT_EQ(s.ShapeTail, 36);
    expect_points(s.ShapeX, s.ShapeY, 0,
                  {{0, -10},
                   {0, -9.2},
                   {1.2, -9.2},
                   {1.5, -8.9},
                   {1.5, -4},
                   {9.5, -4},
                   {9.5, -8.9},
                   {9.8, -9.2},
                   {11, -9.2},
                   {11, -10},
                   {9.5, -10},
                   {1.5, -10}});
    expect_points(s.ShapeX, s.ShapeY, 12,
                  {{2, -4},
                   {2, -8.7},
                   {2.3, -9},
                   {5.0, -9},
                   {5.3, -8.7},
                   {5.3, -4},
                   {5.7, -4},
                   {5.7, -8.7},
                   {6.0, -9},
                   {8.7, -9},
                   {9.0, -8.7},
                   {9.0, -4}});
    expect_points(s.ShapeX, s.ShapeY, 24,
                  {{2.3, -4},
                   {2.3, -9},
                   {5.0, -4},
                   {5.0, -9},
                   {2, -8.7},
                   {5.3, -8.7},
                   {6.0, -4},
                   {6.0, -9},
                   {8.7, -4},
                   {8.7, -9},
                   {5.7, -8.7},
                   {9.0, -8.7}});
    EXPECT_EQ(s.ShapeX[36], -77);  // beyond the count: old values
    EXPECT_EQ(s.ShapeY[147], -77);
}

TEST(BlockOutline, CellBodyWithoutBottomSlab) {
    auto d = fresh_design();
    BlockRecord& b = set_cell_body(*d, 0, 3, 1);
    ASSERT_TRUE(BuildBlockOutline(*d, 0));
    const auto& s = b.Body;
    EXPECT_EQ(s.ShapeCount, 12);
    EXPECT_EQ(s.ShapeTail, 28);
    expect_points(s.ShapeX, s.ShapeY, 0, {{0, -10}, {0, -9.2}, {1.2, -9.2}, {1.5, -8.9}});
    expect_points(s.ShapeX, s.ShapeY, 12,
                  {{2, -4},
                   {2, -10},
                   {5.3, -4},
                   {5.3, -10},
                   {5.7, -4},
                   {5.7, -10},
                   {9, -4},
                   {9, -10},
                   {2.3, -4},
                   {2.3, -10},
                   {5.0, -4},
                   {5.0, -10},
                   {6.0, -4},
                   {6.0, -10},
                   {8.7, -4},
                   {8.7, -10}});
}

TEST(BlockOutline, OutlinePointsPerFootingKind) {
    struct Case {
        int kind, type2, type3;
    } cases[] = {{1, 12, 12}, {2, 10, 10}, {3, 8, 8}, {4, 7, 7}, {5, 4, 4}, {6, 8, 9}, {7, 7, 8}};
    for (const Case& c : cases) {
        for (int type : {2, 3}) {
            auto d = fresh_design();
            BlockRecord& b = set_cell_body(*d, 1, type, c.kind);
            ASSERT_TRUE(BuildBlockOutline(*d, 1));
            const int outline = type == 2 ? c.type2 : c.type3;
            EXPECT_EQ(b.Body.ShapeCount, outline) << "kind " << c.kind << " type " << type;
            EXPECT_EQ(b.Body.ShapeTail, outline + (type == 2 ? 24 : 16));
        }
    }
}

TEST(BlockOutline, KindsWithoutLeftFooting) {
    auto d = fresh_design();
    // K 5: F, L and f are cleared in the slot; the outline is the bare 8 x 6 box.
    BlockRecord& five = set_cell_body(*d, 0, 2, 5);
    ASSERT_TRUE(BuildBlockOutline(*d, 0));
    EXPECT_EQ(five.Body.BodyDims[0][2], 0.0);
    EXPECT_EQ(five.Body.BodyDims[1][1], 0.0);
    EXPECT_EQ(five.Body.BodyDims[3][2], 0.0);
    EXPECT_EQ(five.Body.BodyDims[0][1], 1.0);  // T and the rest stay
    expect_points(five.Body.ShapeX, five.Body.ShapeY, 0, {{0, -10}, {0, -4}, {8, -4}, {8, -10}});
    // K 6 on type 3: the wall starts at x0, the right footing has its haunch, and the closing
    // point (x0 + L, y0) = (1.5, -10) follows on the base line.
    BlockRecord& six = set_cell_body(*d, 1, 3, 6);
    ASSERT_TRUE(BuildBlockOutline(*d, 1));
    expect_points(six.Body.ShapeX, six.Body.ShapeY, 0,
                  {{0, -10},
                   {0, -4},
                   {8, -4},
                   {8, -8.9},
                   {8.3, -9.2},
                   {9.5, -9.2},
                   {9.5, -10},
                   {8, -10},
                   {1.5, -10}});
    // K 7 on type 2: sloped right footing, no closing point.
    BlockRecord& seven = set_cell_body(*d, 2, 2, 7);
    ASSERT_TRUE(BuildBlockOutline(*d, 2));
    expect_points(seven.Body.ShapeX, seven.Body.ShapeY, 0,
                  {{0, -10}, {0, -4}, {8, -4}, {8, -8.9}, {9.5, -9.2}, {9.5, -10}, {8, -10}});
}

TEST(BlockOutline, CellCountsWithoutSectionOrBeyondTheStore) {
    struct Case {
        int cells;
        bool built;
        int outline, tail;
    } cases[] = {
        {0, true, -1, -1},   // no section: nothing written
        {-1, true, 4, 4},    // the outline only
        {9, false, -1, -1},  // eight cell widths in the store: refused
    };
    for (const Case& c : cases) {
        auto d = fresh_design();
        BlockRecord& b = set_cell_body(*d, 0, 2, 5);
        b.Body.PointCount = static_cast<Int>(c.cells);
        b.Body.ShapeCount = -1;
        b.Body.ShapeTail = -1;
        b.Body.ShapeX[0] = 42;
        const BlockRecord before = b;
        EXPECT_EQ(BuildBlockOutline(*d, 0), c.built) << c.cells;
        EXPECT_EQ(b.Body.ShapeCount, c.outline);
        EXPECT_EQ(b.Body.ShapeTail, c.tail);
        if (c.outline < 0) {
            EXPECT_EQ(b, before) << c.cells;  // also F, L and f of kind 5 kept
        }
    }
}

// The leaning point-list body with x0 = y0 = 0, H (10, 2, 3), W (8, 1, 2), A0 0.5:
//   θ = atan(2 / 7), cos θ = 7 / sqrt(53) = 0.961524, sin θ = 2 / sqrt(53) = 0.274721;
//   point 3 = (2 + 0.961524, 10 - 0.274721) -> (2.962, 9.725);
//   point 4 = (2.962 + 0.480762, 9.725 - 0.137361) -> (3.443, 9.588);
//   point 9: point 1 moved 1 m into the body is Q = (0.961524, 2.725279); the line from the
//   rounded point 3 through Q meets y 2.5 at x = 0.961524 - 0.225279 x 2.000476 / 6.999721
//   = 0.897;
//   point 13: the leaning face at y 9.725: x = (9.725 - 3) * 2/7 = 1.921.
TEST(BlockOutline, LeaningPointListBody) {
    auto d = fresh_design();
    BlockRecord& b = set_point_list(*d, 3, 3, {0, 0}, {10, 2, 3, 0}, {8, 1, 2, 0}, {0.5, 0});
    b.PointList.ShapeTail = 33;
    b.PointList.ShapeX[15] = 5;
    ASSERT_TRUE(BuildBlockOutline(*d, 3));
    const auto& s = b.PointList;
    EXPECT_EQ(s.ShapeCount, 9);
    EXPECT_EQ(s.ShapeTail, 33);  // kept by this variant
    expect_points(s.ShapeX, s.ShapeY, 0,
                  {{0, 0},
                   {0, 3},
                   {2, 10},
                   {2.962, 9.725},
                   {3.443, 9.588},
                   {8, 9.588},
                   {8, 2.5},
                   {8, 2},
                   {8, 0},
                   {0.897, 2.5},
                   {1.274, 2},
                   {0.754, 2},
                   {1.417, 2.5},
                   {1.921, 9.725},
                   {2.923, 9.588}});
    EXPECT_EQ(s.ShapeX[15], 5);
}

// Upright point-list bodies with x0 = y0 = 0, H (10, 2, 1.5, 1), W (6, 1.2, 2, 2),
// A (0.5, 0.4): footing 2 long and 1 thick, body from x 2 to 8, front wall 1.2 thick, slab top
// at 2 with a 0.5 haunch, sloping line from (2 + 1.2 + 2, 10) to (8, 2 + 1.5).
TEST(BlockOutline, UprightPointListBodies) {
    struct Case {
        int variant;
        std::vector<XY> outline;
        int tail;
    } cases[] = {
        {1, {{0, 0}, {0, 1}, {1.6, 1}, {2, 1.4}, {2, 10}, {8, 10}, {8, 0}, {2, 0}}, 12},
        {2, {{0, 0}, {0, 1}, {2, 1.4}, {2, 10}, {8, 10}, {8, 0}, {2, 0}}, 11},
    };
    for (const Case& c : cases) {
        auto d = fresh_design();
        BlockRecord& b =
            set_point_list(*d, 0, c.variant, {0, 0}, {10, 2, 1.5, 1}, {6, 1.2, 2, 2}, {0.5, 0.4});
        ASSERT_TRUE(BuildBlockOutline(*d, 0));
        const auto& s = b.PointList;
        const int n = static_cast<int>(c.outline.size());
        EXPECT_EQ(s.ShapeCount, n);
        EXPECT_EQ(s.ShapeTail, c.tail);
        expect_points(s.ShapeX, s.ShapeY, 0, c.outline);
        expect_points(s.ShapeX, s.ShapeY, n,
                      {{3.2, 10}, {3.2, 2.5}, {3.7, 2}, {8, 2}, {5.2, 10}, {8, 3.5}});
    }
}

TEST(BlockOutline, FourCornerBlock) {
    struct Case {
        double slope;
        std::vector<XY> corners;
    } cases[] = {
        {0.5, {{1, -5}, {2, -3}, {5, -3}, {4, -5}}},
        {0, {{1, -5}, {1, -3}, {4, -3}, {4, -5}}},
        {-0.5, {{1, -5}, {0, -3}, {3, -3}, {4, -5}}},
    };
    for (const Case& c : cases) {
        auto d = fresh_design();
        BlockRecord& b = set_corner_block(*d, 0, {1, -5}, 3, 2, c.slope);
        ASSERT_TRUE(BuildBlockOutline(*d, 0));
        expect_points(b.Corner.CornerX, b.Corner.CornerY, 0, c.corners);
    }
}

// Shape (0, 0), (0, 3), (4, 3), (4, 0) placed at (10, -2) within a width of 4; mirrored, point j
// goes to element 3 - j at x 10 + (4 - x). With point 2 = (1, 3) the mirrored element 2 is
// 10 + 4 - 1 = 13.
TEST(BlockOutline, PointGroupBox) {
    struct Case {
        double p2x;
        int mirror;
        std::vector<XY> box;
    } cases[] = {
        {0, 0, {{10, -2}, {10, 1}, {14, 1}, {14, -2}}},
        {0, 1, {{10, -2}, {10, 1}, {14, 1}, {14, -2}}},
        {1, 0, {{10, -2}, {11, 1}, {14, 1}, {14, -2}}},
        {1, 1, {{10, -2}, {10, 1}, {13, 1}, {14, -2}}},
    };
    for (const Case& c : cases) {
        auto d = fresh_design();
        set_shape(*d, 2, 4, {{0, 0}, {c.p2x, 3}, {4, 3}, {4, 0}, {2, 5}});
        BlockRecord& b = set_group_block(*d, 6, 2, {10, -2}, 4, c.mirror);
        ASSERT_TRUE(BuildBlockOutline(*d, 6));
        expect_points(b.Group.CornerX, b.Group.CornerY, 0, c.box);
    }
}

// Every built body runs clockwise and encloses the section worked out from its dimensions; a
// second call stores the same points.
//   Cell body (B 8, H 6, L 1.5, F 0.8, f 0.3): body 48; a horizontal footing 1.5 x 0.8 = 1.2
//   with a haunch 0.3 x 0.3 / 2 = 0.045; a sloped footing 1.2 + 1.5 x 0.3 / 2 = 1.425.
//   Upright point list: 6 x 10 + 2 x 1 + haunch 0.4 x 0.4 / 2 = 62.08, sloped footing top
//   60 + 2 + 2 x 0.4 / 2 = 62.4. Leaning point list, strips under its top from x 0 to 8:
//   (3 + 10) / 2 x 2 + (10 + 9.725) / 2 x 0.962 + (9.725 + 9.588) / 2 x 0.481 + 9.588 x 4.557
//   = 13 + 9.487725 + 4.6447765 + 43.692516 = 70.8250175. Four-corner block: W x H = 6.
TEST(BlockOutline, BuiltBodiesRunClockwiseAndEncloseTheirSection) {
    struct Case {
        std::string name;
        void (*make)(DesignData&);
        double area;
    } cases[] = {
        {"rectangle",
         [](DesignData& d) {
             set_rectangle(d, 0, 1, {2, -3}, 4.5, 1.2);
         },
         5.4},
        {"type 2 K1", [](DesignData& d) { set_cell_body(d, 0, 2, 1); }, 50.49},
        {"type 2 K2", [](DesignData& d) { set_cell_body(d, 0, 2, 2); }, 50.85},
        {"type 2 K3", [](DesignData& d) { set_cell_body(d, 0, 2, 3); }, 49.245},
        {"type 2 K4", [](DesignData& d) { set_cell_body(d, 0, 2, 4); }, 49.425},
        {"type 2 K5", [](DesignData& d) { set_cell_body(d, 0, 2, 5); }, 48},
        {"type 2 K6", [](DesignData& d) { set_cell_body(d, 0, 2, 6); }, 49.245},
        {"type 2 K7", [](DesignData& d) { set_cell_body(d, 0, 2, 7); }, 49.425},
        {"type 3 K1", [](DesignData& d) { set_cell_body(d, 0, 3, 1); }, 50.49},
        {"type 3 K2", [](DesignData& d) { set_cell_body(d, 0, 3, 2); }, 50.85},
        {"type 3 K3", [](DesignData& d) { set_cell_body(d, 0, 3, 3); }, 49.245},
        {"type 3 K4", [](DesignData& d) { set_cell_body(d, 0, 3, 4); }, 49.425},
        {"type 3 K5", [](DesignData& d) { set_cell_body(d, 0, 3, 5); }, 48},
        {"type 3 K6", [](DesignData& d) { set_cell_body(d, 0, 3, 6); }, 49.245},
        {"type 3 K7", [](DesignData& d) { set_cell_body(d, 0, 3, 7); }, 49.425},
        {"type 4 right",
         [](DesignData& d) {
             set_corner_block(d, 0, {1, -5}, 3, 2, 0.5);
         },
         6},
        {"type 4 left",
         [](DesignData& d) {
             set_corner_block(d, 0, {1, -5}, 3, 2, -0.75);
         },
         6},
        {"type 5 v1",
         [](DesignData& d) {
             set_point_list(d, 0, 1, {0, 0}, {10, 2, 1.5, 1}, {6, 1.2, 2, 2}, {0.5, 0.4});
         },
         62.08},
        {"type 5 v2",
         [](DesignData& d) {
             set_point_list(d, 0, 2, {0, 0}, {10, 2, 1.5, 1}, {6, 1.2, 2, 2}, {0.5, 0.4});
         },
         62.4},
        {"type 5 v3",
         [](DesignData& d) {
             set_point_list(d, 0, 3, {0, 0}, {10, 2, 3, 0}, {8, 1, 2, 0}, {0.5, 0});
         },
         70.8250175},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = fresh_design();
        c.make(*d);
        ASSERT_TRUE(BuildBlockOutline(*d, 0));
        const BlockRecord& b = d->Blocks[0];
        double area = 0;
        switch (b.BlockType) {
            case 1:
                area = shoelace(b.Outline.OutlineX, b.Outline.OutlineY, 10, 14);
                break;
            case 2:
            case 3:
                area = shoelace(b.Body.ShapeX, b.Body.ShapeY, 0, b.Body.ShapeCount);
                break;
            case 4:
                area = shoelace(b.Corner.CornerX, b.Corner.CornerY, 0, 4);
                break;
            case 5:
                area = shoelace(b.PointList.ShapeX, b.PointList.ShapeY, 0, b.PointList.ShapeCount);
                break;
        }
        EXPECT_NEAR(area, -c.area, 1e-9);
        const BlockRecord first = b;
        ASSERT_TRUE(BuildBlockOutline(*d, 0));
        EXPECT_EQ(d->Blocks[0], first);
    }
}

TEST(BlockLabelPoint, PerBlockType) {
    struct Case {
        std::string name;
        void (*make)(DesignData&);
        XY label;
    } cases[] = {
        // Mean of (10, 0), (10, 3), (13, 0).
        {"polygon",
         [](DesignData& d) {
             BlockRecord& b = d.Blocks[0];
             b.BlockType = 0;
             b.Outline.OriginX = 10;
             b.Outline.PointCount = 3;
             b.Outline.OutlineX = {0, 0, 3};
             b.Outline.OutlineY = {0, 3, 0};
         },
         {11, 1}},
        // An emptied fourth vertex counts neither in the sums nor in the count.
        {"polygon with an emptied vertex",
         [](DesignData& d) {
             BlockRecord& b = d.Blocks[0];
             b.BlockType = 6;
             b.Outline.OriginX = 10;
             b.Outline.PointCount = 4;
             b.Outline.OutlineX = {0, 0, 3, 9999.0};
             b.Outline.OutlineY = {0, 3, 0, 5};
         },
         {11, 1}},
        {"layer without vertices",
         [](DesignData& d) {
             BlockRecord& b = d.Blocks[0];
             b.BlockType = 6;
             b.Outline.PointCount = 0;
             b.Outline.LabelX = -4;
             b.Outline.LabelY = -5;
         },
         {-4, -5}},
        {"rectangle",
         [](DesignData& d) {
             set_rectangle(d, 0, 1, {2, -3}, 4, 2);
         },
         {4, -2}},
        {"level layer",
         [](DesignData& d) {
             set_rectangle(d, 0, 7, {2, -3}, 4, 2);
         },
         {4, -2}},
        // B 8 / 2 + L 1.5 from x0 0, H 6 / 2 from y0 -10.
        {"type 2 K1", [](DesignData& d) { set_cell_body(d, 0, 2, 1); }, {5.5, -7}},
        {"type 3 K4", [](DesignData& d) { set_cell_body(d, 0, 3, 4); }, {5.5, -7}},
        {"type 2 K5", [](DesignData& d) { set_cell_body(d, 0, 2, 5); }, {4, -7}},
        {"type 3 K6", [](DesignData& d) { set_cell_body(d, 0, 3, 6); }, {5.5, -7}},
        {"type 2 K7", [](DesignData& d) { set_cell_body(d, 0, 2, 7); }, {5.5, -7}},
        // (4 x 0.25 + 2) / 2 = 1.5, 4 / 2 = 2.
        {"four-corner",
         [](DesignData& d) {
             set_corner_block(d, 0, {0, 0}, 2, 4, 0.25);
         },
         {1.5, 2}},
        // W0 8 / 2 + W3 1 from 2, H0 10 / 2 from -1.
        {"point list",
         [](DesignData& d) {
             set_point_list(d, 0, 1, {2, -1}, {10, 2, 3, 0}, {8, 1, 2, 1}, {0.5, 0});
         },
         {7, 4}},
        // 5 + 4 - (6 - 5) = 8 mirrored.
        {"point group",
         [](DesignData& d) {
             BlockRecord& b = set_group_block(d, 0, 0, {5, 1}, 4, 0);
             b.Group.CentroidX = 6;
             b.Group.CentroidY = 2.5;
         },
         {6, 2.5}},
        {"point group mirrored",
         [](DesignData& d) {
             BlockRecord& b = set_group_block(d, 0, 0, {5, 1}, 4, 1);
             b.Group.CentroidX = 6;
             b.Group.CentroidY = 2.5;
         },
         {8, 2.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = fresh_design();
        c.make(*d);
        SetBlockLabelPoint(*d, 0);
        const BlockRecord& b = d->Blocks[0];
        XY got{};
        switch (b.BlockType) {
            case 2:
            case 3:
                got = {b.Body.LabelX, b.Body.LabelY};
                break;
            case 4:
                got = {b.Corner.LabelX, b.Corner.LabelY};
                break;
            case 5:
                got = {b.PointList.LabelX, b.PointList.LabelY};
                break;
            case 8:
                got = {b.Group.LabelX, b.Group.LabelY};
                break;
            default:
                got = {b.Outline.LabelX, b.Outline.LabelY};
        }
        EXPECT_DOUBLE_EQ(got.x, c.label.x);
        EXPECT_DOUBLE_EQ(got.y, c.label.y);
        // Only the label point is written.
        BlockRecord other = b;
        SetBlockLabelPoint(*d, 0);
        EXPECT_EQ(d->Blocks[0], other);
    }
}

TEST(BlockLabelPoint, EmptySlotIsNotChanged) {
    auto d = fresh_design();
    d->Blocks[5].Outline.LabelX = 3;
    d->Blocks[5].Outline.OutlineX[0] = 2;
    const BlockRecord before = d->Blocks[5];
    SetBlockLabelPoint(*d, 5);
    EXPECT_EQ(d->Blocks[5], before);
}

}  // namespace
}  // namespace kostra::geometry
