/*
 * Turns world coordinates of the section figures into integer plot units. Extents are gathered
 * with widen_x and widen_y after reset_extents, then made fit-ready by settle_extents. One of the
 * two scale functions then sets Scale and the origins, after which plot, plot_x and plot_y map
 * points with a checked cut. position gives the uncut doubles, which clip_to_page trims to the
 * page frame so that a line with an end that cannot be cut may still be drawn in part.
 */
#include "reports/common/plot_mapping.h"

#include <algorithm>
#include <cmath>

namespace kostra {

std::optional<int> plot_cut(double value) {
    if (!std::isfinite(value) || std::fabs(value) > kPlotUnitLimit) return std::nullopt;
    return static_cast<int>(value);
}

bool clip_to_page(PlotPosition& a, PlotPosition& b, const PlotFrame& frame) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
        return false;
    }
    // Liang-Barsky on a + t (b - a), t in [0, 1].
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0, t1 = 1;
    // Each call trims the parameter range [t0, t1] against one edge. p < 0 means the line enters
    // across that edge, p > 0 that it leaves, and p == 0 that it runs parallel, kept only when a
    // lies on the inner side. Example: a = (0, 1000), b = (200, 1000), left 100: edge(-200, -100)
    // gives r = 0.5, so t0 = 0.5 and a moves to (100, 1000).
    auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
        return true;
    };
    if (!edge(-dx, a.x - frame.left) || !edge(dx, frame.right - a.x) ||
        !edge(-dy, a.y - frame.bottom) || !edge(dy, frame.top - a.y)) {
        return false;
    }
    const PlotPosition start = a;
    // Clamped: with ends far away the parameter carries rounding of the far end's size.
    auto on_page = [&](double x, double y) {
        return PlotPosition{std::clamp(x, frame.left, frame.right),
                            std::clamp(y, frame.bottom, frame.top)};
    };
    if (t1 < 1) b = on_page(start.x + t1 * dx, start.y + t1 * dy);
    if (t0 > 0) a = on_page(start.x + t0 * dx, start.y + t0 * dy);
    return true;
}

void PlotMapping::reset_extents() {
    MinX = MaxX = MinY = MaxY = 0;
    XTaken = YTaken = false;
}

namespace {

bool usable(double v) {
    return std::isfinite(v) && std::fabs(v) <= kPlotUnitLimit;
}

void widen(double v, double& least, double& greatest, bool& taken) {
    if (!usable(v)) return;
    if (!taken) {
        least = greatest = v;
        taken = true;
        return;
    }
    if (v < least) least = v;
    if (v > greatest) greatest = v;
}

void settle(double& least, double& greatest, bool& taken) {
    if (!taken) {
        least = 0;
        greatest = 10;
        taken = true;
    }
    // Example: a single value 5 gives span 0, which is widened to 4..6, so the spans the scale
    // functions divide by are at least 0.0001.
    if (greatest - least < 0.0001) {
        least -= 1;
        greatest += 1;
    }
}

}  // namespace

void PlotMapping::widen_x(double x) {
    widen(x, MinX, MaxX, XTaken);
}

void PlotMapping::widen_y(double y) {
    widen(y, MinY, MaxY, YTaken);
}

void PlotMapping::settle_extents() {
    settle(MinX, MaxX, XTaken);
    settle(MinY, MaxY, YTaken);
}

std::optional<int> PlotMapping::plot_x(double y) const {
    auto d = plot_cut((y - MinY) * Scale);
    if (!d) return std::nullopt;
    return OriginX - *d;
}

std::optional<int> PlotMapping::plot_y(double x) const {
    auto d = plot_cut((x - MinX) * Scale);
    if (!d) return std::nullopt;
    return OriginY - *d;
}

std::optional<PlotPoint> PlotMapping::plot(double x, double y) const {
    auto px = plot_x(y);
    auto py = plot_y(x);
    if (!px || !py) return std::nullopt;
    return PlotPoint{*px, *py};
}

PlotPosition PlotMapping::position(double x, double y) const {
    return {OriginX - std::trunc((y - MinY) * Scale), OriginY - std::trunc((x - MinX) * Scale)};
}

void compute_drawing_scale(PlotMapping& map) {
    const double dx = map.MaxX - map.MinX;
    const double dy = map.MaxY - map.MinY;
    map.Scale = 4000 / dx < 2600 / dy ? 4000 / dx : 2600 / dy;
    // MinY is lowered by a third of the free room, in metres, so the old MinY lands free / 3 plot
    // units from OriginX. With dy x Scale = 2000 that is 200 units.
    map.MinY -= (2600 - dy * map.Scale) / 3 / map.Scale;
    const int e = (map.TextHeight / 2) * 16 + 150;
    // Example with TextHeight 70 and dx x Scale = 4000: e = 35 x 16 + 150 = 710, and OriginY =
    // 6100 - (5700 - 4000 - 710) / 2 - 710 = 4895, so X runs from plot y 4895 down to 895.
    map.OriginY = 6100 - (5700 - static_cast<int>(dx * map.Scale) - e) / 2 - e;
    map.OriginX = 3600;
}

void compute_figure_scale(PlotMapping& map) {
    const double dx = map.MaxX - map.MinX;
    const double dy = map.MaxY - map.MinY;
    map.Scale = 2500 / dx < 3000 / dy ? 2500 / dx : 3000 / dy;
    // Half of each span at the scale puts the middle X on plot y 3250 and the middle Y on plot x
    // 2300.
    map.OriginY = static_cast<int>(dx * 0.5 * map.Scale + 3250);
    map.OriginX = static_cast<int>(dy * 0.5 * map.Scale + 2300);
}

}  // namespace kostra
