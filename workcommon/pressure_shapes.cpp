/*
 * Builds the compressive part of a row's earth pressure from its top and bottom pressures, cutting
 * at the zero level when one end is negative. It then splits that part into a rectangle or
 * triangles with their centroids. The triangle helper averages its three corners and rounds the
 * results to 3 decimals.
 */
#include "workcommon/pressure_shapes.h"

#include "workcommon/numeric_helpers.h"

namespace kostra {
namespace {

double rd3(double v) {
    return round_decimal(v, 3);
}

PressurePiece triangle(const RowPressurePieces& r, int a, int b, int c, double width,
                       double height) {
    PressurePiece t;
    t.shape = 0;
    t.corners = {a, b, c};
    t.width = width;
    t.height = height;
    t.centroid_pressure = rd3((r.p[a] + r.p[b] + r.p[c]) / 3.0);
    t.centroid_level = rd3((r.y[a] + r.y[b] + r.y[c]) / 3.0);
    return t;
}

}  // namespace

RowPressurePieces row_pressure_pieces(double top, double bottom, double pt, double pb) {
    RowPressurePieces r;
    // When both ends are zero or negative, compressive stays false and there are no pieces.
    if (pt <= 0.0 && pb <= 0.0) return r;
    r.compressive = true;
    r.p = {0.0, pt, 0.0, pb};
    r.y = {top, top, bottom, bottom};
    if (pt < 0.0) {
        // Linear zero crossing. Example: top 10, bottom 0, pt -10, pb 30 gives z0 = 10/40·30 =
        // 7.5. The axis corner keeps the unrounded level and the pressure corner gets the rounded
        // one.
        const double z0 = (top - bottom) / (pb - pt) * pb + bottom;
        r.y[kAxisTop] = z0;
        r.y[kPressureTop] = rd3(z0);
        r.p[kPressureTop] = 0.0;
    } else if (pb < 0.0) {
        // The piece reaches down to the cut level as printed, as a piece above a tensile top
        // starts at it: its thickness is the one its row prints.
        const double z0 = rd3(top - (top - bottom) / (pt - pb) * pt);
        // Example: top 10, bottom 0, pt 30, pb -10 gives z0 = 10 - 10/40·30 = 2.5.
        r.y[kAxisBottom] = z0;
        r.y[kPressureBottom] = z0;
        r.p[kPressureBottom] = 0.0;
    }
    const auto& p = r.p;
    const auto& y = r.y;
    // The widths at the top (a) and at the bottom (b), rounded to 0.001 so that nearly equal
    // widths count as equal.
    const double a = rd3(p[1] - p[0]);
    const double b = rd3(p[3] - p[2]);
    if (a == 0.0 && b == 0.0) return r;
    if (a == b) {
        PressurePiece rect;
        rect.shape = 1;
        rect.width = p[3] - p[2];
        rect.height = y[0] - y[2];
        rect.centroid_pressure = (p[0] + p[1] + p[2] + p[3]) / 4.0;
        rect.centroid_level = (y[0] + y[2]) / 2.0;
        r.pieces.push_back(rect);
        return r;
    }
    // Triangle 0-1-2 covers the top width and triangle 1-3-2 the bottom width; together they form
    // the trapezoid. After a tensile-top cut a is 0, so only the second triangle is built.
    if (a != 0.0) r.pieces.push_back(triangle(r, 0, 1, 2, p[1] - p[0], y[0] - y[2]));
    if (b != 0.0) r.pieces.push_back(triangle(r, 1, 3, 2, p[3] - p[2], y[1] - y[2]));
    return r;
}

}  // namespace kostra
