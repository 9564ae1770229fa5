// The improved body as it lies: the same faces, corners, top and edges however its layers are
// listed, with a collinear vertex added, or with a corner moved by a fraction of a millimetre.
#include "workcommon/section_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "workcommon/condition_input.h"
#include "workcommon/improved_top.h"

namespace kostra {
namespace {

void clear(BlockInput& blocks) {
    for (auto& b : blocks.InputBlocks) b.BlockType = -1;
}

// A sloped layer stored at origin (ox, oy), its vertices given in world coordinates.
void put_sloped(BlockInput& blocks, int slot, const std::vector<Point2D>& points, double ox = 0,
                double oy = 0) {
    InputBlock& b = blocks.InputBlocks[slot];
    b = InputBlock{};
    b.BlockType = kBlockSlopedLayer;
    b.OriginX = ox;
    b.OriginY = oy;
    b.PointCount = static_cast<std::int16_t>(points.size());
    for (std::size_t j = 0; j < points.size(); ++j) {
        b.OutlineX[j] = points[j].x - ox;
        b.OutlineY[j] = points[j].y - oy;
    }
}

void put_level(BlockInput& blocks, int slot, double x0, double x1, double y0, double y1) {
    InputBlock& b = blocks.InputBlocks[slot];
    b = InputBlock{};
    b.BlockType = kBlockLevelLayer;
    b.OriginX = x0;
    b.OriginY = y0;
    b.OutlineX[0] = x1 - x0;
    b.OutlineY[0] = y1 - y0;
}

std::vector<Point2D> from_vertex(std::vector<Point2D> p, std::size_t first) {
    std::rotate(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(first), p.end());
    return p;
}

void expect_point(Point2D got, Point2D want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

// The sloped layer (5, -10), (19, -12.1), (19, -20), (5, -20) under a crown: its harbour face
// runs from (19, -12.1) down to (19, -20), its sea face from (5, -10) down to (5, -20); the
// bottom corners are (19, -20) and (5, -20), the base level -20 on both sides; its top is the
// straight line from (5, -10) to (19, -12.1). A listing from another vertex, the reverse
// listing, a vertex on the line of an edge, or a corner moved 0.4 mm changes none of these but
// the moved corner itself.
TEST(ImprovedBody, FacesCornersAndTopAsTheLayerLies) {
    const std::vector<Point2D> dialog = {{5, -10}, {19, -12.1}, {19, -20}, {5, -20}};
    struct Case {
        std::string name;
        std::vector<Point2D> layer;
        Point2D harbour_top, harbour_bottom, sea_top, sea_bottom;
        std::vector<Point2D> top;
    };
    const Point2D tr{19, -12.1}, br{19, -20}, tl{5, -10}, bl{5, -20};
    std::vector<Case> cases;
    for (std::size_t k = 0; k < 4; ++k) {
        cases.push_back({"listed from vertex " + std::to_string(k + 1),
                         from_vertex(dialog, k),
                         tr,
                         br,
                         tl,
                         bl,
                         {tl, tr}});
        std::vector<Point2D> reversed = from_vertex(dialog, k);
        std::reverse(reversed.begin(), reversed.end());
        cases.push_back({"listed backwards from vertex " + std::to_string(k + 1),
                         reversed,
                         tr,
                         br,
                         tl,
                         bl,
                         {tl, tr}});
    }
    // (12, -11.05) halves the top, (19, -16) the harbour face, (12, -20) the bottom: each lies on
    // the line of its edge and is no corner.
    cases.push_back({"a vertex on the top",
                     {{5, -10}, {12, -11.05}, {19, -12.1}, {19, -20}, {5, -20}},
                     tr,
                     br,
                     tl,
                     bl,
                     {tl, tr}});
    cases.push_back({"a vertex on the harbour face",
                     {{5, -10}, {19, -12.1}, {19, -16}, {19, -20}, {5, -20}},
                     tr,
                     br,
                     tl,
                     bl,
                     {tl, tr}});
    cases.push_back({"a vertex on the bottom, listed from it",
                     {{12, -20}, {5, -20}, {5, -10}, {19, -12.1}, {19, -20}},
                     tr,
                     br,
                     tl,
                     bl,
                     {tl, tr}});
    // The upper corner 0.4 mm outwards: the face leans by 0.4 mm, the base stays.
    cases.push_back({"the upper harbour corner 0.4 mm out",
                     {{5, -10}, {19.0004, -12.1}, {19, -20}, {5, -20}},
                     {19.0004, -12.1},
                     br,
                     tl,
                     bl,
                     {tl, {19.0004, -12.1}}});
    // The lower corner 0.4 mm outwards: the corner moves by its 0.4 mm, the top's end with it at
    // the top's level (no step down the face at its end).
    cases.push_back({"the lower harbour corner 0.4 mm out",
                     {{5, -10}, {19, -12.1}, {19.0004, -20}, {5, -20}},
                     tr,
                     {19.0004, -20},
                     tl,
                     bl,
                     {tl, tr, {19.0004, -12.1}}});
    cases.push_back({"the lower harbour corner 0.4 mm in",
                     {{5, -10}, {19, -12.1}, {18.9996, -20}, {5, -20}},
                     tr,
                     {18.9996, -20},
                     tl,
                     bl,
                     {tl, tr}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockInput blocks;
        clear(blocks);
        put_sloped(blocks, 3, c.layer, 5, -10);
        const ImprovedBody body = improved_body(blocks);
        ASSERT_EQ(body.layers.size(), 1u);
        const ImprovedLayer& l = body.layers[0];
        EXPECT_EQ(l.slot, 3);
        expect_point(l.harbour.top, c.harbour_top, "harbour face top");
        expect_point(l.harbour.bottom, c.harbour_bottom, "harbour face bottom");
        expect_point(l.sea.top, c.sea_top, "sea face top");
        expect_point(l.sea.bottom, c.sea_bottom, "sea face bottom");
        ASSERT_EQ(body.top.size(), c.top.size());
        for (std::size_t i = 0; i < c.top.size(); ++i) expect_point(body.top[i], c.top[i], "top");
        EXPECT_NEAR(body.top_level, -10, 1e-9);
        EXPECT_NEAR(body.harbour_corner.x, c.harbour_bottom.x, 1e-9);
        EXPECT_NEAR(body.harbour_corner.level, -20, 1e-9);
        EXPECT_NEAR(body.sea_corner.x, 5, 1e-9);
        EXPECT_NEAR(body.sea_corner.level, -20, 1e-9);

        // The toe points the programs take: the bottom corners, not the first point lower and
        // further out than the last (which took (19.0004, -12.1) for the harbour toe).
        ConditionInput cond;
        ASSERT_TRUE(derive_improved_levels(blocks, cond));
        EXPECT_NEAR(cond.BodyTopLevels[0], c.harbour_bottom.x, 1e-9);
        EXPECT_NEAR(cond.BodyBottomLevels[0], -20, 1e-9);
        EXPECT_NEAR(cond.BodyTopLevels[1], 5, 1e-9);
        EXPECT_NEAR(cond.BodyBottomLevels[1], -20, 1e-9);
        EXPECT_EQ(cond.BodyTopLevels[2], cond.BodyTopLevels[0]);
        EXPECT_EQ(cond.BodyBottomLevels[3], cond.BodyBottomLevels[1]);
    }
}

// The top's layer is the one holding the body's highest point to the ten-thousandth: a level
// layer 0..10 topped at -10 and a sloped layer 10..20 whose highest point stands 4 mm, or 0.4 mm,
// above it (taken by whole centimetres, or millimetres, the two would tie and the first slot's
// level top would stand for a sloping one). Either slot order.
TEST(ImprovedBody, TheTopsLayerHoldsTheHighestPoint) {
    for (double rise : {0.004, 0.0004}) {
        for (bool sloped_first : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "rise " << rise << " sloped first " << sloped_first);
            BlockInput blocks;
            clear(blocks);
            put_level(blocks, sloped_first ? 1 : 0, 0, 10, -20, -10);
            put_sloped(blocks, sloped_first ? 0 : 1,
                       {{10, -10 + rise}, {20, -12}, {20, -20}, {10, -20}}, 10, -10);
            const ImprovedBody body = improved_body(blocks);
            ASSERT_EQ(body.top.size(), 2u);
            expect_point(body.top[0], {10, -10 + rise}, "top, sea end");
            expect_point(body.top[1], {20, -12}, "top, harbour end");
            EXPECT_FALSE(is_level_top(body.top));
            EXPECT_NEAR(body.top_level, -10 + rise, 1e-12);
            EXPECT_EQ(improved_top_outline(blocks).size(), 2u);
        }
    }
}

// Two level layers of different widths, a narrow upper one 6..18 (-15..-10) on a wide lower one
// 5..19 (-20..-15): the level top is the upper layer's, -10, from 6 to 18; the body's edges, from
// which a level top's band is measured, are the lower layer's ends, 19 towards a toe on the
// right, 5 towards one on the left; its bottom corners (19, -20) and (5, -20). Either slot order.
TEST(ImprovedBody, ALevelTopsEdgesAreTheBodysEnds) {
    for (bool upper_first : {true, false}) {
        SCOPED_TRACE(upper_first);
        BlockInput blocks;
        clear(blocks);
        put_level(blocks, upper_first ? 2 : 7, 6, 18, -15, -10);
        put_level(blocks, upper_first ? 7 : 2, 5, 19, -20, -15);
        const ImprovedBody body = improved_body(blocks);
        ASSERT_EQ(body.top.size(), 2u);
        expect_point(body.top[0], {6, -10}, "top, sea end");
        expect_point(body.top[1], {18, -10}, "top, harbour end");
        EXPECT_TRUE(is_level_top(body.top));
        EXPECT_EQ(body.top_level, -10);
        EXPECT_EQ(body.toe_edge(true), 19);
        EXPECT_EQ(body.toe_edge(false), 5);
        EXPECT_EQ(body.heel_edge(true), 5);
        EXPECT_EQ(body.heel_edge(false), 19);
        EXPECT_EQ(body.harbour_corner.x, 19);
        EXPECT_EQ(body.harbour_corner.level, -20);
        EXPECT_EQ(body.sea_corner.x, 5);
        EXPECT_EQ(body.sea_corner.level, -20);
        // Each layer's faces: the upper one's from -10 to -15, the lower one's from -15 to -20.
        for (const ImprovedLayer& l : body.layers) {
            const bool upper = l.slot == (upper_first ? 2 : 7);
            EXPECT_EQ(l.harbour.top.y, upper ? -10 : -15);
            EXPECT_EQ(l.harbour.bottom.y, upper ? -15 : -20);
            EXPECT_EQ(l.sea.top.x, upper ? 6 : 5);
        }
    }
    BlockInput none;
    clear(none);
    EXPECT_TRUE(improved_body(none).empty());
    ConditionInput cond;
    EXPECT_FALSE(derive_improved_levels(none, cond));
}

// A layer without a face steeper than 45 degrees on a side (a wedge) has its outermost vertex
// for that face, a face of no height; its top runs to that vertex.
TEST(ImprovedBody, AWedgesFaceIsItsOutermostVertex) {
    BlockInput blocks;
    clear(blocks);
    put_sloped(blocks, 0, {{5, -10}, {19, -20}, {5, -20}});
    const ImprovedBody body = improved_body(blocks);
    ASSERT_EQ(body.layers.size(), 1u);
    expect_point(body.layers[0].harbour.top, {19, -20}, "harbour face");
    expect_point(body.layers[0].harbour.bottom, {19, -20}, "harbour face");
    expect_point(body.layers[0].sea.top, {5, -10}, "sea face top");
    ASSERT_EQ(body.top.size(), 2u);
    expect_point(body.top[1], {19, -20}, "top, harbour end");
}

}  // namespace
}  // namespace kostra
