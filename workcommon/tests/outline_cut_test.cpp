#include "workcommon/outline_cut.h"

#include <gtest/gtest.h>

namespace kostra {
namespace {

struct CutCase {
    const char* name;
    OutlinePoints outline;
    bool vertical;  // cut at x = value, else at y = value
    double value;
    bool keep_greater;
    OutlinePoints kept;
    OutlinePoints crossings;
};

TEST(OutlineCut, KeepsTheSideAndPutsTheCrossingsInWalkOrder) {
    // Clockwise square 4 x 4 from the origin; a rectangle far right; a tall one.
    const OutlinePoints square{{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    const OutlinePoints far{{150, -2}, {150, 2}, {154, 2}, {154, -2}};
    const OutlinePoints tall{{0, -150}, {0, 150}, {4, 150}, {4, -150}};
    const CutCase cases[] = {
        {"right of x = 1",
         square,
         true,
         1,
         true,
         {{1, 4}, {4, 4}, {4, 0}, {1, 0}},
         {{1, 4}, {1, 0}}},
        {"left of x = 1",
         square,
         true,
         1,
         false,
         {{0, 0}, {0, 4}, {1, 4}, {1, 0}},
         {{1, 4}, {1, 0}}},
        // The edge along the cut is parallel to it and gives no crossing; the two edges that
        // meet it give their end points once more (the division drops repeated points).
        {"vertices on the cut are kept",
         square,
         true,
         4,
         false,
         {{0, 0}, {0, 4}, {4, 4}, {4, 4}, {4, 0}, {4, 0}},
         {{4, 4}, {4, 0}}},
        {"above the level",
         square,
         false,
         1,
         true,
         {{0, 1}, {0, 4}, {4, 4}, {4, 1}},
         {{0, 1}, {4, 1}}},
        {"a block beyond X = 100 is cut too",
         far,
         false,
         0,
         true,
         {{150, 0}, {150, 2}, {154, 2}, {154, 0}},
         {{150, 0}, {154, 0}}},
        {"a block beyond 100 m in level is cut too",
         tall,
         true,
         2,
         true,
         {{2, 150}, {4, 150}, {4, -150}, {2, -150}},
         {{2, 150}, {2, -150}}},
        {"wholly on the other side", square, true, 5, true, {}, {}},
    };
    for (const CutCase& c : cases) {
        OutlinePoints crossings;
        OutlinePoints kept = c.vertical
                                 ? clip_outline_at_x(c.outline, c.value, c.keep_greater, &crossings)
                                 : clip_outline(c.outline, c.value, c.keep_greater);
        EXPECT_EQ(kept, c.kept) << c.name;
        if (c.vertical) {
            EXPECT_EQ(crossings, c.crossings) << c.name;
        }
    }
}

TEST(OutlineCut, ASawToothCanDoubleItsPoints) {
    // Five teeth of two points each, all crossing the level 1: every vertex kept below or above
    // and every edge crossed, 10 points giving 5 + 10 = 15 below.
    OutlinePoints saw;
    for (int i = 0; i < 5; ++i) {
        saw.push_back({2.0 * i, 0});
        saw.push_back({2.0 * i + 1, 2});
    }
    auto below = clip_outline(saw, 1, false);
    EXPECT_EQ(below.size(), 15u);
    EXPECT_GT(below.size(), saw.size());
}

}  // namespace
}  // namespace kostra
