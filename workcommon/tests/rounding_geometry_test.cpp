#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "workcommon/geometry.h"
#include "workcommon/rounding.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

struct RoundCase {
    double value;
    double unit;
    RoundMode mode;
    double want;
};

TEST(RoundToUnit, RoundsToTheUnitByMode) {
    const RoundCase cases[] = {
        // Nearest thousandth; within 0.0001 thousandth of a half the even thousandth.
        {2.0025, 0.001, kRoundNearest, 2.002},
        {2.0035, 0.001, kRoundNearest, 2.004},
        {2.0026, 0.001, kRoundNearest, 2.003},
        {2.0024, 0.001, kRoundNearest, 2.002},
        {2.00251, 0.001, kRoundNearest, 2.003},     // 0.51 of a unit: not a tie
        {2.00250005, 0.001, kRoundNearest, 2.002},  // 0.50005: within the tie band
        {2.00349995, 0.001, kRoundNearest, 2.004},  // 0.49995: within it, to the even 4
        {2.0025002, 0.001, kRoundNearest, 2.003},   // 0.5002: beyond it
        {0.0015, 0.001, kRoundNearest, 0.002},      // tie, 1 is odd: up to 2
        {-1.23456, 0.001, kRoundNearest, -1.235},
        {-2.0025, 0.001, kRoundNearest, -2.002},
        {0.0, 0.001, kRoundNearest, 0.0},
        {123456.7885, 0.001, kRoundNearest, 123456.788},  // tie at 123456788.5 units: even
        {0.237, 0.05, kRoundNearest, 0.25},               // 4.74 steps of 0.05 -> 5
        {0.312, 0.01, kRoundNearest, 0.31},
        // Down with a tolerance of 0.001 unit, sign kept.
        {1.9995, 1.0, kRoundDown, 2.0},
        {1.998, 1.0, kRoundDown, 1.0},
        {-1.9995, 1.0, kRoundDown, -2.0},
        {1.2349, 0.001, kRoundDown, 1.234},
        {1.1999999, 0.001, kRoundDown, 1.2},  // 1199.9999 units: within the tolerance
        // Unchanged.
        {-3.14159265, 0.001, kRoundNone, -3.14159265},
        {1e300, 0.001, kRoundNone, 1e300},
    };
    for (const RoundCase& c : cases) {
        EXPECT_DOUBLE_EQ(round_to_unit(c.value, c.unit, c.mode), c.want)
            << c.value << " unit " << c.unit << " mode " << c.mode;
    }
}

TEST(RoundToUnit, SmallNegativeTieKeepsItsSign) {
    // -0.0005 is half a thousandth: a tie, to the even 0, printed as -0.000.
    const double r = round_to_unit(-0.0005, 0.001, kRoundNearest);
    EXPECT_EQ(r, 0.0);
    EXPECT_TRUE(std::signbit(r));
    char text[16];
    std::snprintf(text, sizeof text, "%6.3f", r);
    EXPECT_STREQ(text, "-0.000");
}

TEST(RoundToUnit, ValuesThatAreNotNumbersStopTheProgram) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (RoundMode mode : {kRoundNearest, kRoundDown, kRoundNone}) {
        EXPECT_THROW(round_to_unit(nan, 0.001, mode), RoundingError) << mode;
        EXPECT_THROW(round_to_unit(inf, 0.001, mode), RoundingError) << mode;
        EXPECT_THROW(round_to_unit(-inf, 0.001, mode), RoundingError) << mode;
    }
    EXPECT_THROW(round_to_unit(1.0, 0.0, kRoundNearest), RoundingError);       // 1 / 0 units
    EXPECT_THROW(round_to_unit(0.0, 0.0, kRoundDown), RoundingError);          // 0 / 0 units
    EXPECT_THROW(round_to_unit(1e300, 1e-300, kRoundNearest), RoundingError);  // overflow
    EXPECT_THROW(round_to_unit(1.0, 0.001, 5), RoundingError);

    testing::TempFolder dir;
    auto r = testing::run_in(dir.path(), [](WorkContext&) {
        round_to_unit(std::numeric_limits<double>::quiet_NaN(), 0.001, kRoundNearest);
    });
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes.rfind("BOX ok error: ", 0), 0u) << r.boxes;
}

struct IntersectCase {
    const char* name;
    Point2D a, b, c, d;
    int want;
    double x, y;
};

TEST(Geometry, IntersectsTwoLines) {
    const IntersectCase cases[] = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 0, 1, 1},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, -1, 0, 0},
        // The diagonals of a square of 1 cm meet at its centre: short, yet not parallel.
        {"crossing within a centimetre",
         {0, 0},
         {0.01, 0.01},
         {0, 0.01},
         {0.01, 0},
         0,
         0.005,
         0.005},
        {"collinear", {0, 0}, {1, 0}, {2, 0}, {3, 0}, -1, 0, 0},
        {"beyond AB", {0, 0}, {1, 0}, {3, -1}, {3, 1}, 1, 3, 0},
        {"beyond CD", {0, 0}, {4, 0}, {1, 1}, {1, 2}, 2, 1, 0},
        {"beyond both", {0, 0}, {1, 0}, {3, 1}, {3, 2}, 3, 3, 0},
        // y = x/2 and y = 4 - x meet at (8/3, 4/3), 2/3 along AB and 1/3 along CD.
        {"oblique", {0, 0}, {4, 2}, {2, 2}, {5, -1}, 0, 8.0 / 3.0, 4.0 / 3.0},
    };
    for (const IntersectCase& c : cases) {
        double x = 7.0, y = 7.0;
        EXPECT_EQ(intersect_segments(c.a, c.b, c.c, c.d, x, y), c.want) << c.name;
        EXPECT_NEAR(x, c.x, 1e-12) << c.name;
        EXPECT_NEAR(y, c.y, 1e-12) << c.name;
    }
}

TEST(Geometry, ProjectsExtendsAndOffsets) {
    double x = 7.0, y = 7.0;
    // Foot of the perpendicular from (5,0) on the line through (0,0) and (3,4): t = 15/25.
    EXPECT_EQ(project_point_on_segment({0, 0}, {3, 4}, {5, 0}, x, y), 0);
    EXPECT_NEAR(x, 1.8, 1e-12);
    EXPECT_NEAR(y, 2.4, 1e-12);
    EXPECT_EQ(project_point_on_segment({0, 0}, {4, 0}, {5, 1}, x, y), 1);
    EXPECT_NEAR(x, 5.0, 1e-12);
    EXPECT_EQ(project_point_on_segment({0, 0}, {4, 0}, {-1, 1}, x, y), 1);
    EXPECT_NEAR(x, -1.0, 1e-12);

    // 5 m beyond B = (3,4) along the 3-4-5 direction, and 5 m back to A.
    EXPECT_EQ(extend_segment_point({0, 0}, {3, 4}, 5.0, x, y), 0);
    EXPECT_NEAR(x, 6.0, 1e-12);
    EXPECT_NEAR(y, 8.0, 1e-12);
    EXPECT_EQ(extend_segment_point({0, 0}, {3, 4}, -5.0, x, y), 0);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, 0.0, 1e-12);

    // 5 m from B on the normal: left of A->B is along (-4, 3).
    EXPECT_EQ(offset_point_perpendicular({0, 0}, {3, 4}, 5.0, x, y), 0);
    EXPECT_NEAR(x, -1.0, 1e-12);
    EXPECT_NEAR(y, 7.0, 1e-12);
    EXPECT_EQ(offset_point_perpendicular({0, 0}, {3, 4}, -5.0, x, y), 0);
    EXPECT_NEAR(x, 7.0, 1e-12);
    EXPECT_NEAR(y, 1.0, 1e-12);

    // A = B: no direction; outputs untouched.
    x = 7.0;
    y = 7.0;
    EXPECT_EQ(project_point_on_segment({1, 1}, {1, 1}, {2, 2}, x, y), -1);
    EXPECT_EQ(extend_segment_point({1, 1}, {1, 1}, 1.0, x, y), -1);
    EXPECT_EQ(offset_point_perpendicular({1, 1}, {1, 1}, 1.0, x, y), -1);
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 7.0);
}

TEST(Geometry, ProductsAndSignedDistance) {
    // (3,4) and (-4,3) are perpendicular; their cross product is 3*3 + 4*4 = 25.
    EXPECT_DOUBLE_EQ(dot_product_2d({1, 1}, {4, 5}, {0, 0}, {-4, 3}), 0.0);
    EXPECT_DOUBLE_EQ(cross_product_2d({1, 1}, {4, 5}, {0, 0}, {-4, 3}), 25.0);
    EXPECT_DOUBLE_EQ(cross_product_2d({0, 0}, {-4, 3}, {1, 1}, {4, 5}), -25.0);
    EXPECT_DOUBLE_EQ(dot_product_2d({0, 0}, {2, 0}, {5, 5}, {8, 1}), 6.0);

    EXPECT_DOUBLE_EQ(point_line_distance({0, 0}, {3, 4}, {-4, 3}), 5.0);   // left
    EXPECT_DOUBLE_EQ(point_line_distance({0, 0}, {3, 4}, {4, -3}), -5.0);  // right
    EXPECT_DOUBLE_EQ(point_line_distance({0, 0}, {3, 4}, {6, 8}), 0.0);
    EXPECT_DOUBLE_EQ(point_line_distance({1, 1}, {1, 1}, {4, 5}), 5.0);  // A = B: plain distance
}

}  // namespace
}  // namespace kostra
