#include "common/outline_shape.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/numbers.h"
#include "common/pair_layout.h"

namespace kostra {
namespace {

bool same_point(const OutlinePoint& a, const OutlinePoint& b) {
    return std::fabs(a.x - b.x) <= kSameLevel && std::fabs(a.y - b.y) <= kSameLevel;
}

// Distance of c from the line through a and b, positive on its left (m).
double side_of(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return cross / len;
}

int sign_of(double d) {
    return d > kOnEdge ? 1 : (d < -kOnEdge ? -1 : 0);
}

bool within_box(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c) {
    return c.x >= std::min(a.x, b.x) - kOnEdge && c.x <= std::max(a.x, b.x) + kOnEdge &&
           c.y >= std::min(a.y, b.y) - kOnEdge && c.y <= std::max(a.y, b.y) + kOnEdge;
}

// Whether the edges ab and cd cross or touch.
bool edges_meet(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c,
                const OutlinePoint& d) {
    const int d1 = sign_of(side_of(c, d, a));
    const int d2 = sign_of(side_of(c, d, b));
    const int d3 = sign_of(side_of(a, b, c));
    const int d4 = sign_of(side_of(a, b, d));
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && within_box(c, d, a)) || (d2 == 0 && within_box(c, d, b)) ||
           (d3 == 0 && within_box(a, b, c)) || (d4 == 0 && within_box(a, b, d));
}

// The vertices that remain when a run of repeated ones is taken as its last (and the end of the
// list as the first when it comes back to it): indexes into p.
std::vector<int> distinct_run(const Outline& p) {
    std::vector<int> run;
    for (int k = 0; k < static_cast<int>(p.size()); ++k) {
        if (!run.empty() && same_point(p[run.back()], p[k])) {
            run.back() = k;
        } else {
            run.push_back(k);
        }
    }
    while (run.size() > 1 && same_point(p[run.back()], p[run.front()])) run.pop_back();
    return run;
}

int distinct_count(const Outline& p) {
    std::vector<OutlinePoint> seen;
    for (const OutlinePoint& q : p) {
        if (std::none_of(seen.begin(), seen.end(),
                         [&](const OutlinePoint& s) { return same_point(s, q); })) {
            seen.push_back(q);
        }
    }
    return static_cast<int>(seen.size());
}

using Triangle = std::array<OutlinePoint, 3>;

double triangle_area(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c) {
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The part of the convex polygon `subject` on the left of the directed line ab.
std::vector<OutlinePoint> clip_left(const std::vector<OutlinePoint>& subject, const OutlinePoint& a,
                                    const OutlinePoint& b) {
    std::vector<OutlinePoint> out;
    const std::size_t n = subject.size();
    auto cross = [&](const OutlinePoint& q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    for (std::size_t k = 0; k < n; ++k) {
        const OutlinePoint& p = subject[k];
        const OutlinePoint& q = subject[(k + 1) % n];
        const double cp = cross(p);
        const double cq = cross(q);
        if (cp >= 0) out.push_back(p);
        if ((cp >= 0) != (cq >= 0)) {
            const double t = cp / (cp - cq);
            out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
    }
    return out;
}

// Area shared by two counter-clockwise triangles.
double shared_triangle_area(const Triangle& s, const Triangle& t) {
    std::vector<OutlinePoint> poly(s.begin(), s.end());
    for (int k = 0; k < 3 && poly.size() >= 3; ++k) poly = clip_left(poly, t[k], t[(k + 1) % 3]);
    if (poly.size() < 3) return 0.0;
    double a = 0.0;
    for (std::size_t k = 1; k + 1 < poly.size(); ++k)
        a += triangle_area(poly[0], poly[k], poly[k + 1]);
    return std::max(a, 0.0);
}

struct FanTriangle {
    Triangle corners;  // counter-clockwise
    double sign;       // +1 or -1: how the triangle counts towards the outline
    double min_x, max_x, min_y, max_y;
};

// The outline as a fan of signed triangles from its first vertex: the outline's inside is where
// the signs sum to ±1.
std::vector<FanTriangle> fan(const Outline& p) {
    std::vector<FanTriangle> out;
    for (std::size_t k = 1; k + 1 < p.size(); ++k) {
        const double a = triangle_area(p[0], p[k], p[k + 1]);
        if (a == 0.0) continue;
        FanTriangle t;
        t.corners = a > 0 ? Triangle{p[0], p[k], p[k + 1]} : Triangle{p[0], p[k + 1], p[k]};
        t.sign = a > 0 ? 1.0 : -1.0;
        t.min_x = std::min({p[0].x, p[k].x, p[k + 1].x});
        t.max_x = std::max({p[0].x, p[k].x, p[k + 1].x});
        t.min_y = std::min({p[0].y, p[k].y, p[k + 1].y});
        t.max_y = std::max({p[0].y, p[k].y, p[k + 1].y});
        out.push_back(t);
    }
    return out;
}

// Whether every vertex lies on the line through the first one and the one farthest from it:
// no three of them span a triangle of kNoAreaTolerance. Not a number counts as on the line.
bool on_one_line(const Outline& p) {
    std::size_t far = 0;
    double reach = 0.0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        const double d = std::hypot(p[k].x - p[0].x, p[k].y - p[0].y);
        if (d > reach) {
            reach = d;
            far = k;
        }
    }
    return std::none_of(p.begin(), p.end(), [&](const OutlinePoint& q) {
        return std::fabs(triangle_area(p[0], p[far], q)) >= kNoAreaTolerance;
    });
}

std::string vertex_numbers(int a, int b) {
    return std::to_string(a + 1) + "-" + std::to_string(b + 1);
}

}  // namespace

double outline_area(const Outline& p) {
    double a = 0.0;
    const std::size_t n = p.size();
    for (std::size_t k = 0; k < n; ++k) {
        const OutlinePoint& s = p[k];
        const OutlinePoint& t = p[(k + 1) % n];
        a += s.x * t.y - t.x * s.y;
    }
    return 0.5 * a;
}

double direction_angle(double x, double y) {
    // The arc tangent of the smaller ratio, turned into the quadrant of the vector.
    double r;
    if (std::fabs(y) > std::fabs(x)) {
        r = kPi / 2 - std::atan(x / y);
        if (y < 0) r = r > 0 ? r - kPi : r + kPi;
    } else {
        r = std::atan(y / x);
        if (x < 0) r = r > 0 ? r - kPi : r + kPi;
    }
    return r;
}

Turning outline_turning(const Outline& p) {
    const int n = static_cast<int>(p.size());
    if (n == 0) return Turning::kNone;
    int low = 0;
    for (int i = 1; i < n; ++i)
        if (p[i].y < p[low].y) low = i;
    int next = -1, prev = -1;
    for (int s = 1; s < n && next < 0; ++s)
        if (!same_point(p[(low + s) % n], p[low])) next = (low + s) % n;
    for (int s = 1; s < n && prev < 0; ++s)
        if (!same_point(p[(low - s + n) % n], p[low])) prev = (low - s + n) % n;
    if (next < 0) return Turning::kNone;
    // The Y difference goes in as x: the angle from +Y, positive towards +X.
    const double a_next = direction_angle(p[next].y - p[low].y, p[next].x - p[low].x);
    const double a_prev = direction_angle(p[prev].y - p[low].y, p[prev].x - p[low].x);
    return a_next >= a_prev ? Turning::kCounterClockwise : Turning::kClockwise;
}

OutlineVerdict check_outline(const Outline& p) {
    OutlineVerdict v;
    v.distinct = distinct_count(p);
    if (v.distinct < 3) {
        v.fault = OutlineFault::kTooFewPoints;
        return v;
    }
    const double area = outline_area(p);
    const bool no_area = !(std::fabs(area) >= kNoAreaTolerance);  // a coordinate not a number too
    // Vertices on one line have no area however the outline runs over them; lobes of equal area
    // on either side of a crossing cancel out, and that outline is named by its crossing.
    if (no_area && on_one_line(p)) {
        v.fault = OutlineFault::kNoArea;
        return v;
    }
    const std::vector<int> run = distinct_run(p);
    const int m = static_cast<int>(run.size());
    for (int i = 0; i < m; ++i) {
        for (int j = i + 1; j < m; ++j) {
            // Neighbouring edges share a vertex; a fold back along one of them shows as the next
            // edge touching it.
            if (j == i + 1 || (i == 0 && j == m - 1)) continue;
            if (edges_meet(p[run[i]], p[run[(i + 1) % m]], p[run[j]], p[run[(j + 1) % m]])) {
                v.fault = OutlineFault::kCrossing;
                v.edge_a = run[i];
                v.edge_b = run[j];
                return v;
            }
        }
    }
    if (no_area) {
        v.fault = OutlineFault::kNoArea;
        return v;
    }
    // A triangle folded back on itself has no area and is caught above; so is any outline of
    // three distinct vertices that meets itself.
    v.counter_clockwise = outline_turning(p) == Turning::kCounterClockwise;
    return v;
}

std::string outline_fault_text(const OutlineVerdict& v, const Outline& p) {
    switch (v.fault) {
        case OutlineFault::kTooFewPoints:
            return "の外形は異なる頂点が " + std::to_string(v.distinct) +
                   " つしかありません（3 つ以上必要です）";
        case OutlineFault::kNoArea:
            return "の外形は頂点が一直線上に並び、面積がありません";
        case OutlineFault::kCrossing: {
            const std::vector<int> run = distinct_run(p);
            auto next = [&](int k) {
                const auto it = std::find(run.begin(), run.end(), k);
                return it + 1 == run.end() ? run.front() : *(it + 1);
            };
            return "の外形は辺 " + vertex_numbers(v.edge_a, next(v.edge_a)) + " と辺 " +
                   vertex_numbers(v.edge_b, next(v.edge_b)) + " が交わっています";
        }
        case OutlineFault::kNone:
            break;
    }
    return {};
}

std::vector<int> turned_order(int n) {
    std::vector<int> order;
    if (n <= 0) return order;
    order.push_back(0);
    for (int k = n - 1; k >= 1; --k) order.push_back(k);
    return order;
}

std::optional<BlockOutlineFault> check_block_outline(double* x, double* y, int n, int slot,
                                                     int type, int count_line) {
    Outline p(static_cast<std::size_t>(std::max(n, 0)));
    for (int j = 0; j < n; ++j) p[j] = {x[j], y[j]};
    const OutlineVerdict v = check_outline(p);
    if (v.fault != OutlineFault::kNone) {
        const int first = v.fault == OutlineFault::kCrossing ? v.edge_a : 0;
        const int line = v.fault == OutlineFault::kTooFewPoints
                             ? count_line
                             : count_line + 2 + first / pair_layout::kListLineValues;
        return BlockOutlineFault{line, "ブロック " + std::to_string(slot + 1) + " (種類 " +
                                           std::to_string(type) + ") " + outline_fault_text(v, p)};
    }
    if (v.counter_clockwise) {
        const std::vector<int> order = turned_order(n);
        for (int j = 0; j < n; ++j) {
            x[j] = p[order[j]].x;
            y[j] = p[order[j]].y;
        }
    }
    return std::nullopt;
}

double overlap_area(const Outline& a, const Outline& b) {
    const double sa = outline_area(a) < 0 ? -1.0 : 1.0;
    const double sb = outline_area(b) < 0 ? -1.0 : 1.0;
    const std::vector<FanTriangle> fa = fan(a);
    const std::vector<FanTriangle> fb = fan(b);
    double sum = 0.0;
    for (const FanTriangle& s : fa) {
        for (const FanTriangle& t : fb) {
            if (s.max_x <= t.min_x || t.max_x <= s.min_x || s.max_y <= t.min_y ||
                t.max_y <= s.min_y) {
                continue;
            }
            sum += s.sign * t.sign * shared_triangle_area(s.corners, t.corners);
        }
    }
    return std::max(sa * sb * sum, 0.0);
}

}  // namespace kostra
