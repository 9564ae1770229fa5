/*
 * Tests the plot mapping. It covers cutting plot values to integers within a limit, the drawing
 * and figure scale fits with their origins and MinY, how extents settle for empty, degenerate or
 * far-off designs, clipping a line to the page frame, and whether a fit depends only on where the
 * points stand relative to each other. Each test widens the x and y extents with world values,
 * settles them, and only then computes a scale and plots. The expected numbers are worked by hand
 * in the comments beside the checks.
 */
#include "reports/common/plot_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kostra {
namespace {

// The cases cover truncation toward zero (1.9 gives 1, -1.9 gives -1), the limit ±1e9 itself,
// which still cuts, values just past it, and infinities and NaN, all of which give no value.
TEST(PlotCut, CutsTowardZeroWithinTheLimitOnly) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::optional<int> expected;
    } cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {0.0, 0},
        {1e9, 1000000000},
        {-1e9, -1000000000},
        {1e9 + 1, std::nullopt},
        {-3e9, std::nullopt},
        {inf, std::nullopt},
        {-inf, std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(plot_cut(c.value), c.expected) << c.value;
}

// Widens each direction by its two given values and settles the extents once all widening is done,
// which is the order every test here keeps before computing a scale.
PlotMapping with_extents(double min_x, double max_x, double min_y, double max_y) {
    PlotMapping m;
    m.widen_x(min_x);
    m.widen_x(max_x);
    m.widen_y(min_y);
    m.widen_y(max_y);
    m.settle_extents();
    return m;
}

TEST(DrawingScale, BlockTypeSectionMappedByHand) {
    // X 0 to 20, Y -22 to 5: 4000 / 20 = 200 > 2600 / 27 = 96.296, so the height decides and
    // fills the 2600 units, MinY stays -22. e = 35 x 16 + 150 = 710; trunc(20 x 96.296) = 1925;
    // origin y = 6100 - (5700 - 1925 - 710) / 2 - 710 = 6100 - 1532 - 710 = 3858.
    PlotMapping m = with_extents(0, 20, -22, 5);
    compute_drawing_scale(m);
    EXPECT_DOUBLE_EQ(m.Scale, 2600.0 / 27);
    EXPECT_DOUBLE_EQ(m.MinY, -22);
    EXPECT_EQ(m.OriginX, 3600);
    EXPECT_EQ(m.OriginY, 3858);
    // (5, -10): 3600 - trunc(12 x 96.296 = 1155.6) = 2445, 3858 - trunc(5 x 96.296 = 481.5) = 3377.
    EXPECT_EQ(m.plot(5, -10), (PlotPoint{2445, 3377}));
    // (5, 3): 3600 - trunc(25 x 96.296 = 2407.4) = 1193.
    EXPECT_EQ(m.plot(5, 3), (PlotPoint{1193, 3377}));
}

TEST(DrawingScale, WideFlatSectionFillsTheWidthAndLowersMinY) {
    // X 0 to 40, Y 0 to 10: 4000 / 40 = 100 < 260. The free room 2600 - 1000 = 1600 goes a
    // third below: MinY = 0 - 1600 / 3 / 100 = -5.333, so Y = 0 maps to 3600 - 533 = 3067.
    // origin y = 6100 - (5700 - 4000 - 710) / 2 - 710 = 6100 - 495 - 710 = 4895.
    PlotMapping m = with_extents(0, 40, 0, 10);
    compute_drawing_scale(m);
    EXPECT_DOUBLE_EQ(m.Scale, 100);
    EXPECT_NEAR(m.MinY, -16.0 / 3, 1e-12);
    // The page is turned: plot_x takes a world Y, so Y = 0 lands at 3067, and plot_y takes a world
    // X, so X = 40 at scale 100 lands 4000 units below origin y.
    EXPECT_EQ(m.plot_x(0), 3067);
    EXPECT_EQ(m.OriginY, 4895);
    EXPECT_EQ(m.plot_y(40), 4895 - 4000);
}

TEST(FigureScale, BlockTypeSectionCentredByHand) {
    // 2500 / 20 = 125 > 3000 / 27 = 111.11: scale 3000 / 27. origin x = trunc(27 x 0.5 x 111.11
    // + 2300) = 3800, origin y = trunc(20 x 0.5 x 111.11 + 3250) = trunc(4361.1) = 4361.
    PlotMapping m = with_extents(0, 20, -22, 5);
    compute_figure_scale(m);
    EXPECT_DOUBLE_EQ(m.Scale, 3000.0 / 27);
    EXPECT_EQ(m.OriginX, 3800);
    EXPECT_EQ(m.OriginY, 4361);
    EXPECT_DOUBLE_EQ(m.MinY, -22);
    // Wide: X 0 to 50, Y 0 to 10: 2500 / 50 = 50 < 300.
    PlotMapping w = with_extents(0, 50, 0, 10);
    compute_figure_scale(w);
    EXPECT_DOUBLE_EQ(w.Scale, 50);
}

TEST(Extents, DegenerateDesignsStillFit) {
    // The expected values show the rules. With no value in a direction the extents default to 0 to
    // 10. A zero span is widened by 1 on each side, so 5 gives 4 to 6. A span of 0.0002 is kept as
    // it is. Infinities, NaN and 2e9 are not taken at all.
    struct Case {
        const char* name;
        std::vector<double> xs, ys;
        double min_x, max_x, min_y, max_y;
    } cases[] = {
        {"nothing at all", {}, {}, 0, 10, 0, 10},
        {"no block, levels only", {}, {1.5, -0.5}, 0, 10, -0.5, 1.5},
        {"a block of zero width", {5, 5}, {-3, 2}, 4, 6, -3, 2},
        {"one point", {5}, {2}, 4, 6, 1, 3},
        {"a span just wide enough", {5, 5.0002}, {0, 1}, 5, 5.0002, 0, 1},
        // Beyond ±9999.9 m, where a design may stand: the first value of each direction
        // sets both of its extremes.
        {"a section beyond 9999.9 m", {20004, 20020}, {-10022, 10005}, 20004, 20020, -10022, 10005},
        {"a section beyond -9999.9 m",
         {-20020, -20004},
         {-30000, -29990},
         -20020,
         -20004,
         -30000,
         -29990},
        {"one far point", {99999.5}, {-99999.5}, 99998.5, 100000.5, -100000.5, -99998.5},
        {"not finite or absurd values widen nothing",
         {1, 2, std::numeric_limits<double>::infinity(), std::nan(""), 2e9},
         {1, 2, -std::numeric_limits<double>::infinity()},
         1,
         2,
         1,
         2},
    };
    for (const Case& c : cases) {
        PlotMapping m;
        for (double x : c.xs) m.widen_x(x);
        for (double y : c.ys) m.widen_y(y);
        m.settle_extents();
        EXPECT_DOUBLE_EQ(m.MinX, c.min_x) << c.name;
        EXPECT_DOUBLE_EQ(m.MaxX, c.max_x) << c.name;
        EXPECT_DOUBLE_EQ(m.MinY, c.min_y) << c.name;
        EXPECT_DOUBLE_EQ(m.MaxY, c.max_y) << c.name;
        // Both fits start from copies of the same settled extents, so neither sees the other's
        // changes to MinY or the origin.
        PlotMapping d = m, f = m;
        compute_drawing_scale(d);
        compute_figure_scale(f);
        // A finite, positive scale from both fits shows that no degenerate case divides by a zero
        // span.
        EXPECT_TRUE(std::isfinite(d.Scale) && d.Scale > 0) << c.name;
        EXPECT_TRUE(std::isfinite(f.Scale) && f.Scale > 0) << c.name;
    }
}

TEST(PlotMapping, PointsBeyondTheCutCannotBeMapped) {
    PlotMapping m = with_extents(0, 20, -22, 5);
    compute_drawing_scale(m);
    // 1e12 m at about 96 units per metre goes far past the 1e9 cut, and NaN never cuts, so neither
    // gives a point.
    EXPECT_FALSE(m.plot(1e12, 0));
    EXPECT_FALSE(m.plot(0, std::nan("")));
    EXPECT_FALSE(m.plot_x(-1e10));
    EXPECT_TRUE(m.plot(1e6, -1e6));  // 1e8 units: drawable
}

// clip_to_page works on plot positions in doubles before the cut. It moves the ends onto the
// default frame of x 100 to 4000 and y 300 to 6200, keeping the part inside. A line wholly
// outside, or one with a NaN end, returns false, and its ends are not checked.
TEST(ClipToPage, KeepsThePartInsideTheFrame) {
    struct Case {
        const char* name;
        PlotPosition a, b;
        bool drawn;
        PlotPosition ca, cb;
    } cases[] = {
        {"inside", {1000, 2000}, {3000, 4000}, true, {1000, 2000}, {3000, 4000}},
        {"far end beyond the top", {2000, 3000}, {2000, 1e15}, true, {2000, 3000}, {2000, 6200}},
        {"both ends beyond", {-1e12, 1000}, {1e12, 1000}, true, {100, 1000}, {4000, 1000}},
        {"wholly outside", {5000, 1000}, {6000, 2000}, false, {}, {}},
        {"not finite", {1000, 1000}, {std::nan(""), 2000}, false, {}, {}},
    };
    for (const Case& c : cases) {
        PlotPosition a = c.a, b = c.b;
        EXPECT_EQ(clip_to_page(a, b), c.drawn) << c.name;
        if (!c.drawn) continue;
        EXPECT_NEAR(a.x, c.ca.x, 1e-6) << c.name;
        EXPECT_NEAR(a.y, c.ca.y, 1e-6) << c.name;
        EXPECT_NEAR(b.x, c.cb.x, 1e-6) << c.name;
        EXPECT_NEAR(b.y, c.cb.y, 1e-6) << c.name;
    }
    // Another frame: 0 to 3900 by 0 to 5900.
    PlotPosition a{-50, 100}, b{5000, 100};
    // A frame can be passed as x from, x to, y from, y to. Here both ends are clipped in x to 0
    // and 3900.
    ASSERT_TRUE(clip_to_page(a, b, {0, 3900, 0, 5900}));
    EXPECT_DOUBLE_EQ(a.x, 0);
    EXPECT_DOUBLE_EQ(b.x, 3900);
}

// The fit depends on where the points stand against each other only: a section moved along
// itself by whole metres, within ±9999.9 m or beyond, lands on the same plot points.
TEST(Extents, ASectionMovedAlongItselfFitsTheSame) {
    // A block-like outline whose points are shifted by dx before both widening and plotting. The
    // fit at no shift is the reference.
    const std::vector<std::pair<double, double>> section = {
        {4, -20}, {20, -20}, {20, -10}, {13, -10}, {13, 3.5}, {7, 3.5}, {7, -10}, {4, -10}};
    auto fitted = [&](double dx, double dy) {
        PlotMapping m;
        for (const auto& [x, y] : section) {
            m.widen_x(x + dx);
            m.widen_y(y + dy);
        }
        m.settle_extents();
        compute_drawing_scale(m);
        std::vector<std::optional<PlotPoint>> points;
        for (const auto& [x, y] : section) points.push_back(m.plot(x + dx, y + dy));
        return points;
    };
    const auto here = fitted(0, 0);
    // Only x shifts are tried. They cross ±9999.9 m and reach nearly 1e5 m, and each must give
    // plot points exactly equal to the unshifted ones.
    for (double dx : {20000.0, -20000.0, 9996.0, 99980.0, -99996.0})
        EXPECT_EQ(fitted(dx, 0), here) << dx;
}

}  // namespace
}  // namespace kostra
