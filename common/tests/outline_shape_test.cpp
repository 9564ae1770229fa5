#include "common/outline_shape.h"

#include <gtest/gtest.h>

#include "common/numbers.h"

namespace kostra {
namespace {

// Outlines as a designer may type them, with the verdict worked out on paper.
TEST(OutlineShape, VerdictOnEveryKindOfOutline) {
    struct Case {
        const char* what;
        Outline p;
        OutlineFault fault;
        int distinct;
        bool counter_clockwise;
        const char* text;  // after the block
    };
    const Case cases[] = {
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, OutlineFault::kNone, 4, false, ""},
        {"counter-clockwise triangle", {{0, 0}, {1, 0}, {0, 1}}, OutlineFault::kNone, 3, true, ""},
        {"sloped layer thin to nothing on one side (a repeated corner)",
         {{0, -10}, {20, -12}, {20, -12}, {0, -16}},
         OutlineFault::kNone,
         3,
         false,
         ""},
        {"a vertex on the middle of a straight edge",
         {{0, 0}, {0, 1}, {0, 2}, {3, 2}, {3, 0}},
         OutlineFault::kNone,
         5,
         false,
         ""},
        {"two vertices",
         {{0, 0}, {5, 1}},
         OutlineFault::kTooFewPoints,
         2,
         false,
         "の外形は異なる頂点が 2 つしかありません（3 つ以上必要です）"},
        {"one vertex",
         {{4, 4}},
         OutlineFault::kTooFewPoints,
         1,
         false,
         "の外形は異なる頂点が 1 つしかありません（3 つ以上必要です）"},
        {"four identical vertices",
         {{1, 2}, {1, 2}, {1, 2}, {1, 2}},
         OutlineFault::kTooFewPoints,
         1,
         false,
         "の外形は異なる頂点が 1 つしかありません（3 つ以上必要です）"},
        {"three vertices within a millimetre of two",
         {{0, 0}, {3, 0}, {3.0004, 0.0004}},
         OutlineFault::kTooFewPoints,
         2,
         false,
         "の外形は異なる頂点が 2 つしかありません（3 つ以上必要です）"},
        {"three vertices on a line",
         {{0, 0}, {1, 1}, {2, 2}},
         OutlineFault::kNoArea,
         3,
         false,
         "の外形は頂点が一直線上に並び、面積がありません"},
        {"sloped layer of no thickness",
         {{0, -10}, {20, -12}, {20, -12}, {0, -10}},
         OutlineFault::kTooFewPoints,
         2,
         false,
         "の外形は異なる頂点が 2 つしかありません（3 つ以上必要です）"},
        {"bow tie",
         {{0, 0}, {4, 4}, {4, 0}, {0, 2}},
         OutlineFault::kCrossing,
         4,
         false,
         "の外形は辺 1-2 と辺 3-4 が交わっています"},
        // The lobes of 2 m² on either side of (1, 1) cancel out: no area, but not on a line.
        {"equal-lobe bow tie",
         {{0, 0}, {2, 2}, {2, 0}, {0, 2}},
         OutlineFault::kCrossing,
         4,
         false,
         "の外形は辺 1-2 と辺 3-4 が交わっています"},
        {"four vertices on a line, running back over it",
         {{0, 0}, {1, 0}, {3, 0}, {2, 0}},
         OutlineFault::kNoArea,
         4,
         false,
         "の外形は頂点が一直線上に並び、面積がありません"},
        {"bow tie after a repeated vertex",
         {{0, 0}, {0, 0}, {4, 4}, {4, 0}, {0, 2}},
         OutlineFault::kCrossing,
         4,
         false,
         "の外形は辺 2-3 と辺 4-5 が交わっています"},
        {"a vertex touching a far edge",
         {{0, 0}, {0, 4}, {4, 4}, {4, 0}, {3, 0}, {2, 4}, {1, 0}},
         OutlineFault::kCrossing,
         7,
         false,
         "の外形は辺 2-3 と辺 5-6 が交わっています"},
        {"a vertex a ten-millionth of a metre short of a far edge: on it",
         {{0, 0}, {0, 4}, {4, 4}, {4, 0}, {3, 0}, {2, 3.9999999}, {1, 0}},
         OutlineFault::kCrossing,
         7,
         false,
         "の外形は辺 2-3 と辺 5-6 が交わっています"},
        // Area 1 x 0.001 / 2 = 0.0005 m², five hundred times the least.
        {"a sliver a millimetre high",
         {{0, 0}, {1, 0}, {0.5, 0.001}},
         OutlineFault::kNone,
         3,
         true,
         ""},
        {"a spike folding back along its edge",
         {{0, 0}, {0, 2}, {2, 2}, {2, 1}, {2, 3}, {2, 0}},
         OutlineFault::kCrossing,
         6,
         false,
         "の外形は辺 2-3 と辺 4-5 が交わっています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OutlineVerdict v = check_outline(c.p);
        EXPECT_EQ(v.fault, c.fault);
        EXPECT_EQ(v.distinct, c.distinct);
        EXPECT_EQ(v.counter_clockwise, c.counter_clockwise);
        EXPECT_EQ(outline_fault_text(v, c.p), c.text);
    }
}

// The turning sense at the first lowest vertex, worked out on paper from the two edge angles
// (from +Y, positive towards +X), and what a block-file reader stores for the list.
TEST(OutlineShape, TurningSenseOfVertexLists) {
    struct Case {
        const char* what;
        Outline p;
        Turning turning;
        OutlineFault fault;
        Outline stored;  // by check_block_outline, for a sound outline
    };
    const Case cases[] = {
        // Lowest (0, 0) at index 0: next (1, 0) at pi/2 >= previous (0, 1) at 0.
        {"counter-clockwise square",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         Turning::kCounterClockwise,
         OutlineFault::kNone,
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        // Lowest (1, 0) at index 2: next (0, 0) at -pi/2 < previous (1, 1) at 0.
        {"clockwise square",
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
         Turning::kClockwise,
         OutlineFault::kNone,
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        // Lowest (0, 0): both neighbours at pi/4; equal angles count as counter-clockwise.
        {"collinear",
         {{0, 0}, {2, 2}, {1, 1}},
         Turning::kCounterClockwise,
         OutlineFault::kNoArea,
         {}},
        // Lowest (0, 0) (the first of two): next (2, 2) at pi/4 >= previous (0, 2) at 0; the
        // lobes of 2 m² on either side of (1, 1) cancel out.
        {"equal-lobe bow tie",
         {{0, 0}, {2, 2}, {2, 0}, {0, 2}},
         Turning::kCounterClockwise,
         OutlineFault::kCrossing,
         {}},
        // The repeated lowest vertex is passed over: next (1, 0) at pi/2.
        {"a duplicate vertex, counter-clockwise",
         {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1}},
         Turning::kCounterClockwise,
         OutlineFault::kNone,
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        // Lowest (1, 0) at index 3, repeated at 4: next (0, 0) at -pi/2 < previous (1, 1) at 0.
        {"a duplicate vertex, clockwise",
         {{0, 1}, {1, 1}, {1, 0}, {1, 0}, {0, 0}},
         Turning::kClockwise,
         OutlineFault::kNone,
         {{0, 1}, {1, 1}, {1, 0}, {1, 0}, {0, 0}}},
        {"every vertex on one point",
         {{1, 2}, {1, 2.0005}, {1, 2}},
         Turning::kNone,
         OutlineFault::kTooFewPoints,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outline_turning(c.p), c.turning);
        const OutlineVerdict v = check_outline(c.p);
        EXPECT_EQ(v.fault, c.fault);
        std::vector<double> x, y;
        for (const OutlinePoint& q : c.p) {
            x.push_back(q.x);
            y.push_back(q.y);
        }
        const int n = static_cast<int>(c.p.size());
        const auto fault = check_block_outline(x.data(), y.data(), n, 0, 0, 10);
        EXPECT_EQ(fault.has_value(), c.fault != OutlineFault::kNone);
        if (fault) continue;
        EXPECT_EQ(v.counter_clockwise, c.turning == Turning::kCounterClockwise);
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(x[k], c.stored[k].x) << k;
            EXPECT_EQ(y[k], c.stored[k].y) << k;
        }
    }
    // The angles the rule reads: from +x, counter-clockwise positive, in (-pi, pi].
    EXPECT_DOUBLE_EQ(direction_angle(1, 1), kPi / 4);
    EXPECT_DOUBLE_EQ(direction_angle(-1, 0), kPi);
    EXPECT_DOUBLE_EQ(direction_angle(0, -1), -kPi / 2);
    EXPECT_DOUBLE_EQ(direction_angle(-1, -1), -3 * kPi / 4);
}

TEST(OutlineShape, AreaAndTurnedOrder) {
    // Shoelace by hand: a 3 x 2 rectangle clockwise is -6, the right triangle of legs 4 and 3
    // counter-clockwise +6.
    EXPECT_DOUBLE_EQ(outline_area({{0, 0}, {0, 2}, {3, 2}, {3, 0}}), -6.0);
    EXPECT_DOUBLE_EQ(outline_area({{0, 0}, {4, 0}, {0, 3}}), 6.0);
    EXPECT_EQ(turned_order(5), (std::vector<int>{0, 4, 3, 2, 1}));
    EXPECT_EQ(turned_order(1), (std::vector<int>{0}));
    // The turned triangle runs clockwise: the front end's example (0,0),(1,0),(0,1) is stored
    // as (0,0),(0,1),(1,0).
    const Outline ccw = {{0, 0}, {1, 0}, {0, 1}};
    Outline turned;
    for (int k : turned_order(3)) turned.push_back(ccw[k]);
    EXPECT_EQ(turned[1].y, 1.0);
    EXPECT_EQ(turned[2].x, 1.0);
    EXPECT_LT(outline_area(turned), 0.0);
}

// Shared areas worked out by hand, for convex and hollow shapes in either turning sense.
TEST(OutlineShape, OverlapAreaByHand) {
    const Outline square = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};  // clockwise, 16 m²
    const Outline square_ccw = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // An L of 4 x 4 with the top right 2 x 2 cut away (12 m²), clockwise.
    const Outline ell = {{0, 0}, {0, 4}, {2, 4}, {2, 2}, {4, 2}, {4, 0}};
    struct Case {
        const char* what;
        Outline a, b;
        double area;
    };
    const Case cases[] = {
        {"the same block entered twice", square, square, 16.0},
        {"the same block in the other sense", square, square_ccw, 16.0},
        {"shifted by 3 and 1: 1 x 3", square, {{3, 1}, {3, 5}, {7, 5}, {7, 1}}, 3.0},
        {"touching along an edge", square, {{4, 0}, {4, 4}, {8, 4}, {8, 0}}, 0.0},
        {"apart", square, {{10, 10}, {10, 11}, {11, 11}}, 0.0},
        {"a triangle inside", square, {{1, 1}, {1, 3}, {3, 1}}, 2.0},
        // The square 1..3 x 1..3 (4 m²) loses its top right quarter to the cut: 3 m².
        {"hollow L against a square over its notch", ell, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}, 3.0},
        // The square over the notch alone: nothing shared.
        {"a square in the notch", ell, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}, 0.0},
        // Sloped layer 0..20, tops -10/-12, bottom -16, against the level layer -14..-8: the
        // trapezoid between y = -14 and the top, (4 + 2) / 2 x 20 = 60.
        {"sloped layer over a level one",
         {{0, -10}, {20, -12}, {20, -16}, {0, -16}},
         {{0, -14}, {0, -8}, {20, -8}, {20, -14}},
         60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(overlap_area(c.a, c.b), c.area, 1e-9);
        EXPECT_NEAR(overlap_area(c.b, c.a), c.area, 1e-9);
    }
}

}  // namespace
}  // namespace kostra
