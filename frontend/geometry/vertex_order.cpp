/*
 * Turns a vertex list into a block's stored outline: outline_turning picks the direction, a
 * counter-clockwise list is copied in the order turned_order gives, and any other list in its own
 * order. Each notice goes through tell, which skips an empty sink. funAtn2 gives a vector's
 * direction angle, or -100 when the vector is too short to have one.
 */
#include "frontend/geometry/vertex_order.h"

#include <cmath>

#include "common/outline_shape.h"

namespace kostra::geometry {

namespace {

void tell(const NoticeSink& notice, const char* text) {
    if (notice) notice(text);
}

}  // namespace

double funAtn2(double X, double Y, const NoticeSink& notice) {
    if (std::fabs(X) <= kSameLevel && std::fabs(Y) <= kSameLevel) {
        tell(notice, kTooCloseNotice);
        // -100 lies outside (-pi, pi], so a caller can tell it from any real angle.
        return -100;
    }
    return direction_angle(X, Y);
}

bool StoreVerticesClockwise(const std::vector<PointXY>& WorkPoints, design::BlockRecord& block,
                            const NoticeSink& notice) {
    const auto& p = WorkPoints;
    const int n = static_cast<int>(p.size());
    // Checked before any write, so a refused list leaves the block as it was.
    if (n < 1 || n > design::kDesignOutlinePoints) return false;

    Outline outline;
    for (const PointXY& q : p) outline.push_back({q.X, q.Y});
    const Turning turning = outline_turning(outline);
    // A list without a direction is still stored, in its own order, and the call returns true.
    if (turning == Turning::kNone) tell(notice, kTooCloseNotice);  // no direction at all
    const bool reverse = turning == Turning::kCounterClockwise;
    if (reverse) tell(notice, kCounterClockwiseNotice);

    auto& o = block.Outline;
    // Emptying every slot first keeps no point of an earlier, longer list behind the new one.
    o.OutlineX.fill(design::kUnsetPoint);
    o.OutlineY.fill(design::kUnsetPoint);
    const std::vector<int> order = reverse ? turned_order(n) : std::vector<int>{};
    for (int k = 0; k < n; ++k) {
        const int from = reverse ? order[k] : k;
        o.OutlineX[k] = p[from].X;
        o.OutlineY[k] = p[from].Y;
    }
    return true;
}

}  // namespace kostra::geometry
