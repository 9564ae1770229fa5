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
    return high->y - low->y < kLevelTop;
}

double top_level_at(const std::vector<Point2D>& top, double x) {
    std::size_t i = 1;
    while (i + 1 < top.size() && x > top[i].x) ++i;
    const Point2D a = top[i - 1], b = top[i];
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

namespace {

// Within the round-off of a section's coordinates (kArithmeticNoise, far below the thousandth
// they are held to) a line that runs along the top is on it.
constexpr double kOnTheLine = kArithmeticNoise;

// A point of the path along the top, u in front of the check point (towards the toe), with the
// spread line's height above the top there, times sin of its angle from the vertical (g).
struct PathPoint {
    double u, level, g;
};

// Where the line last passes from above the top to below it on the path (u), the path's start
// when it stays below all along; nothing when it ends on or above the top.
std::optional<double> plane_on(const std::vector<PathPoint>& path) {
    if (path.back().g >= 0) return std::nullopt;
    for (std::size_t k = path.size() - 1; k-- > 0;) {
        const PathPoint a = path[k], b = path[k + 1];
        if (a.g >= 0) return a.u + (b.u - a.u) * a.g / (a.g - b.g);
    }
    return path.front().u;
}

}  // namespace

TopCrossing cross_spread_line(const std::vector<Point2D>& top, Point2D p, double from_vertical,
                              bool toe_right, std::optional<double> toe_base) {
    TopCrossing out;
    const double sin_phi = std::sin(from_vertical), cos_phi = std::cos(from_vertical);
    // The top from its heel-side end to its toe-side corner, u measured towards the toe.
    std::vector<Point2D> ahead = top;
    if (!toe_right) std::reverse(ahead.begin(), ahead.end());
    const double side = toe_right ? 1 : -1;
    auto u_of = [&](const Point2D& q) { return side * (q.x - p.x); };
    auto g_of = [&](double u, double level) {
        const double g = (p.y - level) * sin_phi - u * cos_phi;
        return std::fabs(g) < kOnTheLine ? 0.0 : g;
    };
    const Point2D corner = ahead.back();
    out.toe_corner = corner;
    const double u_end = u_of(corner);
    // The path over the top in front of the check point, from the point (or the top's heel-side
    // end, where the point stands behind it) to the corner.
    std::vector<PathPoint> path;
    if (u_end > 0) {
        const double u_start = std::max(0.0, u_of(ahead.front()));
        const double start_level = u_start > 0 ? ahead.front().y : top_level_at(top, p.x);
        path.push_back({u_start, start_level, g_of(u_start, start_level)});
        for (const Point2D& q : ahead) {
            const double u = u_of(q);
            if (u > u_start) path.push_back({u, q.y, g_of(u, q.y)});
        }
    }
    std::optional<double> plane;
    if (path.size() >= 2) {
        plane = plane_on(path);
        // A line leaving the body through the toe's face (a last segment falling to the body's
        // bottom) keeps the band the top gave.
        const bool face = toe_base && ahead.size() >= 3 && round3(corner.y) == round3(*toe_base);
        if (!plane && face && path.size() >= 3) {
            plane = plane_on({path.begin(), path.end() - 1});
        }
    }
    if (plane) {
        out.x = p.x + side * *plane;
        out.y = top_level_at(top, out.x);
        out.band = round3(side * (corner.x - out.x));
        if (out.band > 0) return out;
    }
    // No band: the line passes on or above the toe-side corner.
    out.band = 0;
    out.x = corner.x;
    out.y = sin_phi == 0 ? corner.y : p.y - u_end * cos_phi / sin_phi;
    out.kind = TopCrossing::kPassesCorner;
    // From above the top the line never meets it in front, nor the toe-side segment beyond the
    // corner: the top in front falls at least as steeply as the line.
    const Point2D inner = ahead[ahead.size() - 2];
    const bool above_all_along =
        !path.empty() && path.front().u == 0 &&
        std::all_of(path.begin(), path.end(), [](const PathPoint& q) { return q.g > 0; });
    if (above_all_along && g_of(u_end, corner.y) > g_of(u_of(inner), inner.y) - kOnTheLine) {
        out.kind = TopCrossing::kMissesTop;
        out.top_fall = std::atan2(inner.y - corner.y, std::fabs(corner.x - inner.x)) * 180 / kPi;
        out.spread_fall = 90 - from_vertical * 180 / kPi;
    }
    return out;
}

}  // namespace kostra
