#include "tools/bearing_charts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/text_file.h"

namespace kostra::tools {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kScale = 18.91;  // drawing units per chart unit
constexpr int kOriginX = 1950;
constexpr int kOriginY = 3100;
constexpr double kLabelSize = 55;
constexpr int kFrameMargin = 2;  // drawing units kept free inside the frame
constexpr int kLabelGap = 12;    // drawing units between two label frames

double radians(double degrees) {
    return degrees * kPi / 180;
}

int drawn_x(double x) {
    return kOriginX + static_cast<int>(std::trunc(kScale * x));
}
int drawn_y(double y) {
    return kOriginY - static_cast<int>(std::trunc(kScale * y));
}
int nearest(double v) {
    return static_cast<int>(std::nearbyint(v));  // half to even
}

LabelBox text_box(double x, double y, int length) {
    const double h = kLabelSize;
    return {nearest(x - h / 4), nearest(y + h / 10), nearest(x + length * h / 2 + h / 4),
            nearest((y - h) - h / 10)};
}

bool inside(const LabelBox& b, const LabelBox& frame) {
    return b.x1 >= frame.x1 + kFrameMargin && b.x2 <= frame.x2 - kFrameMargin &&
           b.y2 >= frame.y2 + kFrameMargin && b.y1 <= frame.y1 - kFrameMargin;
}
bool apart(const LabelBox& a, const LabelBox& b) {
    return a.x2 + kLabelGap <= b.x1 || b.x2 + kLabelGap <= a.x1 || a.y1 + kLabelGap <= b.y2 ||
           b.y1 + kLabelGap <= a.y2;
}

ChartPoint rounded_point(double x, double y) {
    auto r = [](double v) { return std::round(v * 1000) / 1000 + 0.0; };
    return {std::max(0.0, r(x)), std::max(0.0, r(y))};
}

// A level curve |ε|(t) = 1 − √(L / Nγ) / (1 − θ/φ) from its top end down to tanθ 0, at equal
// arc length in chart units.
std::vector<ChartPoint> level_curve(const ChartLevels& c, double level) {
    const double phi = radians(c.phi);
    const double g = std::sqrt(level / gamma_factor(c.phi));
    const double t_start = std::min(std::tan(phi * (1 - g)), c.top);
    auto at = [&](double u) {  // u 0 at the top end, 1 at tanθ 0
        const double t = t_start * (1 - u);
        const double eps = 1 - g / (1 - std::atan(t) / phi);
        return ChartPoint{100 * std::max(eps, 0.0), 100 * t};
    };
    constexpr int kSteps = 40000;
    std::vector<double> arc(kSteps + 1, 0.0);
    ChartPoint prev = at(0);
    for (int i = 1; i <= kSteps; ++i) {
        const ChartPoint p = at(static_cast<double>(i) / kSteps);
        arc[i] = arc[i - 1] + std::hypot(p.x - prev.x, p.y - prev.y);
        prev = p;
    }
    std::vector<ChartPoint> points;
    int i = 0;
    for (int k = 0; k < kChartPoints; ++k) {
        const double s = arc[kSteps] * k / (kChartPoints - 1);
        while (i < kSteps - 1 && arc[i + 1] < s) ++i;
        const double span = arc[i + 1] - arc[i];
        const double f = span > 0 ? std::clamp((s - arc[i]) / span, 0.0, 1.0) : 0.0;
        const double u = k == kChartPoints - 1 ? 1.0 : (i + f) / kSteps;
        const ChartPoint p = at(u);
        points.push_back(rounded_point(p.x, p.y));
    }
    return points;
}

// N = 0: where the inclination reaches tan φ or the eccentricity the base's edge. Its corners
// fall on points 1 and 6, which the drawing draws.
std::vector<ChartPoint> zero_curve(const ChartLevels& c) {
    const double tan_phi = 100 * std::tan(radians(c.phi));
    const double top = 100 * c.top;
    if (tan_phi >= top) return {{100, top}, {100, 0}};
    std::vector<ChartPoint> points{{0, top}};
    for (int k = 0; k <= 5; ++k) points.push_back(rounded_point(20.0 * k, tan_phi));
    for (int k = 1; k <= 5; ++k) points.push_back(rounded_point(100, tan_phi * (5 - k) / 5));
    return points;
}

// Candidate label points of a curve, the preferred first: outward from a point of the curve
// whose share of its length is the given one.
std::vector<ChartPoint> label_candidates(const std::vector<ChartPoint>& points, double share) {
    const int n = static_cast<int>(points.size());
    const int start = std::clamp(static_cast<int>(std::lround(share * (n - 1))), 0, n - 1);
    std::vector<ChartPoint> out;
    for (int d = 0; d < n; ++d) {
        if (start + d < n) out.push_back(points[start + d]);
        if (d > 0 && start - d >= 0) out.push_back(points[start - d]);
    }
    return out;
}

void place_labels(int chart, std::vector<GeneratedCurve>& curves) {
    const LabelBox frame = chart_frame(chart);
    std::vector<LabelBox> taken;
    // The 0 label in the top right corner, "N=" above it.
    GeneratedCurve& zero = curves.back();
    const double lx = std::floor((frame.x2 - kOriginX - 110) / kScale);
    const double ly = std::floor((kOriginY - frame.y2 - 140) / kScale);
    zero.label = {lx, ly};
    taken.push_back(value_label_box(zero.label, level_text(zero.n)));
    taken.push_back(n_equals_box(zero.label));
    const int count = static_cast<int>(curves.size());
    int drawn = 0;
    for (int i = 0; i + 1 < count; ++i) {
        GeneratedCurve& curve = curves[i];
        const std::string text = level_text(curve.n);
        // Neighbouring labels alternate between two bands across the curves.
        const double share = drawn % 2 == 0 ? 0.55 : 0.3;
        const auto candidates = label_candidates(curve.points, share);
        curve.label = candidates.front();
        if (!label_drawn(chart, i)) continue;
        ++drawn;
        for (const ChartPoint& p : candidates) {
            const LabelBox box = value_label_box(p, text);
            if (inside(box, frame) &&
                std::all_of(taken.begin(), taken.end(),
                            [&](const LabelBox& b) { return apart(box, b); })) {
                curve.label = p;
                taken.push_back(box);
                break;
            }
        }
    }
}

}  // namespace

const ChartLevels& chart_levels(int chart) {
    static const ChartLevels charts[kBearingCharts] = {
        {30, 0.6, {15, 12.5, 10, 7.5, 6, 5, 4, 3, 2.5, 2, 1.5, 1, 0.75, 0.5, 0.25, 0.1, 0}},
        {35, 0.7, {40, 30, 25,  20, 15,  12.5, 10,  7.5,  6,   5,
                   4,  3,  2.5, 2,  1.5, 1,    0.5, 0.25, 0.1, 0}},
        {40, 0.8, {100, 80, 70, 60, 50, 40,  35, 30,  25,   20,  15, 10,
                   7.5, 5,  4,  3,  2,  1.5, 1,  0.5, 0.25, 0.1, 0}},
        {45, 0.8, {250, 200, 175, 150, 125, 100, 90, 80, 70, 60,  50,  40,
                   30,  20,  15,  10,  7.5, 5,   3,  2,  1,  0.5, 0.1, 0}},
    };
    return charts[chart];
}

std::string_view chart_file_name(int chart) {
    static constexpr std::string_view names[kBearingCharts] = {"FAI30.CSV", "FAI35.CSV",
                                                               "FAI40.CSV", "FAI45.CSV"};
    return names[chart];
}

double gamma_factor(double phi_degrees) {
    const double phi = radians(phi_degrees);
    const double c = std::cos(radians(45 + phi_degrees / 2));
    const double nq = std::exp((3 * kPi / 2 - phi) * std::tan(phi)) / (2 * c * c);
    return 1.1 * (nq - 1) * std::tan(1.3 * phi);
}

double chart_model_n(double phi_degrees, double eccentric_ratio, double tan_theta) {
    const double phi = radians(phi_degrees);
    const double eps = std::fabs(eccentric_ratio);
    const double theta = std::atan(std::fabs(tan_theta));
    if (eps >= 1 || theta >= phi) return 0;
    const double width = 1 - eps;
    const double incline = 1 - theta / phi;
    return gamma_factor(phi_degrees) * width * width * incline * incline;
}

bool label_drawn(int chart, int curve) {
    if (chart == 2) return curve != 2 && curve != 6;
    if (chart == 3) return curve != 2 && curve != 4 && curve != 6 && curve != 8;
    return true;
}

std::string level_text(double n) {
    return format("%g", n);
}

LabelBox value_label_box(ChartPoint label, std::string_view text) {
    const int length = static_cast<int>(text.size());
    const int x = drawn_x(label.x) - nearest(length * kLabelSize / 4);
    const int y = nearest(drawn_y(label.y) + kLabelSize / 2);
    return text_box(x, y, length);
}

LabelBox n_equals_box(ChartPoint label) {
    const int x = nearest(drawn_x(label.x) + kLabelSize / 2);
    const int y = nearest(drawn_y(label.y) - kLabelSize);
    return text_box(x, y, 2);
}

LabelBox chart_frame(int chart) {
    return {kOriginX, kOriginY, drawn_x(100), drawn_y(100 * chart_levels(chart).top)};
}

std::vector<GeneratedCurve> bearing_chart(int chart) {
    const ChartLevels& c = chart_levels(chart);
    std::vector<GeneratedCurve> curves;
    for (double level : c.levels) {
        GeneratedCurve curve;
        curve.n = level;
        curve.points = level > 0 ? level_curve(c, level) : zero_curve(c);
        curves.push_back(std::move(curve));
    }
    place_labels(chart, curves);
    return curves;
}

std::string bearing_chart_text(int chart) {
    TextWriter out;
    const auto curves = bearing_chart(chart);
    out.printf("%d\r\n", static_cast<int>(curves.size()));
    for (const GeneratedCurve& c : curves) {
        out.printf("%s,%d,%.3f,%.3f\r\n", level_text(c.n).c_str(),
                   static_cast<int>(c.points.size()), c.label.x, c.label.y);
        for (const ChartPoint& p : c.points) out.printf("%.3f,%.3f\r\n", p.x, p.y);
    }
    return out.content();
}

}  // namespace kostra::tools
