#include "workcommon/improved_top.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/numbers.h"
#include "common/tolerances.h"
#include "workcommon/rounding.h"
#include "workcommon/section_geometry.h"

namespace kostra {

std::vector<Point2D> improved_top_outline(const BlockInput& blocks) {
    return improved_body(blocks).top;
}

bool is_level_top(const std::vector<Point2D>& top) {
    if (top.size() < 2) return true;
    const auto [low, high] = std::minmax_element(
        top.begin(), top.end(), [](const Point2D& a, const Point2D& b) { return a.y < b.y; });
    return high->y - low->y < kSameValue;
}

double top_level_at(const std::vector<Point2D>& top, double x) {
    std::size_t i = 1;
    while (i + 1 < top.size() && x > top[i].x) ++i;
    const Point2D a = top[i - 1], b = top[i];
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

TopCrossing cross_spread_line(const std::vector<Point2D>& top, Point2D p, double from_vertical,
                              bool toe_right) {
    TopCrossing out;
    const double phi = from_vertical;
    // The spread line drawn from the check point far enough (m) to cross every top.
    constexpr double kSpreadLineLength = 999;
    const double dx =
        toe_right ? kSpreadLineLength * std::sin(phi) : -kSpreadLineLength * std::sin(phi);
    const double dy = -kSpreadLineLength * std::cos(phi);
    const Point2D far{p.x + dx, p.y + dy};
    // The spread line's crossings with the top segment by segment, the end segments extended
    // beyond the corners; t > 0 in front of the check point (towards the toe), t < 0 behind it.
    struct Crossing {
        double t, x, y;
    };
    std::vector<Crossing> crossings;
    bool parallel = true;
    const std::size_t last = top.size() - 2;
    for (std::size_t i = 0; i <= last; ++i) {
        const Point2D left = top[i], right = top[i + 1];
        double xi = 0, yi = 0;
        if (intersect_segments(p, far, right, left, xi, yi) == -1) continue;
        parallel = false;
        if ((i > 0 && xi < left.x) || (i < last && xi > right.x)) continue;
        crossings.push_back({(xi - p.x) * dx + (yi - p.y) * dy, xi, yi});
    }
    if (parallel) {
        out.kind = TopCrossing::kParallel;
        return out;
    }
    // Above the top the spread line reaches the top only in front of the check point.
    const bool above = p.y - top_level_at(top, p.x) >= kSameLevel;
    const Crossing* taken = nullptr;
    for (const Crossing& c : crossings) {
        if (above && !(c.t > 0)) continue;
        if (!taken || std::fabs(c.t) < std::fabs(taken->t)) taken = &c;
    }
    const Point2D toe_corner = toe_right ? top.back() : top.front();
    out.toe_corner = toe_corner;
    // Where the spread line passes the toe-side corner's vertical.
    auto past_corner = [&](TopCrossing::Kind kind, double level_if_upright) {
        out.kind = kind;
        out.band = 0;
        out.x = toe_corner.x;
        out.y = std::fabs(dx) < 1e-9 ? level_if_upright : p.y + (toe_corner.x - p.x) / dx * dy;
        return out;
    };
    if (!taken) {
        // The spread line passes over the top in front, which falls more steeply (at the last
        // over a corner).
        const Point2D inner = toe_right ? top[top.size() - 2] : top[1];
        const double fall = inner.y - toe_corner.y;
        out.top_fall = std::atan2(fall, std::fabs(toe_corner.x - inner.x)) * 180 / kPi;
        out.spread_fall = 90 - phi * 180 / kPi;
        return past_corner(TopCrossing::kMissesTop, toe_corner.y);
    }
    out.x = taken->x;
    out.y = taken->y;
    out.band = round3(toe_right ? toe_corner.x - taken->x : taken->x - toe_corner.x);
    if (out.band > 0) return out;
    // At or beyond the toe-side corner, off the body however far: the spread line passes over the
    // corner, nothing of the top lies outside it.
    return past_corner(TopCrossing::kPassesCorner, taken->y);
}

}  // namespace kostra
