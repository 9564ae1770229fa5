#pragma once
// The marker the shear checks write in CAL_ANZ.DAT in place of a shear stress when the spread
// line meets the top of the improved body beyond its edge (d ≤ 0): no part of the body lies
// outside the spread, nothing is sheared off, and the check passes (flag 0) without a value.
#include "common/tolerances.h"

namespace kostra {

inline constexpr double kNoShearBand = 8888.888;

// Whether a value read back is the marker, within half a thousandth as the file holds it.
constexpr bool no_shear_band(double v) {
    return v > kNoShearBand - kHalfThousandth && v < kNoShearBand + kHalfThousandth;
}

}  // namespace kostra
