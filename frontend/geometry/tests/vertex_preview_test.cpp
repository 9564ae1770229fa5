// The polygon dialog's preview: its fit and what it draws.
#include "frontend/geometry/vertex_preview.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace kostra::geometry {
namespace {

using Kind = DrawItem::Kind;

TEST(VertexPreview, FitScalesEightyPercentOfTheTighterSpan) {
    struct Case {
        const char* what;
        std::vector<PointXY> points;
        double scale, origin_x, origin_y;
    } cases[] = {
        // Spans 0 count as 1 m: 0.8 * min(5700, 5100) = 4080; origin 0 - 2850 / 4080.
        {"one vertex", {{0, 0}}, 4080, -2850.0 / 4080, -2550.0 / 4080},
        // 0.8 * min(5700 / 100, 5100 / 10) = 0.8 * 57 = 45.6; centre (50, 5).
        {"100 x 10 m", {{0, 0}, {100, 10}}, 45.6, 50 - 2850 / 45.6, 5 - 2550 / 45.6},
        // 0.8 * 5700 / 5000 = 0.912, raised to 1; centre (2500, 0.5).
        {"5000 m", {{0, 0}, {5000, 1}}, 1, 2500 - 2850, 0.5 - 2550},
        // 0.8 * min(5700 / 76, 5100 / 20) = 0.8 * 75 = 60; centre (38, 10).
        {"76 x 20 m", {{0, 0}, {0, 20}, {76, 20}, {76, 0}}, 60, -9.5, -32.5},
    };
    for (const Case& c : cases) {
        const PreviewFit f = FitPreview(c.points);
        EXPECT_DOUBLE_EQ(f.scale, c.scale) << c.what;
        EXPECT_DOUBLE_EQ(f.origin_x, c.origin_x) << c.what;
        EXPECT_DOUBLE_EQ(f.origin_y, c.origin_y) << c.what;
    }
}

DrawItem line(int x1, int y1, int x2, int y2) {
    return {Kind::Line, x1, y1, x2, y2, 15, LineStyle::Solid, ""};
}
DrawItem number(int x, int y, const char* text) {
    return {Kind::Text, x, y, x, y, 10, LineStyle::Solid, text};
}

TEST(VertexPreview, RectangleDrawnClosedWithItsNumbers) {
    RecordingCanvas c;
    DrawVertexPreview(c, {{0, 0}, {0, 20}, {76, 20}, {76, 0}});
    // Scale 60, origin (-9.5, -32.5): x = (X + 9.5) * 60, y = 5100 - (Y + 32.5) * 60, so
    // (0, 0) -> (570, 3150), (0, 20) -> (570, 1950), (76, 20) -> (5130, 1950),
    // (76, 0) -> (5130, 3150); each number 70 left and 75 above.
    const std::vector<DrawItem> want = {line(570, 3150, 570, 1950),   number(500, 3075, "1"),
                                        line(570, 1950, 5130, 1950),  number(500, 1875, "2"),
                                        line(5130, 1950, 5130, 3150), number(5060, 1875, "3"),
                                        line(5130, 3150, 570, 3150),  number(5060, 3075, "4")};
    EXPECT_EQ(c.items, want);
}

TEST(VertexPreview, VerticesCarryTheNumbersGivenOrTheirPlace) {
    // The rectangle above typed in rows 1, 2, 4 and 6 of the grid: the same lines, the row
    // numbers beside them.
    const std::vector<PointXY> rectangle = {{0, 0}, {0, 20}, {76, 20}, {76, 0}};
    RecordingCanvas c;
    DrawVertexPreview(c, rectangle, {1, 2, 4, 6});
    const std::vector<DrawItem> want = {line(570, 3150, 570, 1950),   number(500, 3075, "1"),
                                        line(570, 1950, 5130, 1950),  number(500, 1875, "2"),
                                        line(5130, 1950, 5130, 3150), number(5060, 1875, "4"),
                                        line(5130, 3150, 570, 3150),  number(5060, 3075, "6")};
    EXPECT_EQ(c.items, want);
    // Numbers that do not match the vertices one for one are not used.
    RecordingCanvas d;
    DrawVertexPreview(d, rectangle, {1, 2});
    ASSERT_EQ(d.Texts().size(), 4u);
    EXPECT_EQ(d.Texts()[3].text, "4");
}

TEST(VertexPreview, TwoVerticesThereAndBackOneVertexNothing) {
    RecordingCanvas two;
    DrawVertexPreview(two, {{0, 0}, {10, 0}});
    // Spans 10 and 1 (0 counts as 1): 0.8 * min(570, 5100) = 456; centre (5, 0), origin
    // (5 - 2850 / 456, -2550 / 456): x = 2850 - 5 * 456 = 570 and 2850 + 2280 = 5130, y = 2550.
    const std::vector<DrawItem> want = {line(570, 2550, 5130, 2550), number(500, 2475, "1"),
                                        line(5130, 2550, 570, 2550), number(5060, 2475, "2")};
    EXPECT_EQ(two.items, want);
    RecordingCanvas one;
    DrawVertexPreview(one, {{3, 4}});
    EXPECT_TRUE(one.items.empty());
}

TEST(VertexPreview, FarVertexSaturatesTheTwips) {
    RecordingCanvas c;
    DrawVertexPreview(c, {{0, 0}, {1e300, 0}, {0, 1}});
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // Scale 1 (raised), origin X 5e299 - 2850: X = 0 lands far left, 1e300 far right; the
    // Y span 1 gives y = 5100 - (Y - 0.5 + 2550), 2550.5 and 1550.5 cut to 2550 and 1550.
    ASSERT_EQ(c.Lines().size(), 3u);
    EXPECT_EQ(c.Lines()[0], line(lo, 2550, hi, 2550));
    EXPECT_EQ(c.Lines()[1], line(hi, 2550, lo, 2549));
    EXPECT_EQ(c.Texts()[0], number(lo, 2475, "1"));
}

}  // namespace
}  // namespace kostra::geometry
