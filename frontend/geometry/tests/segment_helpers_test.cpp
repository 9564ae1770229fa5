// The four plane helpers of the sloping point-list body.
#include "frontend/geometry/segment_helpers.h"

#include <gtest/gtest.h>

namespace kostra::geometry {
namespace {

TEST(SegmentHelpers, CrossProductTurnsSignWithTheOrderOfTheVectors) {
    EXPECT_EQ(CrossProduct2D(0, 0, 1, 0, 0, 0, 0, 1), 1.0);
    EXPECT_EQ(CrossProduct2D(0, 0, 0, 1, 0, 0, 1, 0), -1.0);
    // (2, 1) x (-1, 3) = 2*3 - 1*(-1) = 7, whatever the start points.
    EXPECT_EQ(CrossProduct2D(5, 5, 7, 6, -2, 4, -3, 7), 7.0);
}

TEST(SegmentHelpers, IntersectionPointAndWhereItLies) {
    struct Case {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        int result;
        double x, y;
    } cases[] = {
        // |t1| = |t2| = 0.5: on both segments, taken from line A.
        {0, 0, 2, 0, 1, -1, 1, 1, 0, 1, 0},
        // t1 = 3, t2 = 0.5: outside P1P2 only, taken from line B.
        {0, 0, 1, 0, 3, -1, 3, 1, 1, 3, 0},
        // t1 = 0.5, t2 = -1: outside P3P4 only.
        {0, 0, 2, 0, 1, 1, 1, 2, 2, 1, 0},
        // t1 = 2, t2 = 2: outside both; y = x meets x = 4 at (4, 4).
        {0, 0, 2, 2, 4, -4, 4, 0, 3, 4, 4},
        // Ends included: the lines meet at P2 = P3.
        {0, 0, 1, 1, 1, 1, 2, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        double x = -7, y = -7;
        EXPECT_EQ(IntersectSegments(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y), c.result)
            << c.x3 << " " << c.y3;
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(y, c.y);
    }
}

TEST(SegmentHelpers, DegenerateInputLeavesTheOutputsAsTheyWere) {
    double x = 4.5, y = -2.25;
    EXPECT_EQ(IntersectSegments(0, 0, 1, 0, 0, 1, 1, 1, x, y), -1);  // parallel
    EXPECT_EQ(IntersectSegments(0, 0, 1, 1, 2, 2, 3, 3, x, y), -1);  // collinear
    EXPECT_EQ(ExtendSegmentPoint(1, 2, 1, 2, 3, x, y), -1);
    EXPECT_EQ(OffsetPointPerpendicular(1, 2, 1, 2, 3, x, y), -1);
    EXPECT_EQ(x, 4.5);
    EXPECT_EQ(y, -2.25);
}

TEST(SegmentHelpers, ExtensionAndOffsetAlongAndAcrossTheLine) {
    struct Case {
        bool offset;
        double x1, y1, x2, y2, d, x, y;
    } cases[] = {
        // |P1P2| = 5 along (0.6, 0.8): 1 beyond (3, 4) is (3.6, 4.8); 5 back is P1.
        {false, 0, 0, 3, 4, 1, 3.6, 4.8},
        {false, 0, 0, 3, 4, -5, 0, 0},
        // Left of the direction +X is +Y.
        {true, 0, 0, 2, 0, 1, 2, 1},
        {true, 0, 0, 2, 0, -1, 2, -1},
        // Heading down-left from (2, 10) to (0, 3): left is into +X; the unit normal is
        // (7, -2) / sqrt(53), so 1 m gives (0.961524, 2.725279): 7 / sqrt(53) and 3 - 2 / sqrt(53).
        {true, 2, 10, 0, 3, 1, 0.9615239476408233, 2.725278872102622},
    };
    for (const Case& c : cases) {
        double x = 0, y = 0;
        const int r = c.offset ? OffsetPointPerpendicular(c.x1, c.y1, c.x2, c.y2, c.d, x, y)
                               : ExtendSegmentPoint(c.x1, c.y1, c.x2, c.y2, c.d, x, y);
        EXPECT_EQ(r, 0);
        EXPECT_NEAR(x, c.x, 1e-12) << c.d;
        EXPECT_NEAR(y, c.y, 1e-12) << c.d;
    }
}

}  // namespace
}  // namespace kostra::geometry
