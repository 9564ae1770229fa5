#pragma once
// The top of the improved body as it lies, and where the spread line of the superstructure's load
// from a check point crosses it: the shear plane's place for the stability check and the cut of
// the block division drawing alike.
#include <vector>

#include "workcommon/block_input.h"
#include "workcommon/geometry.h"

namespace kostra {

// The top of the improved body (improved_body(blocks).top, workcommon/section_geometry.h): the
// upper boundary of the layer that holds the body's highest point, from its least to its
// greatest x, every point as it lies. A top of two points is a straight top, of more a broken
// one; its ends are the corners the band is measured from. Empty without an improved-soil layer.
std::vector<Point2D> improved_top_outline(const BlockInput& blocks);

// A top of fewer than two points, or rising less than kSameValue from end to end, is level.
bool is_level_top(const std::vector<Point2D>& top);

// The level of the top (its end segments extended) at x; the top has two points or more.
double top_level_at(const std::vector<Point2D>& top, double x);

// The spread line from the check point, at from_vertical (rad) towards the toe, against a top that
// is not level.
struct TopCrossing {
    enum Kind {
        kCrossed,       // it crosses the top at (x, y), d = band > 0 from the toe-side corner
        kParallel,      // it runs parallel to every segment: it meets the top nowhere
        kMissesTop,     // a check point above the top sees the top only behind it
        kPassesCorner,  // the crossing lies at or beyond the toe-side corner
    };
    Kind kind = kCrossed;
    // The crossing; without a band (d = 0) the toe-side corner's x and the spread line's level
    // where it passes that corner's vertical.
    double x = 0, y = 0;
    double band = 0;  // d, to the thousandth
    Point2D toe_corner;
    // kMissesTop: the falls (degrees from the level) of the top's toe-side segment and of the
    // spread line towards the toe.
    double top_fall = 0, spread_fall = 0;
};

// The crossing segment by segment, the end segments extended beyond the corners. A check point
// above the top (by kSameLevel or more) takes the first crossing in front of it; one on the top or
// below it, set into the ground, the nearest crossing, behind it or in front, as on a level top.
// Where the top in front falls more steeply than the spread line (the crossing only behind a
// point above the top), or the crossing lies at or beyond the toe-side corner, all the top in
// front lies within the spread: no band.
TopCrossing cross_spread_line(const std::vector<Point2D>& top, Point2D check, double from_vertical,
                              bool toe_right);

}  // namespace kostra
