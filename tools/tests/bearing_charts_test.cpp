#include "tools/bearing_charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/text_file.h"

namespace kostra::tools {
namespace {

TEST(BearingCharts, CommittedFilesAreWhatTheGeneratorWrites) {
    for (int chart = 0; chart < kBearingCharts; ++chart) {
        const std::string name(chart_file_name(chart));
        const auto committed = read_file(KOSTRA_SOURCE_DIR "/data/" + name);
        ASSERT_TRUE(committed.has_value()) << name;
        EXPECT_EQ(*committed, bearing_chart_text(chart))
            << "run make_bearing_charts and commit data/" << name;
    }
}

// Nγ by hand, φ 30°: tan φ 0.57735, (3π/2 − π/6) = 4.18879, e^(4.18879 × 0.57735) = e^2.41840
// = 11.2284, cos²(60°) = 0.25, Nq = 11.2284 / 0.5 = 22.4568, tan 39° = 0.80978,
// Nγ = 1.1 × 21.4568 × 0.80978 = 19.112.
// N(0.2, 0.1) at 30°: atan 0.1 = 5.7106°, 1 − 5.7106 / 30 = 0.80965, 19.112 × 0.64 × 0.65553
// = 8.018. N(0.5, 0.4) at 45°: atan 0.4 = 21.8014°, 1 − 0.48448 = 0.51552, 309.258 × 0.25 ×
// 0.26576 = 20.548.
TEST(BearingCharts, ModelFigures) {
    const struct {
        double phi, eps, tan, n;
    } cases[] = {
        {30, 0, 0, 19.112},     {35, 0, 0, 45.267},     {40, 0, 0, 113.016},
        {45, 0, 0, 309.258},    {30, 0.2, 0.1, 8.018},  {35, 0.1, 0.2, 16.798},
        {40, 0.3, 0.3, 18.791}, {45, 0.5, 0.4, 20.548}, {30, -0.2, -0.1, 8.018},
        {30, 0.3, 0.58, 0},     {45, 1.0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(chart_model_n(c.phi, c.eps, c.tan), c.n, 0.0005)
            << c.phi << " " << c.eps << " " << c.tan;
    }
}

TEST(BearingCharts, CurvesFollowTheModelOutwardsFromTheOrigin) {
    const int counts[] = {17, 20, 23, 24};
    for (int chart = 0; chart < kBearingCharts; ++chart) {
        SCOPED_TRACE(chart);
        const ChartLevels& levels = chart_levels(chart);
        const auto curves = bearing_chart(chart);
        ASSERT_EQ(static_cast<int>(curves.size()), counts[chart]);
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const GeneratedCurve& c = curves[i];
            SCOPED_TRACE(c.n);
            if (i > 0) {
                EXPECT_LT(c.n, curves[i - 1].n);
            }
            ASSERT_GE(c.points.size(), 2u);
            ASSERT_LE(c.points.size(), 125u);
            EXPECT_EQ(c.points.back().y, 0);
            for (const ChartPoint& p : c.points) {
                EXPECT_LE(p.y, c.points.front().y);
                EXPECT_LE(p.y, 100 * levels.top + 1e-9);
                EXPECT_GE(p.x, 0);
                EXPECT_LE(p.x, 100);
                if (c.n > 0) {
                    EXPECT_NEAR(chart_model_n(levels.phi, p.x / 100, p.y / 100), c.n, 0.001 * c.n)
                        << p.x << " " << p.y;
                }
            }
        }
        EXPECT_EQ(curves.back().n, 0);
    }
}

// The N = 0 boundary at 30° (tan 30° = 0.577 under the top edge 0.6): down the tanθ axis, along
// tan φ and down |ε| 1, its corners on points 1 and 6; at 35° (tan 35° = 0.700 above 0.7) the
// line |ε| = 1.
TEST(BearingCharts, ZeroCurveBoundsTheChart) {
    const auto c30 = bearing_chart(0).back().points;
    ASSERT_EQ(c30.size(), 12u);
    EXPECT_EQ(c30[0].x, 0);
    EXPECT_EQ(c30[0].y, 60);
    EXPECT_EQ(c30[1].x, 0);
    EXPECT_EQ(c30[1].y, 57.735);
    EXPECT_EQ(c30[6].x, 100);
    EXPECT_EQ(c30[6].y, 57.735);
    EXPECT_EQ(c30[11].x, 100);
    const auto c35 = bearing_chart(1).back().points;
    ASSERT_EQ(c35.size(), 2u);
    EXPECT_EQ(c35[0].x, 100);
    EXPECT_EQ(c35[0].y, 70);
}

// Every label the drawing writes stands beside its curve: its frame crosses no curve as the
// drawing draws it, keeps clear of every curve, is nearer its own curve than any other, lies
// inside the chart's height and apart from the other labels; the 0 of the boundary has "N="
// above it.
TEST(BearingCharts, LabelsStandBesideTheirCurvesClearOfEveryCurve) {
    for (int chart = 0; chart < kBearingCharts; ++chart) {
        SCOPED_TRACE(chart);
        const auto curves = bearing_chart(chart);
        const LabelBox frame = chart_frame(chart);
        std::vector<std::vector<DrawnSegment>> drawn;
        for (const GeneratedCurve& c : curves) drawn.push_back(drawn_segments(chart, c.points));
        std::vector<LabelBox> boxes;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            if (!label_drawn(chart, static_cast<int>(i)) && i + 1 < curves.size()) continue;
            SCOPED_TRACE(curves[i].n);
            std::vector<LabelBox> own{
                value_label_box(chart, curves[i].label, level_text(curves[i].n))};
            if (i + 1 == curves.size()) own.push_back(n_equals_box(chart, curves[i].label));
            for (const LabelBox& b : own) {
                double nearest_other = 1e9, own_distance = 1e9;
                for (std::size_t k = 0; k < drawn.size(); ++k) {
                    for (const DrawnSegment& s : drawn[k]) {
                        const double d = box_distance(b, s);
                        EXPECT_GE(d, 8) << "curve " << curves[k].n;
                        (k == i ? own_distance : nearest_other) =
                            std::min(k == i ? own_distance : nearest_other, d);
                    }
                }
                EXPECT_GE(b.y2, frame.y2);
                EXPECT_LE(b.y1, frame.y1);
                EXPECT_GE(b.x1, frame.x1);
                EXPECT_LE(b.x2, 4000);
                if (&b == &own.front()) {
                    EXPECT_LE(own_distance, 24);
                    EXPECT_LT(own_distance, nearest_other);
                }
                for (const LabelBox& o : boxes) {
                    EXPECT_TRUE(b.x2 < o.x1 || o.x2 < b.x1 || b.y1 < o.y2 || o.y1 < b.y2);
                }
            }
            boxes.insert(boxes.end(), own.begin(), own.end());
        }
    }
}

// A frame and a segment: crossing, touching, inside and apart (a box 100 to 200 across, 500 to
// 600 down).
TEST(BearingCharts, DistanceOfAFrameAndASegment) {
    const LabelBox b{100, 600, 200, 500};
    const struct {
        DrawnSegment s;
        double d;
    } cases[] = {
        {{50, 550, 250, 550}, 0},                 // through
        {{150, 520, 160, 530}, 0},                // inside
        {{200, 400, 200, 700}, 0},                // along an edge
        {{210, 400, 210, 700}, 10},               // beside, parallel
        {{0, 400, 50, 450}, std::hypot(50, 50)},  // off a corner
        {{230, 620, 260, 650}, std::hypot(30, 20)},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(box_distance(b, c.s), c.d) << c.s.x1;
}

}  // namespace
}  // namespace kostra::tools
