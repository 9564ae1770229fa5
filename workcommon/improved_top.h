#pragma once
// The top of the improved body as it lies, and where the spread line of the superstructure's load
// from a check point crosses it: the shear plane's place for the stability check and the cut of
// the block division drawing alike.
#include <optional>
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

// The band the spread line from the check point leaves, at from_vertical (rad) towards the toe,
// on a top that is not level.
struct TopCrossing {
    enum Kind {
        kCrossed,       // the plane stands at (x, y), d = band > 0 from the toe-side corner
        kMissesTop,     // from above the top the line runs above it all the way and beyond
        kPassesCorner,  // the line passes on or above the toe-side corner: no band
    };
    Kind kind = kCrossed;
    // The plane at x with the top's level y there; without a band (d = 0) the toe-side corner's x
    // and the spread line's level where it passes that corner's vertical.
    double x = 0, y = 0;
    double band = 0;  // d, to the thousandth
    Point2D toe_corner;
    // kMissesTop: the falls (degrees from the level) of the top's toe-side segment and of the
    // spread line towards the toe.
    double top_fall = 0, spread_fall = 0;
};

// The spread line is followed from the check point towards the toe, as far as the top's toe-side
// corner, against the top alone: where the line runs above the top, the top beneath lies within
// the spread; where the top rises above the line, it lies outside. The plane stands where the
// line last passes from above the top to below it before the corner; at the check point itself
// when the point lies on or below the top and the line stays below it up to the corner (behind
// the top's heel-side end, at that end); there is no band when the line is on or above the top
// at the corner. A last segment of a broken top falling to toe_base, the body's bottom at the
// toe, is the toe's face: a line leaving the body through it keeps the band the top gave.
TopCrossing cross_spread_line(const std::vector<Point2D>& top, Point2D check, double from_vertical,
                              bool toe_right, std::optional<double> toe_base = std::nullopt);

}  // namespace kostra
