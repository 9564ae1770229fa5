#pragma once
// Plane geometry on points given as coordinate pairs (m, Y upwards), as the outline builder of
// the sloping point-list body uses it. A length or determinant below kDegenerate counts as
// zero; a routine that meets one returns -1 and leaves its outputs as they were.

#include "common/tolerances.h"

namespace kostra::geometry {

// Cross product of the vectors P1P2 and P3P4.
double CrossProduct2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4);

// Intersection of the line through P1, P2 with the line through P3, P4. Returns -1 for parallel
// lines; else 0 on both segments (ends included), +1 outside P1P2, +2 outside P3P4. The point is
// taken from the line on which it lies nearer to the segment's start.
int IntersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4, double& outX, double& outY);

// Point on the line P1P2 at distance d beyond P2 (before P2 for a negative d). -1 when P1 = P2.
int ExtendSegmentPoint(double x1, double y1, double x2, double y2, double d, double& outX,
                       double& outY);

// P2 moved by d at right angles to P1P2, to the left of the direction P1 -> P2 (to the right for
// a negative d). -1 when P1 = P2.
int OffsetPointPerpendicular(double x1, double y1, double x2, double y2, double d, double& outX,
                             double& outY);

}  // namespace kostra::geometry
