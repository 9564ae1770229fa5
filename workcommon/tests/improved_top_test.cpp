#include "workcommon/improved_top.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // Parallel to the only segment, 45 degrees along a top falling 1 in 1 towards the toe, from
    // 5 m above it: the line runs above the top all the way, the whole top in front lies within
    // the spread; no band, the falls equal.
    const TopCrossing p = cross_spread_line({{0, -10}, {5, -5}}, {3, -2}, kPi / 4, false);
    EXPECT_EQ(p.kind, TopCrossing::kMissesTop);
    EXPECT_EQ(p.band, 0);
    EXPECT_NEAR(p.top_fall, 45, 1e-9);
    EXPECT_NEAR(p.spread_fall, 45, 1e-9);
}

// The band by the spread line's path over the top, from the check point towards the toe as far
// as the toe-side corner: the plane where the line last passes from above the top to below it;
// at the check point when it lies on or below the top and the line stays below the top; none
// when the line ends on or above the top at the corner. Check points above, on, 0.5 mm below and
// 0.3 m into each top; every plane on the top, between the point and the corner. Worked apart:
//   straight (5, -10) to (19, -12.1), y = -10 - 0.15 (x - 5), 30° from the vertical (the line
//     falls 1.7320508 per metre), x 10 where the top is at -10.75:
//     1 m above: u (1.7320508 - 0.15) = 1, u = 0.632091, plane (10.632091, -10.844814), d 8.368;
//     1.1 mm and 1.0 mm above: u = 0.000695 and 0.000632, d 8.999 both (no switch between);
//     on, 0.5 mm below and 0.3 m into: the line falls more steeply and stays below the top: the
//     plane at the point, (10, -10.75), d 9.000 (the crossing behind the point gave 9.190);
//   valley (5, -10), (12, -12), (19, -10.5), 80° (the line falls 0.1763270 per metre), x 5.5
//     where the top is at -10.142857: from every point the line rises above the falling side
//     (2 / 7 per metre) and passes below the rising side y = -12 + 1.5 / 7 (x - 12) at
//     x = (yP + 5.5 k + 12 + 12 m) / (m + k): 1.1 mm above 13.823078 (d 5.177), on 13.820262
//     (y -11.609944, d 5.180), 0.5 mm below 13.818982 (d 5.181), 0.3 m into 13.052238
//     (y -11.774520, d 5.948) (the 1 mm switch gave a plane at the point, d 13.5, within 1 mm);
//   steep (5, -10) to (19, -24), 45°, 60° (the line falls 0.5773503 per metre), x 10 where the
//     top is at -15: above, the line never meets it (falls 45 and 30); on, 0.5 mm below and
//     0.3 m into, the line rises above the top (0.3 m into within 0.3 / 0.4226497 = 0.710 m)
//     and passes the corner's vertical above it, at -15 - 9 × 0.5773503 = -20.196152
//     (-20.196652, -20.496152); 0.3 m into at x 18.5 (the top at -23.5) stays below the top up
//     to the corner 0.5 m on: the plane at the point, (18.5, -23.5), d 0.500;
//   ridge (5, -11), (12, -10), (19, -12), 80°, from (8, -10) 0.571 m above the top: the line
//     passes below the rising side at 9.790279 but rises above the falling side again before
//     the corner (-11.939597 there against -12): no band (the first crossing gave d 9.210).
TEST(ImprovedTop, TheBandByTheSpreadLinesPathOverTheTop) {
    const std::vector<Point2D> straight = {{5, -10}, {19, -12.1}};
    const std::vector<Point2D> valley = {{5, -10}, {12, -12}, {19, -10.5}};
    const std::vector<Point2D> steep = {{5, -10}, {19, -24}};
    const std::vector<Point2D> ridge = {{5, -11}, {12, -10}, {19, -12}};
    const double valley_top = -10 - 1.0 / 7;
    struct Case {
        const char* name;
        const std::vector<Point2D>* top;
        double degrees;
        Point2D check;
        TopCrossing::Kind kind;
        double x, y, band;
    } cases[] = {
        {"straight, 1 m above",
         &straight,
         30,
         {10, -9.75},
         TopCrossing::kCrossed,
         10.632091,
         -10.844814,
         8.368},
        {"straight, 1.1 mm above",
         &straight,
         30,
         {10, -10.7489},
         TopCrossing::kCrossed,
         10.000695,
         -10.750104,
         8.999},
        {"straight, 1.0 mm above",
         &straight,
         30,
         {10, -10.749},
         TopCrossing::kCrossed,
         10.000632,
         -10.750095,
         8.999},
        {"straight, on", &straight, 30, {10, -10.75}, TopCrossing::kCrossed, 10, -10.75, 9},
        {"straight, 0.5 mm below",
         &straight,
         30,
         {10, -10.7505},
         TopCrossing::kCrossed,
         10,
         -10.75,
         9},
        {"straight, 0.3 m into", &straight, 30, {10, -11.05}, TopCrossing::kCrossed, 10, -10.75, 9},
        {"valley, 1.1 mm above",
         &valley,
         80,
         {5.5, valley_top + 0.0011},
         TopCrossing::kCrossed,
         13.823078,
         -11.609340,
         5.177},
        {"valley, on",
         &valley,
         80,
         {5.5, valley_top},
         TopCrossing::kCrossed,
         13.820262,
         -11.609944,
         5.180},
        {"valley, 0.5 mm below",
         &valley,
         80,
         {5.5, valley_top - 0.0005},
         TopCrossing::kCrossed,
         13.818982,
         -11.610218,
         5.181},
        {"valley, 0.3 m into",
         &valley,
         80,
         {5.5, valley_top - 0.3},
         TopCrossing::kCrossed,
         13.052238,
         -11.774520,
         5.948},
        {"steep, above", &steep, 60, {10, -14}, TopCrossing::kMissesTop, 19, -19.196152, 0},
        {"steep, on", &steep, 60, {10, -15}, TopCrossing::kPassesCorner, 19, -20.196152, 0},
        {"steep, 0.5 mm below",
         &steep,
         60,
         {10, -15.0005},
         TopCrossing::kPassesCorner,
         19,
         -20.196652,
         0},
        {"steep, 0.3 m into",
         &steep,
         60,
         {10, -15.3},
         TopCrossing::kPassesCorner,
         19,
         -20.496152,
         0},
        {"steep, 0.3 m into near the corner",
         &steep,
         60,
         {18.5, -23.8},
         TopCrossing::kCrossed,
         18.5,
         -23.5,
         0.5},
        {"ridge, above", &ridge, 80, {8, -10}, TopCrossing::kPassesCorner, 19, -11.939597, 0},
    };
    // What must not change the band: the mirror, a translation, a collinear vertex.
    enum Variant { kAsDrawn, kMirrored, kMoved, kCollinear };
    for (const Case& c : cases) {
        for (Variant v : {kAsDrawn, kMirrored, kMoved, kCollinear}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", variant " << v);
            const double sign = v == kMirrored ? -1 : 1;
            const double dx = v == kMoved ? 20000 : 0, dy = v == kMoved ? -300 : 0;
            std::vector<Point2D> top;
            for (const Point2D& q : *c.top) top.push_back({sign * q.x + dx, q.y + dy});
            if (v == kCollinear)
                top.insert(top.begin() + 1, {(top[0].x + top[1].x) / 2, (top[0].y + top[1].y) / 2});
            if (v == kMirrored) std::reverse(top.begin(), top.end());
            const TopCrossing t = cross_spread_line(top, {sign * c.check.x + dx, c.check.y + dy},
                                                    c.degrees * kPi / 180, v != kMirrored);
            EXPECT_EQ(t.kind, c.kind);
            EXPECT_NEAR(t.x, sign * c.x + dx, 5e-7);
            EXPECT_NEAR(t.y, c.y + dy, 5e-7);
            EXPECT_DOUBLE_EQ(t.band, c.band);
            if (t.kind == TopCrossing::kMissesTop) {
                EXPECT_NEAR(t.top_fall, 45, 1e-9);
                EXPECT_NEAR(t.spread_fall, 30, 1e-9);
            }
            // The plane lies on the top, between the check point and the toe-side corner.
            if (t.kind == TopCrossing::kCrossed) {
                EXPECT_GE(sign * (t.x - dx), c.check.x - 1e-9);
                EXPECT_LE(sign * (t.x - dx), (*c.top).back().x);
                EXPECT_NEAR(t.y, top_level_at(top, t.x), 1e-9);
            }
        }
    }
}

// A band that rounds to nothing is none: from (15, -8.10034) at 45° the line meets the straight
// top y = -10 - 0.15 (x - 5) at x = (yP + 24.25) / 0.85 = 18.9996, 0.4 mm inside the corner.
// A line that ends exactly on the corner, from (15, -8.1), leaves none either.
TEST(ImprovedTop, ABandOfNoWidthIsNone) {
    const std::vector<Point2D> top = {{5, -10}, {19, -12.1}};
    for (double y0 : {-8.10034, -8.1}) {
        SCOPED_TRACE(y0);
        const TopCrossing t = cross_spread_line(top, {15, y0}, kPi / 4, true);
        EXPECT_EQ(t.kind, TopCrossing::kPassesCorner);
        EXPECT_EQ(t.band, 0);
        EXPECT_EQ(t.x, 19);
        EXPECT_NEAR(t.y, y0 - 4, 1e-9);
    }
    // 1 mm inside the corner is a band of 0.001.
    const TopCrossing t = cross_spread_line(top, {15, -8.10085}, kPi / 4, true);
    EXPECT_EQ(t.kind, TopCrossing::kCrossed);
    EXPECT_DOUBLE_EQ(t.band, 0.001);
}

// A top that runs down the toe's face to the body's bottom: (0, -10), (13.999, -12.1), (14, -20)
// (the layer's top corner 1 mm inside its bottom corner). From (11, -10) at 30° the line passes
// below the top at 12.043032 (y -11.806584) and leaves the body through the face, above its
// foot (-15.196152 at x 14): the face is no part of the top, the band stays, d = 14 - 12.043032
// = 1.957 to the toe. Without the body's bottom the face is taken as top, and the line ends above
// it: no band.
TEST(ImprovedTop, ALineLeavingThroughTheToesFaceKeepsItsBand) {
    const std::vector<Point2D> top = {{0, -10}, {13.999, -12.1}, {14, -20}};
    const TopCrossing t = cross_spread_line(top, {11, -10}, kPi / 6, true, -20);
    EXPECT_EQ(t.kind, TopCrossing::kCrossed);
    EXPECT_NEAR(t.x, 12.043032, 5e-7);
    EXPECT_NEAR(t.y, -11.806584, 5e-7);
    EXPECT_DOUBLE_EQ(t.band, 1.957);
    const TopCrossing mirrored = cross_spread_line({{-14, -20}, {-13.999, -12.1}, {0, -10}},
                                                   {-11, -10}, kPi / 6, false, -20);
    EXPECT_EQ(mirrored.kind, TopCrossing::kCrossed);
    EXPECT_NEAR(mirrored.x, -12.043032, 5e-7);
    EXPECT_DOUBLE_EQ(mirrored.band, 1.957);
    EXPECT_EQ(cross_spread_line(top, {11, -10}, kPi / 6, true).kind, TopCrossing::kPassesCorner);
}

}  // namespace
}  // namespace kostra
