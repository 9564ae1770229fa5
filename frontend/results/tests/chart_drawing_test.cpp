#include "frontend/results/chart_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "common/cp932.h"
#include "common/text_file.h"

namespace kostra::results {
namespace {

struct Record {
    char kind = 0;  // 'L' or 'K'
    std::vector<int> v;
    std::string codes;  // of a line: " 0 2" or " 0 3"
    std::string text;   // of a text, UTF-8
};

std::vector<Record> records(const std::string& drawing) {
    const auto lines = split_lines(drawing);
    std::vector<Record> out;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        Record r;
        r.kind = lines[i][0];
        if (r.kind == 'L') {
            for (int f = 0; f < 4; ++f) r.v.push_back(std::stoi(lines[i].substr(1 + 5 * f, 5)));
            r.codes = lines[i].substr(21);
        } else {
            for (int f = 0; f < 4; ++f) r.v.push_back(std::stoi(lines[i].substr(1 + 5 * f, 5)));
            r.codes = lines[i].substr(21);
            r.text = cp932_to_utf8(lines[++i]);
        }
        out.push_back(r);
    }
    return out;
}

std::vector<Record> of(const std::vector<Record>& all, char kind, std::string_view codes) {
    std::vector<Record> out;
    for (const Record& r : all) {
        if (r.kind == kind && (codes.empty() || r.codes == codes)) out.push_back(r);
    }
    return out;
}

const Record* text(const std::vector<Record>& all, std::string_view t) {
    for (const Record& r : all) {
        if (r.kind == 'K' && r.text == t) return &r;
    }
    return nullptr;
}

// A vertical curve at |ε| 0.5 of the given number of points, from tanθ 0.5 down to 0.
ChartCurve vertical_curve(double n, int points) {
    ChartCurve c;
    c.NValue = n;
    c.PointCount = points;
    for (int k = 0; k < points; ++k) {
        c.X.push_back(50);
        c.Y.push_back(50.0 * (points - 1 - k) / (points - 1));
    }
    c.NLabelX = 50;
    c.NLabelY = 25;
    return c;
}

TEST(ChartDrawing, RightAlign5) {
    const struct {
        int n;
        const char* text;
    } cases[] = {{1950, " 1950"}, {60, "   60"}, {-25, "  -25"}, {0, "    0"}, {123456, "23456"}};
    for (const auto& c : cases) EXPECT_EQ(RightAlign5(c.n), c.text) << c.n;
    // The records' fields are those texts.
    const auto lines = split_lines(WriteEccentricChart("M_HSK00H.PZK", {}, 0, 0.11, 0.377));
    EXPECT_EQ(lines[0], "M_HSK00H.PZK");
    EXPECT_EQ(lines[1], "46  35");
    const std::string bottom =
        "L" + RightAlign5(400) + RightAlign5(6040) + RightAlign5(3800) + RightAlign5(6040) + " 0 2";
    EXPECT_NE(std::find(lines.begin(), lines.end(), bottom), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "K  362 6115   50   50    0 2"), lines.end());
}

// The chart fills the drawing's page: |ε| 0 to 1 from x = 400 to 3800 (34 units per 0.01), tanθ 0
// to the top edge from y = 6040 up to 440, whatever the chart's height: 5600 / 60 units per 0.01
// at 30°, 5600 / 70 at 35°, 5600 / 80 at 40° and 45°.
// Grid: x = 400 + Fix(34 × 10 i); y = 6040 − Fix(10 i × 5600 / (10 (m − 1))): m 7: 933.33 i,
// i = 1 gives 5107. The tanθ title at y(10 (m − 1) − 5) + 30: m 7: 6040 − Fix(5133.3) + 30 = 937;
// the chart title at 400 + 1700 − 105 = 1995, 440 − 30 = 410; the tanθ label 0.5 at
// 400 − 25 − 75 = 300, y(50) + 25: m 7: 6040 − 4666 + 25 = 1399.
TEST(ChartDrawing, GridOfEachChartHeight) {
    const std::vector<int> xs{400, 740, 1080, 1420, 1760, 2100, 2440, 2780, 3120, 3460, 3800};
    const struct {
        int k, m;
        std::vector<int> ys;
        int axis_y, half_y;
        const char* title;
    } cases[] = {
        {0, 7, {6040, 5107, 4174, 3240, 2307, 1374, 440}, 937, 1399, "φ＝30ﾟ"},
        {1, 8, {6040, 5240, 4440, 3640, 2840, 2040, 1240, 440}, 870, 2065, "φ＝35ﾟ"},
        {2, 9, {6040, 5340, 4640, 3940, 3240, 2540, 1840, 1140, 440}, 820, 2565, "φ＝40ﾟ"},
        {3, 9, {6040, 5340, 4640, 3940, 3240, 2540, 1840, 1140, 440}, 820, 2565, "φ＝45ﾟ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        const auto all = records(WriteEccentricChart("M.PZK", {}, c.k, 0.2, 0.1));
        std::vector<int> vx, hy;
        for (const Record& r : of(all, 'L', " 0 2")) {
            if (r.v[1] == 6040 && r.v[3] == 440 && r.v[0] == r.v[2]) vx.push_back(r.v[0]);
            if (r.v[0] == 400 && r.v[2] == 3800 && r.v[1] == r.v[3]) hy.push_back(r.v[1]);
        }
        EXPECT_EQ(vx, xs);
        EXPECT_EQ(hy, c.ys);
        EXPECT_EQ(of(all, 'L', " 0 3").size(), 0u);  // no curves, the grid alone
        EXPECT_EQ(text(all, "N="), nullptr);
        ASSERT_NE(text(all, "tanθ"), nullptr);
        EXPECT_EQ(text(all, "tanθ")->v, (std::vector<int>{100, c.axis_y, 60, 60}));
        ASSERT_NE(text(all, c.title), nullptr);
        EXPECT_EQ(text(all, c.title)->v, (std::vector<int>{1995, 410, 60, 60}));
        // |ε| labels 0.0 at nearest(400 − 37.5) = 362, 1.0 at nearest(3800 − 37.5) = 3762 (a half
        // to the even integer), both at 6040 + 75.
        EXPECT_EQ(text(all, "0.0")->v, (std::vector<int>{362, 6115, 50, 50}));
        EXPECT_EQ(text(all, "1.0")->v, (std::vector<int>{3762, 6115, 50, 50}));
        EXPECT_EQ(text(all, "0.5")->v, (std::vector<int>{300, c.half_y, 50, 50}));
        // "ε" at (400 + Fix(3060) − 30, 6040 + 156) with its two strokes.
        EXPECT_EQ(text(all, "ε")->v, (std::vector<int>{3430, 6196, 60, 60}));
    }
}

// 2e/B 0.110, tanθ 0.377 on the 30° chart: px = 400 + Fix(34 × 11) = 774, py = 6040 −
// Fix(93.33 × 37.7) = 6040 − 3518 = 2522. The |ε| value's place: nearest(774 − 62.5) = 712 (half
// to even), 6040 + 130 + 20 = 6190; its frame nearest(712 − 12.5) = 700, 6190 + 5 = 6195,
// nearest(712 + 125 + 12.5) = 850, 6190 − 55 = 6135; its figures 0.15 × 50 = 7.5 → 8 above the
// place, at 6182. The tanθ value's place: nearest(400 − 125 − 137.5) = 138, 2522 + 25 = 2547;
// its frame nearest(125.5) = 126, 2552, nearest(275.5) = 276, 2492; its figures at 2539.
TEST(ChartDrawing, CasePointWithItsValues) {
    const auto all = records(WriteEccentricChart("M.PZK", {}, 0, 0.110, 0.377));
    const auto lines = of(all, 'L', " 0 2");
    auto has = [&](std::vector<int> v) {
        return std::any_of(lines.begin(), lines.end(), [&](const Record& r) { return r.v == v; });
    };
    EXPECT_TRUE(has({774, 2522, 400, 2522}));
    EXPECT_TRUE(has({774, 2522, 774, 6040}));
    EXPECT_EQ(text(all, "0.110")->v, (std::vector<int>{712, 6182, 50, 50}));
    EXPECT_EQ(text(all, "0.377")->v, (std::vector<int>{138, 2539, 50, 50}));
    EXPECT_TRUE(has({700, 6195, 700, 6135}));
    EXPECT_TRUE(has({700, 6135, 850, 6135}));
    EXPECT_TRUE(has({850, 6135, 850, 6195}));
    EXPECT_TRUE(has({850, 6195, 700, 6195}));
    EXPECT_TRUE(has({126, 2552, 126, 2492}));
    EXPECT_TRUE(has({126, 2492, 276, 2492}));
    EXPECT_TRUE(has({276, 2492, 276, 2552}));
    EXPECT_TRUE(has({276, 2552, 126, 2552}));
    // Far outside the chart the lines end at its frame; the values are written as they are.
    const auto far = records(WriteEccentricChart("M.PZK", {}, 0, 20, -19));
    const auto far_lines = of(far, 'L', " 0 2");
    auto far_has = [&](std::vector<int> v) {
        return std::any_of(far_lines.begin(), far_lines.end(),
                           [&](const Record& r) { return r.v == v; });
    };
    EXPECT_TRUE(far_has({3800, 440, 400, 440}));
    EXPECT_TRUE(far_has({3800, 440, 3800, 6040}));
    EXPECT_NE(text(far, "20.000"), nullptr);
    EXPECT_NE(text(far, "19.000"), nullptr);
}

// Curves through every fifth point from point 1 and the last: 125 points in 26 segments
// (0-1, 1-6, ..., 116-121, 121-124); 3 points in one, 4 points in two (0-1, 1-3).
TEST(ChartDrawing, CurvesAndTheirLabels) {
    const struct {
        int points;
        std::size_t segments;
    } cases[] = {{125, 26}, {3, 1}, {4, 2}, {2, 1}, {12, 3}};
    for (const auto& c : cases) {
        const auto all =
            records(WriteEccentricChart("M.PZK", {vertical_curve(5, c.points)}, 0, 0.1, 0.1));
        const auto segs = of(all, 'L', " 0 3");
        EXPECT_EQ(segs.size(), c.segments) << c.points;
        EXPECT_EQ(segs.front().v[1], 6040 - 4666);  // from the first point, tanθ 0.5
        EXPECT_EQ(segs.back().v[3], 6040);          // to the last, tanθ 0
    }
    // Label "12.5" at x = 400 + 1700 − nearest(55) = 2045, y = nearest(6040 − 2333 + 27.5) = 3734
    // (Fix(25 × 5600 / 60) = 2333, 3734.5 to even); "N=" of the last curve at nearest(2100 + 27.5)
    // = 2128 (half to even), 3707 − 55 = 3652.
    auto a = vertical_curve(12.5, 125);
    auto b = vertical_curve(0, 125);
    b.NLabelX = 50;
    b.NLabelY = 25;
    const auto all = records(WriteEccentricChart("M.PZK", {a, b}, 0, 0.1, 0.1));
    EXPECT_EQ(text(all, "12.5")->v, (std::vector<int>{2045, 3734, 55, 55}));
    EXPECT_EQ(text(all, "N=")->v, (std::vector<int>{2128, 3652, 55, 55}));
    // The in-between levels are left unlabelled: curves 2 and 6 at 40°, 2, 4, 6 and 8 at 45°.
    std::vector<ChartCurve> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(vertical_curve(100 + i, 2));
    for (const auto& [k, left_out] :
         std::vector<std::pair<int, std::set<int>>>{{1, {}}, {2, {2, 6}}, {3, {2, 4, 6, 8}}}) {
        const auto drawn = records(WriteEccentricChart("M.PZK", ten, k, 0.1, 0.1));
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(text(drawn, std::to_string(100 + i)) == nullptr, left_out.count(i) > 0)
                << k << " " << i;
        }
    }
}

}  // namespace
}  // namespace kostra::results
