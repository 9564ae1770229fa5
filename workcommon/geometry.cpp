/*
 * Vector arithmetic on plane points. The two product routines are the building blocks that the
 * intersection, projection and distance routines call. Each routine that divides by a length or
 * determinant first checks it against kDegenerate and returns -1.
 */
#include "workcommon/geometry.h"

#include <cmath>

namespace kostra {

double dot_product_2d(Point2D a, Point2D b, Point2D c, Point2D d) {
    return (b.x - a.x) * (d.x - c.x) + (b.y - a.y) * (d.y - c.y);
}

double cross_product_2d(Point2D a, Point2D b, Point2D c, Point2D d) {
    return (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
}

// Solves A + t(B-A) = C + u(D-C) by Cramer's rule. For example, A=(0,0), B=(2,0), C=(1,-1),
// D=(1,1) gives den1 4, num1 2, t 0.5 and u 0.5, so the point is (1,0) and the result is 0.
int intersect_segments(Point2D a, Point2D b, Point2D c, Point2D d, double& x, double& y) {
    x = 0.0;
    y = 0.0;
    const double den1 = cross_product_2d(a, b, c, d);
    // den2 multiplies the same factors as den1 in swapped order, so it is exactly -den1 and is
    // nonzero whenever den1 passes the check.
    const double den2 = cross_product_2d(c, d, a, b);
    const double num1 = cross_product_2d(a, c, c, d);
    const double num2 = cross_product_2d(c, a, a, b);
    if (std::fabs(den1) < kDegenerate) return -1;
    const double t = num1 / den1;  // position along AB
    const double u = num2 / den2;  // position along CD
    // Take the point from the parameter of smaller magnitude: less amplified rounding.
    if (std::fabs(u) < std::fabs(t)) {
        x = c.x + u * (d.x - c.x);
        y = c.y + u * (d.y - c.y);
    } else {
        x = a.x + t * (b.x - a.x);
        y = a.y + t * (b.y - a.y);
    }
    int flag = 0;
    // Each parameter outside [0, 1] adds its own bit, so a point beyond both segments returns 3.
    if (t < 0.0 || t > 1.0) flag += 1;
    if (u < 0.0 || u > 1.0) flag += 2;
    return flag;
}

int project_point_on_segment(Point2D a, Point2D b, Point2D p, double& x, double& y) {
    const double l2 = dot_product_2d(a, b, a, b);
    if (l2 < kDegenerate) return -1;
    const double t = dot_product_2d(a, b, a, p) / l2;
    x = a.x + t * (b.x - a.x);
    y = a.y + t * (b.y - a.y);
    return (t > 1.0 || t < 0.0) ? 1 : 0;
}

// Scales B-A by (l + e) / l. For example, A=(0,0), B=(3,4), e=5 gives l 5, s 2 and (6,8).
int extend_segment_point(Point2D a, Point2D b, double e, double& x, double& y) {
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l < kDegenerate) return -1;
    const double s = (l + e) / l;
    x = a.x + s * (b.x - a.x);
    y = a.y + s * (b.y - a.y);
    return 0;
}

// (a.y-b.y, b.x-a.x) is B-A turned a quarter turn left. For example, A=(0,0), B=(2,0), e=1 gives
// (2,1).
int offset_point_perpendicular(Point2D a, Point2D b, double e, double& x, double& y) {
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l < kDegenerate) return -1;
    const double s = e / l;
    x = b.x + s * (a.y - b.y);
    y = b.y + s * (b.x - a.x);
    return 0;
}

double point_line_distance(Point2D a, Point2D b, Point2D p) {
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l >= kDegenerate) return cross_product_2d(a, b, a, p) / l;
    return std::hypot(p.x - a.x, p.y - a.y);
}

}  // namespace kostra
