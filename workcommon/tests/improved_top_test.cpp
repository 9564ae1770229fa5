#include "workcommon/improved_top.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "common/numbers.h"

namespace kostra {
namespace {

BlockInput one_sloped_layer(std::vector<std::pair<double, double>> points) {
    BlockInput blocks;
    InputBlock& b = blocks.InputBlocks[0];
    b.BlockType = kBlockSlopedLayer;
    b.PointCount = static_cast<std::int16_t>(points.size());
    for (std::size_t j = 0; j < points.size(); ++j) {
        b.OutlineX[j] = points[j].first;
        b.OutlineY[j] = points[j].second;
    }
    return blocks;
}

TEST(ImprovedTop, TheLayersUpperBoundaryPointByPoint) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> layer;
        std::vector<Point2D> top;
        bool level;
    } cases[] = {
        // The top corner a millimetre inside the bottom corner: the top runs to (18.999, -12.1),
        // then on at its level; its toe-side end is the bottom corner's abscissa, at the top's
        // level (a step 8 m down the face over 1 mm would put the corner at -20.1).
        {"a top corner 1 mm inside its bottom corner",
         {{5, -10}, {18.999, -12.1}, {19, -20.1}, {5, -20.1}},
         {{5, -10}, {18.999, -12.1}, {19, -12.1}},
         false},
        {"a ridge, the sea side's upper corner stored first",
         {{5, -11}, {12, -10}, {19, -12}, {19, -20}, {5, -20}},
         {{5, -11}, {12, -10}, {19, -12}},
         false},
        {"a level top over a stepped bottom",
         {{0, -5}, {10, -5}, {10, -12}, {4, -12}, {4, -10}, {0, -10}},
         {{0, -5}, {10, -5}},
         true},
    };
    for (const Case& c : cases) {
        const auto top = improved_top_outline(one_sloped_layer(c.layer));
        ASSERT_EQ(top.size(), c.top.size()) << c.name;
        for (std::size_t i = 0; i < top.size(); ++i) {
            EXPECT_DOUBLE_EQ(top[i].x, c.top[i].x) << c.name << " " << i;
            EXPECT_DOUBLE_EQ(top[i].y, c.top[i].y) << c.name << " " << i;
        }
        EXPECT_EQ(is_level_top(top), c.level) << c.name;
    }
    EXPECT_TRUE(improved_top_outline(BlockInput{}).empty());
}

TEST(ImprovedTop, TheSpreadLineCrossesABrokenTopSegmentBySegment) {
    // Top (5, -10), (12, -10.5), (19, -13), 30 degrees from the vertical: the spread line falls
    // 1.7320508 per metre. From (16, -10): -10 - 1.7320508 (x - 16) = -10.5 - 2.5 / 7 (x - 12),
    // x = 17.402691, y = -12.429533, d = 19 - x = 1.597 (the chord would give 1.447). From
    // (18.9, -10) the crossing lies at 21.056, beyond the corner: no band, the line passing the
    // corner's vertical at -10 - 0.1 x 1.7320508 = -10.173205. Mirrored, the same.
    const double phi = 30 * kPi / 180;
    struct Case {
        const char* name;
        double sign;  // 1 as drawn, -1 mirrored
        double x0;
        TopCrossing::Kind kind;
        double x, y, band;
    } cases[] = {
        {"crossing on the second segment", 1, 16, TopCrossing::kCrossed, 17.402691, -12.429533,
         1.597},
        {"mirrored", -1, 16, TopCrossing::kCrossed, 17.402691, -12.429533, 1.597},
        {"crossing beyond the corner", 1, 18.9, TopCrossing::kPassesCorner, 19, -10.173205, 0},
        {"mirrored, beyond the corner", -1, 18.9, TopCrossing::kPassesCorner, 19, -10.173205, 0},
    };
    for (const Case& c : cases) {
        std::vector<Point2D> top = {{5, -10}, {12, -10.5}, {19, -13}};
        if (c.sign < 0) top = {{-19, -13}, {-12, -10.5}, {-5, -10}};
        const TopCrossing t = cross_spread_line(top, {c.sign * c.x0, -10}, phi, c.sign > 0);
        EXPECT_EQ(t.kind, c.kind) << c.name;
        EXPECT_NEAR(t.x, c.sign * c.x, 5e-7) << c.name;
        EXPECT_NEAR(t.y, c.y, 5e-7) << c.name;
        EXPECT_DOUBLE_EQ(t.band, c.band) << c.name;
    }
    // Parallel to the only segment: 45 degrees against a top rising 1 in 1 towards the toe side's
    // opposite.
    const TopCrossing p = cross_spread_line({{0, -10}, {5, -5}}, {3, -2}, kPi / 4, false);
    EXPECT_EQ(p.kind, TopCrossing::kParallel);
}

}  // namespace
}  // namespace kostra
