/*
 * Exercises the numeric helpers with hand-worked cases. Decimal rounding sends halves, and values
 * lying within a small band of a half, to the even digit, and it refuses non-finite input. Other
 * tests cover polygon area and centroid by the shoelace formula (clockwise and degenerate outlines
 * included), the per-vertex shoelace term, and point rotation, scaling and shifting. The last test
 * covers the numbered error texts, how messages are shown, and how stopping ends the run.
 */
#include "workcommon/numeric_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

TEST(RoundDecimal, HalfBandGoesToEvenOtherValuesToNearest) {
    struct Case {
        double value, places, expected;
    };
    // 2.450005 to one place gives 2.4, not 2.5, and 14.5545 gives 14.554, so values just beside a
    // half still count as ties and go to the even digit; 2.46 lies outside that band and rounds to
    // nearest.
    const Case cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {0.125, 2, 0.12},
        {2.46, 1, 2.5},
        {1.23456, 3, 1.235},
        {2.450005, 1, 2.4},
        {-1.23456, 3, -1.235},
        {0.0, 3, 0.0},
        {2.4999, 0, 2},
        {0.6214, 1, 0.6},
        {14.5545, 3, 14.554},
        {0.29114612, 4, 0.2911},
        {123456.7, 0, 123457},
        {1e-12, 3, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(round_decimal(c.value, c.places), c.expected)
            << c.value << " to " << c.places;
    }
}

TEST(RoundDecimal, NonFiniteValueIsRefused) {
    // Both infinity and NaN throw NonFiniteValue instead of returning a number.
    EXPECT_THROW(round_decimal(std::numeric_limits<double>::infinity(), 3), NonFiniteValue);
    EXPECT_THROW(round_decimal(std::nan(""), 3), NonFiniteValue);
}

TEST(PolygonAreaCentroid, SquareTriangleAndLShape) {
    struct Case {
        std::vector<double> x, y;
        double area, gx, gy;
    };
    // L-shape: 2 x 1 strip (centroid (1, 0.5)) plus 1 x 1 square on its left end (centroid
    // (0.5, 1.5)): area 3, centroid ((2 + 0.5) / 3, (1 + 1.5) / 3).
    const Case cases[] = {
        {{0, 2, 2, 0}, {0, 0, 2, 2}, 4.0, 1.0, 1.0},
        {{0, 3, 0}, {0, 0, 3}, 4.5, 1.0, 1.0},
        {{0, 0, 3}, {0, 3, 0}, 4.5, 1.0, 1.0},  // clockwise
        {{0, 2, 2, 1, 1, 0}, {0, 0, 1, 1, 2, 2}, 3.0, 2.5 / 3, 2.5 / 3},
        {{5, 8, 5}, {-1, -1, 5}, 9.0, 6.0, 1.0},  // right triangle away from the origin
    };
    for (const Case& c : cases) {
        // The centroid outputs start at -1, so a case that left them unwritten would fail.
        double gx = -1, gy = -1;
        const double area =
            polygon_area_centroid(c.x.data(), c.y.data(), static_cast<int>(c.x.size()), gx, gy);
        EXPECT_NEAR(area, c.area, 1e-9);
        EXPECT_NEAR(gx, c.gx, 1e-9);
        EXPECT_NEAR(gy, c.gy, 1e-9);
    }
    // Two points, or three collinear points, enclose no area. The function then returns 0 and sets
    // the centroid to the origin, overwriting the 7s.
    double gx = 7, gy = 7;
    const double x[] = {0, 1}, y[] = {0, 1};
    EXPECT_EQ(polygon_area_centroid(x, y, 2, gx, gy), 0.0);
    EXPECT_EQ(gx, 0.0);
    EXPECT_EQ(gy, 0.0);
    const double lx[] = {0, 1, 2}, ly[] = {0, 1, 2};  // collinear
    EXPECT_EQ(polygon_area_centroid(lx, ly, 3, gx, gy), 0.0);
    EXPECT_EQ(gx, 0.0);
}

TEST(ShoelaceTerm, NeighboursAreCyclic) {
    // Term i is (x[i-1] - x[i+1]) * y[i] with indices wrapping around. Over this square the four
    // terms are 0, 0, 4 and 4, which sum to 8, twice the area of 4.
    const double x[] = {0, 2, 2, 0}, y[] = {0, 0, 2, 2};
    EXPECT_DOUBLE_EQ(shoelace_term(x, y, 4, 0), 0.0);            // (x[3] - x[1]) * 0
    EXPECT_DOUBLE_EQ(shoelace_term(x, y, 4, 3), (2 - 0) * 2.0);  // (x[2] - x[0]) * y[3]
}

TEST(TransformPoint, RotationScaleAndOffset) {
    double X, Y;
    // Quarter turn (c 0, s 1): (1, 0) about the origin goes to (0, -1), scaled by 2, shifted.
    EXPECT_EQ(transform_point(1, 0, 0, 0, 0, 1, 2, 10, 20, X, Y), 0);
    EXPECT_DOUBLE_EQ(X, 10.0);
    EXPECT_DOUBLE_EQ(Y, 18.0);
    // With no rotation (c 1, s 0), the point (3, 5) relative to (1, 1) is (2, 4). Scaling x by 2
    // and y by -3 with a zero shift gives (4, -12).
    transform_point_xy(3, 5, 1, 1, 1, 0, 2, -3, 0, 0, X, Y);
    EXPECT_DOUBLE_EQ(X, 4.0);
    EXPECT_DOUBLE_EQ(Y, -12.0);
}

TEST(ErrorMessages, NumberedTextsAndCallerText) {
    EXPECT_EQ(error_message_text(3), "(ERROR)-震度の計算でγが 1.0 以下になっています.");
    EXPECT_EQ(error_message_text(17), "(ERROR)-陸側の土層の標高が逆転しています.");
    EXPECT_EQ(error_message_text(18), "(ERROR)-海側の土層の標高が逆転しています.");
    EXPECT_EQ(error_message_text(21), "(ERROR)-陸側の土層内に地表面天端がありません.");
    EXPECT_EQ(error_message_text(22), "(ERROR)-海側の土層内に海底面がありません.");
    EXPECT_EQ(error_message_text(32), "(ERROR)-土圧図印字用データ領域が確保できません.");
    EXPECT_EQ(error_message_text(57),
              "(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.");
    EXPECT_EQ(error_message_text(61), "(ERROR)-粘着力Ｃが－値になりました.");
    EXPECT_EQ(error_message_text(63),
              "(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.");
    // A number that has no text gives an empty string.
    EXPECT_EQ(error_message_text(-1), "");

    testing::TempFolder dir;
    // run_in runs the body in the temporary folder and records each message box shown and the exit
    // code.
    auto shown = testing::run_in(dir.path(), [](WorkContext& ctx) {
        // With -1 the caller's text is shown as it is, and the call returns 0.
        EXPECT_EQ(show_error_message(ctx, -1, "abc"), 0);
        show_error_message(ctx, 17);
        stop_with_error(ctx, 61);
    });
    // stop_with_error shows its message the same way as show_error_message, then ends the run with
    // exit code 1.
    EXPECT_EQ(shown.exit_code, 1);
    EXPECT_EQ(shown.boxes,
              "BOX ok error: abc\n"
              "BOX ok error: (ERROR)-陸側の土層の標高が逆転しています.\n"
              "BOX ok error: (ERROR)-粘着力Ｃが－値になりました.\n");
}

}  // namespace
}  // namespace kostra
