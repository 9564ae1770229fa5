/*
 * Cuts a closed outline by a horizontal or vertical line. Vertices on the kept side are kept, and
 * each edge's crossing is inserted by intersecting that edge with a segment that spans the outline
 * and reaches one unit past it. Both public functions forward to cut_outline, the horizontal form
 * with axis 1 and the vertical form with axis 0. Only the vertical form collects the crossings.
 */
#include "workcommon/outline_cut.h"

#include <algorithm>

#include "workcommon/geometry.h"

namespace kostra {
namespace {

// axis 1 cuts at y = value, axis 0 at x = value; keep_greater keeps the side of larger values.
OutlinePoints cut_outline(const OutlinePoints& p, int axis, double value, bool keep_greater,
                          OutlinePoints* crossings) {
    OutlinePoints out;
    if (p.empty()) return out;
    // along is the coordinate that varies along the cut line.
    const int along = 1 - axis;
    auto on_side = [&](const std::array<double, 2>& q) {
        return keep_greater ? q[axis] >= value : q[axis] <= value;
    };
    double low = p[0][along], high = p[0][along];
    for (const auto& q : p) {
        low = std::min(low, q[along]);
        high = std::max(high, q[along]);
    }
    std::array<double, 2> a{}, b{};
    a[axis] = b[axis] = value;
    a[along] = low - 1.0;
    b[along] = high + 1.0;
    auto crossing = [&](const std::array<double, 2>& from, const std::array<double, 2>& to) {
        double x = 0, y = 0;
        // A crossing is recorded only when intersect_segments returns 0.
        if (intersect_segments({a[0], a[1]}, {b[0], b[1]}, {from[0], from[1]}, {to[0], to[1]}, x,
                               y) == 0) {
            out.push_back({x, y});
            if (crossings) crossings->push_back({x, y});
        }
    };
    const size_t n = p.size();
    // Each kept vertex goes in before the crossing of its outgoing edge, so the output follows the
    // walk order.
    if (on_side(p[0])) out.push_back(p[0]);
    for (size_t j = 0; j + 1 < n; ++j) {
        crossing(p[j], p[j + 1]);
        if (on_side(p[j + 1])) out.push_back(p[j + 1]);
    }
    // The closing edge is tested last; a single point has no edges and gives no crossing.
    if (n > 1) crossing(p[n - 1], p[0]);
    return out;
}

}  // namespace

OutlinePoints clip_outline(const OutlinePoints& outline, double level, bool upper) {
    return cut_outline(outline, 1, level, upper, nullptr);
}

OutlinePoints clip_outline_at_x(const OutlinePoints& outline, double cut, bool right,
                                OutlinePoints* crossings) {
    return cut_outline(outline, 0, cut, right, crossings);
}

}  // namespace kostra
