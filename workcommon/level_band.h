#pragma once
// The band a level top leaves beside the shear plane: where the spread line from the check point
// meets the highest level of the improved soil, at a distance d from the soil's toe-side edge.
// The shear check and the block division drawing both take d from here.
#include "workcommon/block_input.h"
#include "workcommon/geometry.h"

namespace kostra {

struct LevelBand {
    double top = 0;   // the highest level of the improved body
    double edge = 0;  // its toe-side edge x
    double a = 0;     // the check point's offset from the edge, towards the heel
    double b = 0;     // the check point's height above the top
    double band = 0;  // d = a - tan(spread) b; a band only where d > 0
    bool toe_right = true;

    // The shear plane's x: d from the edge towards the heel.
    double plane_x() const;
};

// The body's top and toe-side edge as it lies (improved_body, workcommon/section_geometry.h), a, b
// and d to the thousandth, the check point as it lies; top and edge 0 without an improved-soil
// layer. from_vertical: the
// spread line's angle from the vertical (rad).
LevelBand locate_level_band(const BlockInput& blocks, Point2D check, double from_vertical,
                            bool toe_right);

}  // namespace kostra
