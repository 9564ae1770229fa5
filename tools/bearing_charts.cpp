#include "tools/bearing_charts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/chart_drawing_layout.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace kostra::tools {
namespace {

constexpr double kLabelSize = chart_layout::kLabelSize;
constexpr int kLabelGap = 12;    // drawing units between two label frames
constexpr int kClearance = 8;    // drawing units between a label's frame and any curve
constexpr int kReach = 24;       // a label's frame lies at most this far from its own curve
constexpr int kRightRoom = 190;  // beyond the frame's right edge, for the 0 beside |ε| = 1
constexpr int kPageRight = 3995;
constexpr double kAnchorStep = 6;  // drawing units between the places tried along a curve

double radians(double degrees) {
    return degrees * kPi / 180;
}

int top_units(int chart) {
    return static_cast<int>(std::lround(100 * chart_levels(chart).top));
}
int drawn_x(double x) {
    return chart_layout::drawn_x(x);
}
int drawn_y(int chart, double y) {
    return chart_layout::drawn_y(y, top_units(chart));
}
int nearest(double v) {
    return static_cast<int>(std::nearbyint(v));  // half to even
}

LabelBox text_box(double x, double y, int length) {
    const double h = kLabelSize;
    return {nearest(x - h / 4), nearest(y + h / 10), nearest(x + length * h / 2 + h / 4),
            nearest((y - h) - h / 10)};
}

bool apart(const LabelBox& a, const LabelBox& b) {
    return a.x2 + kLabelGap <= b.x1 || b.x2 + kLabelGap <= a.x1 || a.y1 + kLabelGap <= b.y2 ||
           b.y1 + kLabelGap <= a.y2;
}

// A label point as the file holds it, to three decimals.
ChartPoint rounded_label(double x, double y) {
    auto r = [](double v) { return std::round(v * 1000) / 1000 + 0.0; };
    return {r(x), r(y)};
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

// The curves as the drawing draws them.
std::vector<std::vector<DrawnSegment>> drawn_curves(int chart,
                                                    const std::vector<GeneratedCurve>& curves) {
    std::vector<std::vector<DrawnSegment>> out;
    for (const GeneratedCurve& c : curves) out.push_back(drawn_segments(chart, c.points));
    return out;
}

// The least distance of a frame to a curve; segments whose bounds lie farther than the least
// found so far are passed over.
double distance_to_curve(const LabelBox& b, const std::vector<DrawnSegment>& curve) {
    double d = 1e9;
    for (const DrawnSegment& s : curve) {
        const double gx = std::max({b.x1 - std::max(s.x1, s.x2), 0.0, std::min(s.x1, s.x2) - b.x2});
        const double gy = std::max({b.y2 - std::max(s.y1, s.y2), 0.0, std::min(s.y1, s.y2) - b.y1});
        if (gx >= d || gy >= d) continue;
        d = std::min(d, box_distance(b, s));
    }
    return d;
}

// Whether a frame comes within a few drawing units of a line of the chart's grid (|ε| every 0.1,
// tanθ every 0.1 up to the top edge), which would run through its text.
bool on_grid(int chart, const LabelBox& b) {
    constexpr int kGridClearance = 4;
    const int top = top_units(chart);
    for (int i = 0; i <= 10; ++i) {
        const int x = drawn_x(10 * i);
        if (x > b.x1 - kGridClearance && x < b.x2 + kGridClearance) return true;
    }
    for (int j = 0; 10 * j <= top; ++j) {
        const int y = drawn_y(chart, 10 * j);
        if (y > b.y2 - kGridClearance && y < b.y1 + kGridClearance) return true;
    }
    return false;
}

// Where a label may stand: between the chart's top and bottom edges, from its left edge to a
// little beyond its right edge (the 0 beside the boundary |ε| = 1), inside the page.
bool in_room(int chart, const LabelBox& b) {
    const LabelBox frame = chart_frame(chart);
    return b.x1 >= frame.x1 && b.x2 <= std::min(frame.x2 + kRightRoom, kPageRight) &&
           b.y2 >= frame.y2 && b.y1 <= frame.y1;
}

// The label point of curve i: beside the curve as drawn, as near as possible to the given share
// of its drawn length (or, for the boundary, to the chart's top right corner), clear of every
// curve and nearer its own than any other, in the room for labels and apart from the labels
// taken. The boundary's "N=" goes with its label and obeys the same rules but the nearness.
// Keeps the curve's point at that share when no place is found.
ChartPoint place_label(int chart, const std::vector<GeneratedCurve>& curves,
                       const std::vector<std::vector<DrawnSegment>>& drawn, std::size_t i,
                       double share, std::vector<LabelBox>& taken) {
    const bool boundary = i + 1 == curves.size();
    const std::string text = level_text(curves[i].n);
    const std::vector<DrawnSegment>& own_curve = drawn[i];
    // Clear of every curve but `own` (drawn.size(): none) and apart from the labels taken;
    // `nearest` the least distance to those curves.
    auto clear = [&](const LabelBox& b, std::size_t own, double& nearest) {
        if (!in_room(chart, b) || on_grid(chart, b)) return false;
        if (!std::all_of(taken.begin(), taken.end(),
                         [&](const LabelBox& t) { return apart(b, t); })) {
            return false;
        }
        nearest = 1e9;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            if (k == own) continue;
            nearest = std::min(nearest, distance_to_curve(b, drawn[k]));
            if (nearest < kClearance) return false;
        }
        return true;
    };
    // Places along the drawn curve every few drawing units, each with the normal of its segment,
    // the nearest to the preferred share first.
    struct Anchor {
        double x, y, nx, ny, along;
    };
    std::vector<Anchor> anchors;
    double length = 0;
    for (const DrawnSegment& seg : own_curve) {
        const double dx = seg.x2 - seg.x1, dy = seg.y2 - seg.y1, l = std::hypot(dx, dy);
        for (double t = 0; t < l; t += kAnchorStep) {
            anchors.push_back(
                {seg.x1 + dx * t / l, seg.y1 + dy * t / l, -dy / l, dx / l, length + t});
        }
        length += l;
    }
    const double preferred = share * length;
    const LabelBox frame = chart_frame(chart);
    auto remoteness = [&](const Anchor& a) {
        return boundary ? std::hypot(a.x - frame.x2, a.y - frame.y2)
                        : std::fabs(a.along - preferred);
    };
    std::stable_sort(anchors.begin(), anchors.end(), [&](const Anchor& a, const Anchor& b) {
        return remoteness(a) < remoteness(b);
    });
    const double scale_y = chart_layout::scale_y(top_units(chart));
    for (const Anchor& a : anchors) {
        for (int side : {1, -1}) {
            for (int r = 0; r <= 160; r += 2) {
                const double cx = a.x + side * a.nx * r, cy = a.y + side * a.ny * r;
                const ChartPoint label =
                    rounded_label((cx - chart_layout::kOriginX) / chart_layout::kScaleX,
                                  (chart_layout::kOriginY - cy) / scale_y);
                const LabelBox box = value_label_box(chart, label, text);
                const double own = distance_to_curve(box, own_curve);
                if (own < kClearance) continue;
                if (own > kReach) break;
                double others = 0;
                if (!clear(box, i, others) || others <= own) continue;
                if (boundary) {
                    const LabelBox n_box = n_equals_box(chart, label);
                    if (!clear(n_box, drawn.size(), others) || !apart(box, n_box)) continue;
                    taken.push_back(n_box);
                }
                taken.push_back(box);
                return label;
            }
        }
    }
    const auto& p = curves[i].points;
    return p[static_cast<std::size_t>(std::lround(share * static_cast<double>(p.size() - 1)))];
}

void place_labels(int chart, std::vector<GeneratedCurve>& curves) {
    const auto drawn = drawn_curves(chart, curves);
    std::vector<LabelBox> taken;
    // The 0 of the boundary first, "N=" above it, high on the right.
    curves.back().label = place_label(chart, curves, drawn, curves.size() - 1, 0.0, taken);
    int placed = 0;
    for (std::size_t i = 0; i + 1 < curves.size(); ++i) {
        // Neighbouring labels alternate between two bands across the curves.
        const double share = placed % 2 == 0 ? 0.55 : 0.3;
        if (!label_drawn(chart, static_cast<int>(i))) {
            curves[i].label = curves[i].points[static_cast<std::size_t>(
                std::lround(share * static_cast<double>(curves[i].points.size() - 1)))];
            continue;
        }
        ++placed;
        curves[i].label = place_label(chart, curves, drawn, i, share, taken);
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

LabelBox value_label_box(int chart, ChartPoint label, std::string_view text) {
    const int length = static_cast<int>(text.size());
    const int x = drawn_x(label.x) - nearest(length * kLabelSize / 4);
    const int y = nearest(drawn_y(chart, label.y) + kLabelSize / 2);
    return text_box(x, y, length);
}

LabelBox n_equals_box(int chart, ChartPoint label) {
    const int x = nearest(drawn_x(label.x) + kLabelSize / 2);
    const int y = nearest(drawn_y(chart, label.y) - kLabelSize);
    return text_box(x, y, 2);
}

LabelBox chart_frame(int chart) {
    return {chart_layout::kOriginX, chart_layout::kOriginY, drawn_x(100),
            drawn_y(chart, top_units(chart))};
}

std::vector<DrawnSegment> drawn_segments(int chart, const std::vector<ChartPoint>& points) {
    std::vector<DrawnSegment> out;
    const int n = static_cast<int>(points.size());
    int from = 0;
    auto to = [&](int i) {
        out.push_back({static_cast<double>(drawn_x(points[from].x)),
                       static_cast<double>(drawn_y(chart, points[from].y)),
                       static_cast<double>(drawn_x(points[i].x)),
                       static_cast<double>(drawn_y(chart, points[i].y))});
        from = i;
    };
    for (int i = 1; i <= n - 3; i += 5) to(i);
    if (n > 1) to(n - 1);
    return out;
}

double box_distance(const LabelBox& b, const DrawnSegment& s) {
    auto inside = [&](double x, double y) {
        return x >= b.x1 && x <= b.x2 && y >= b.y2 && y <= b.y1;
    };
    if (inside(s.x1, s.y1) || inside(s.x2, s.y2)) return 0;
    const double cx[4] = {double(b.x1), double(b.x2), double(b.x2), double(b.x1)};
    const double cy[4] = {double(b.y2), double(b.y2), double(b.y1), double(b.y1)};
    auto cross = [](double ox, double oy, double ax, double ay, double bx, double by) {
        return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
    };
    for (int k = 0; k < 4; ++k) {
        const int l = (k + 1) % 4;
        const double d1 = cross(cx[k], cy[k], cx[l], cy[l], s.x1, s.y1);
        const double d2 = cross(cx[k], cy[k], cx[l], cy[l], s.x2, s.y2);
        const double d3 = cross(s.x1, s.y1, s.x2, s.y2, cx[k], cy[k]);
        const double d4 = cross(s.x1, s.y1, s.x2, s.y2, cx[l], cy[l]);
        if (d1 * d2 <= 0 && d3 * d4 <= 0) return 0;  // the segment crosses an edge
    }
    // Apart: the nearest of a corner to the segment and an end of the segment to the box.
    auto to_segment = [&](double px, double py) {
        const double vx = s.x2 - s.x1, vy = s.y2 - s.y1, l2 = vx * vx + vy * vy;
        const double t =
            l2 > 0 ? std::clamp(((px - s.x1) * vx + (py - s.y1) * vy) / l2, 0.0, 1.0) : 0.0;
        return std::hypot(px - s.x1 - t * vx, py - s.y1 - t * vy);
    };
    auto to_box = [&](double px, double py) {
        const double dx = std::max({b.x1 - px, 0.0, px - b.x2});
        const double dy = std::max({b.y2 - py, 0.0, py - b.y1});
        return std::hypot(dx, dy);
    };
    double d = std::min(to_box(s.x1, s.y1), to_box(s.x2, s.y2));
    for (int k = 0; k < 4; ++k) d = std::min(d, to_segment(cx[k], cy[k]));
    return d;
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
