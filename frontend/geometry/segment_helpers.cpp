/*
 * Computes line intersections, and points moved along or across a segment, from bare coordinate
 * pairs. Each routine first tests its determinant or length against kDegenerate and returns -1
 * before touching outX and outY; otherwise it writes both outputs and returns 0 or a bit code.
 */
#include "frontend/geometry/segment_helpers.h"

#include <cmath>

namespace kostra::geometry {

double CrossProduct2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4) {
    return (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
}

int IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double& outX, double& outY) {
    const double dA = CrossProduct2D(x1, y1, x2, y2, x3, y3, x4, y4);
    const double dB = CrossProduct2D(x3, y3, x4, y4, x1, y1, x2, y2);
    const double nA = CrossProduct2D(x1, y1, x3, y3, x3, y3, x4, y4);
    const double nB = CrossProduct2D(x3, y3, x1, y1, x1, y1, x2, y2);
    // Only dA is tested because dB is always its negative, so both divisions below are covered by
    // this one check.
    if (std::fabs(dA) < kDegenerate) return -1;
    const double t1 = nA / dA;  // 0 at P1, 1 at P2
    const double t2 = nB / dB;  // 0 at P3, 1 at P4
    if (std::fabs(t2) < std::fabs(t1)) {
        outX = (1 - t2) * x3 + t2 * x4;
        outY = (1 - t2) * y3 + t2 * y4;
    } else {
        outX = (1 - t1) * x1 + t1 * x2;
        outY = (1 - t1) * y1 + t1 * y2;
    }
    // The bits add up, so 3 means the point lies outside both segments.
    int result = 0;
    if (t1 < 0 || t1 > 1) result += 1;
    if (t2 < 0 || t2 > 1) result += 2;
    return result;
}

int ExtendSegmentPoint(double x1, double y1, double x2, double y2, double d, double& outX,
                       double& outY) {
    const double len = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    if (std::fabs(len) < kDegenerate) return -1;
    // Example: P1 (0,0), P2 (3,4) and d 5 give len 5, t 2 and the point (6, 8).
    const double t = (len + d) / len;
    outX = (1 - t) * x1 + t * x2;
    outY = (1 - t) * y1 + t * y2;
    return 0;
}

int OffsetPointPerpendicular(double x1, double y1, double x2, double y2, double d, double& outX,
                             double& outY) {
    const double len = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    if (std::fabs(len) < kDegenerate) return -1;
    const double s = d / len;
    // (-(y2 - y1), x2 - x1) is P1P2 turned a quarter turn left. With P1 (0,0), P2 (2,0) and d 1, s
    // is 0.5 and the result is (2, 1).
    outX = (1 - s) * x2 + s * (x2 - y2 + y1);
    outY = (1 - s) * y2 + s * (y2 - x1 + x2);
    return 0;
}

}  // namespace kostra::geometry
