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
    const std::string bottom = "L" + RightAlign5(1950) + RightAlign5(3100) + RightAlign5(3841) +
                               RightAlign5(3100) + " 0 2";
    EXPECT_NE(std::find(lines.begin(), lines.end(), bottom), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "K 1912 3175   50   50    0 2"), lines.end());
}

// Grid: x = 1950 + Fix(18.91 × 10 i), y = 3100 − Fix(18.91 × 10 i); the top at tanθ (m − 1) / 10.
// The tanθ title at 3100 − Fix(18.91 (10 (m − 1) − 5)) + 30: m 7: 3100 − Fix(1040.05) + 30 =
// 2090; the chart title at 3100 − Fix(18.91 × 10 (m − 1)) − 30: m 7: 3100 − 1134 − 30 = 1936.
TEST(ChartDrawing, GridOfEachChartHeight) {
    const std::vector<int> xs{1950, 2139, 2328, 2517, 2706, 2895, 3084, 3273, 3462, 3651, 3841};
    const std::vector<int> all_ys{3100, 2911, 2722, 2533, 2344, 2155, 1966, 1777, 1588};
    const struct {
        int k, m, top, axis_y, title_y;
        const char* title;
    } cases[] = {{0, 7, 1966, 2090, 1936, "φ＝30ﾟ"},
                 {1, 8, 1777, 1901, 1747, "φ＝35ﾟ"},
                 {2, 9, 1588, 1712, 1558, "φ＝40ﾟ"},
                 {3, 9, 1588, 1712, 1558, "φ＝45ﾟ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        const auto all = records(WriteEccentricChart("M.PZK", {}, c.k, 0.2, 0.1));
        std::vector<int> vx, hy;
        for (const Record& r : of(all, 'L', " 0 2")) {
            if (r.v[1] == 3100 && r.v[3] == c.top && r.v[0] == r.v[2]) vx.push_back(r.v[0]);
            if (r.v[0] == 1950 && r.v[2] == 3841 && r.v[1] == r.v[3]) hy.push_back(r.v[1]);
        }
        EXPECT_EQ(vx, xs);
        EXPECT_EQ(hy, std::vector<int>(all_ys.begin(), all_ys.begin() + c.m));
        EXPECT_EQ(of(all, 'L', " 0 3").size(), 0u);  // no curves, the grid alone
        EXPECT_EQ(text(all, "N="), nullptr);
        ASSERT_NE(text(all, "tanθ"), nullptr);
        EXPECT_EQ(text(all, "tanθ")->v, (std::vector<int>{1650, c.axis_y, 60, 60}));
        ASSERT_NE(text(all, c.title), nullptr);
        EXPECT_EQ(text(all, c.title)->v, (std::vector<int>{2790, c.title_y, 60, 60}));
        // |ε| labels 0.0 at nearest(1950 − 37.5) = 1912, 1.0 at nearest(3841 − 37.5) = 3804; the
        // tanθ label 0.5 at 1950 − 25 − 75 = 1850, 2155 + 25 = 2180.
        EXPECT_EQ(text(all, "0.0")->v, (std::vector<int>{1912, 3175, 50, 50}));
        EXPECT_EQ(text(all, "1.0")->v, (std::vector<int>{3804, 3175, 50, 50}));
        EXPECT_EQ(text(all, "0.5")->v, (std::vector<int>{1850, 2180, 50, 50}));
        // "ε" at (1950 + Fix(1701.9) − 30, 3100 + 156) with its two strokes.
        EXPECT_EQ(text(all, "ε")->v, (std::vector<int>{3621, 3256, 60, 60}));
    }
}

// 2e/B 0.110, tanθ 0.377: px = 1950 + Fix(18.91 × 11) = 2158, py = 3100 − Fix(712.907) = 2388;
// "0.110" at nearest(2158 − 62.5) = 2096, 3100 + 130; "0.377" at 1950 − 125 − 125 = 1700,
// 2388 + 25. Its frame: 2096 − 12.5 → 2084 (half to even), 3235, 2096 + 125 + 12.5 → 2234,
// 3230 − 55 = 3175.
TEST(ChartDrawing, CasePointWithItsValues) {
    const auto all = records(WriteEccentricChart("M.PZK", {}, 0, 0.110, 0.377));
    const auto lines = of(all, 'L', " 0 2");
    auto has = [&](std::vector<int> v) {
        return std::any_of(lines.begin(), lines.end(), [&](const Record& r) { return r.v == v; });
    };
    EXPECT_TRUE(has({2158, 2388, 1950, 2388}));
    EXPECT_TRUE(has({2158, 2388, 2158, 3100}));
    EXPECT_EQ(text(all, "0.110")->v, (std::vector<int>{2096, 3230, 50, 50}));
    EXPECT_EQ(text(all, "0.377")->v, (std::vector<int>{1700, 2413, 50, 50}));
    EXPECT_TRUE(has({2084, 3235, 2084, 3175}));
    EXPECT_TRUE(has({2084, 3175, 2234, 3175}));
    EXPECT_TRUE(has({2234, 3175, 2234, 3235}));
    EXPECT_TRUE(has({2234, 3235, 2084, 3235}));
    // Far outside the chart the lines end at its frame; the values are written as they are.
    const auto far = records(WriteEccentricChart("M.PZK", {}, 0, 20, -19));
    const auto far_lines = of(far, 'L', " 0 2");
    auto far_has = [&](std::vector<int> v) {
        return std::any_of(far_lines.begin(), far_lines.end(),
                           [&](const Record& r) { return r.v == v; });
    };
    EXPECT_TRUE(far_has({3841, 1966, 1950, 1966}));
    EXPECT_TRUE(far_has({3841, 1966, 3841, 3100}));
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
        EXPECT_EQ(segs.front().v[1], 3100 - 945);  // from the first point, tanθ 0.5
        EXPECT_EQ(segs.back().v[3], 3100);         // to the last, tanθ 0
    }
    // Label "12.5" at x = 1950 + 945 − nearest(55) = 2840, y = nearest(3100 − 472 + 27.5) = 2656
    // (Fix(18.91 × 25) = 472, 2655.5 to even); "N=" of the last curve at nearest(2895 + 27.5) =
    // 2922 (half to even), 2628 − 55 = 2573.
    auto a = vertical_curve(12.5, 125);
    auto b = vertical_curve(0, 125);
    b.NLabelX = 50;
    b.NLabelY = 25;
    const auto all = records(WriteEccentricChart("M.PZK", {a, b}, 0, 0.1, 0.1));
    EXPECT_EQ(text(all, "12.5")->v, (std::vector<int>{2840, 2656, 55, 55}));
    EXPECT_EQ(text(all, "N=")->v, (std::vector<int>{2922, 2573, 55, 55}));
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
