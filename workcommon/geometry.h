#pragma once
// Plane geometry on points (x, y) in metres. Lengths, squared lengths and determinants below
// kDegenerate count as zero; a routine that meets such degenerate input returns -1 and
// leaves its outputs untouched (intersect_segments sets them to 0.0 first).

#include "common/tolerances.h"

namespace kostra {

struct Point2D {
    double x = 0.0;
    double y = 0.0;
};

// Intersection of line AB with line CD into (x, y). Returns -1 for parallel or collinear lines
// (outputs 0.0), else 0 inside both segments, +1 when the point lies outside AB, +2 when outside
// CD (0 to 3).
int intersect_segments(Point2D a, Point2D b, Point2D c, Point2D d, double& x, double& y);

// Foot of the perpendicular from P onto line AB. Returns -1 when A = B, 1 when the foot lies
// outside the segment AB, else 0.
int project_point_on_segment(Point2D a, Point2D b, Point2D p, double& x, double& y);

// Point on line AB at distance e beyond B (before B for a negative e). Returns -1 when A = B.
int extend_segment_point(Point2D a, Point2D b, double e, double& x, double& y);

// Point at distance e from B on the normal to AB, left of the direction A->B for a positive e.
// Returns -1 when A = B.
int offset_point_perpendicular(Point2D a, Point2D b, double e, double& x, double& y);

// Dot product of the vectors A->B and C->D.
double dot_product_2d(Point2D a, Point2D b, Point2D c, Point2D d);

// Cross product of the vectors A->B and C->D (positive when C->D turns left of A->B).
double cross_product_2d(Point2D a, Point2D b, Point2D c, Point2D d);

// Signed distance of P from line AB, positive left of the direction A->B; the plain distance
// |AP| when A = B.
double point_line_distance(Point2D a, Point2D b, Point2D p);

}  // namespace kostra
