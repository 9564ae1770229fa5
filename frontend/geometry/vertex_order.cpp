#include "frontend/geometry/vertex_order.h"

#include <cmath>

#include "common/outline_shape.h"

namespace kostra::geometry {

namespace {

// The distance within which two vertices are one point, as the block-file readers take it.
constexpr double kCoincident = kSamePointTolerance;

void tell(const NoticeSink& notice, const char* text) {
    if (notice) notice(text);
}

bool coincident(const PointXY& a, const PointXY& b) {
    return std::fabs(a.X - b.X) <= kCoincident && std::fabs(a.Y - b.Y) <= kCoincident;
}

// Edge angle from the +Y direction, positive towards +X: the Y difference goes in as X.
double edge_angle(const PointXY& from, const PointXY& to, const NoticeSink& notice) {
    return funAtn2(to.Y - from.Y, to.X - from.X, notice);
}

}  // namespace

double funAtn2(double X, double Y, const NoticeSink& notice) {
    if (std::fabs(X) <= kCoincident && std::fabs(Y) <= kCoincident) {
        tell(notice, kTooCloseNotice);
        return -100;
    }
    double r;
    if (std::fabs(Y) > std::fabs(X)) {
        r = kPi / 2 - std::atan(X / Y);
        if (Y < 0) r = r > 0 ? r - kPi : r + kPi;
    } else {
        r = std::atan(Y / X);
        if (X < 0) r = r > 0 ? r - kPi : r + kPi;
    }
    return r;
}

bool StoreVerticesClockwise(const std::vector<PointXY>& WorkPoints, design::BlockRecord& block,
                            const NoticeSink& notice) {
    const auto& p = WorkPoints;
    const int n = static_cast<int>(p.size());
    if (n < 1 || n > design::kDesignOutlinePoints) return false;

    // First lowest point; a list lying wholly at 999999.9 or above keeps point 0.
    int low = 0;
    double least = 999999.9;
    for (int i = 0; i < n; ++i)
        if (p[i].Y < least) {
            least = p[i].Y;
            low = i;
        }

    // Nearest neighbours along the list that are not on the lowest point.
    int next = -1, prev = -1;
    for (int s = 1; s < n && next < 0; ++s)
        if (!coincident(p[(low + s) % n], p[low])) next = (low + s) % n;
    for (int s = 1; s < n && prev < 0; ++s)
        if (!coincident(p[(low - s + n) % n], p[low])) prev = (low - s + n) % n;

    bool reverse = false;
    if (next < 0) {
        edge_angle(p[low], p[(low + 1) % n], notice);  // no direction at all
    } else {
        const double a_next = edge_angle(p[low], p[next], notice);
        const double a_prev = edge_angle(p[low], p[prev], notice);
        reverse = a_next >= a_prev;
        if (reverse) tell(notice, kCounterClockwiseNotice);
    }

    auto& o = block.Outline;
    o.OutlineX.fill(design::kUnsetPoint);
    o.OutlineY.fill(design::kUnsetPoint);
    for (int k = 0; k < n; ++k) {
        const int from = reverse && k > 0 ? n - k : k;
        o.OutlineX[k] = p[from].X;
        o.OutlineY[k] = p[from].Y;
    }
    return true;
}

}  // namespace kostra::geometry
