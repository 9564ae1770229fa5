#pragma once
// The dispersion angle of the body's ground reaction: the pair holds the angle entered less 30
// degrees. The load spreads between the entered angle and 60 degrees less it, measured from the
// vertical.
#include "common/numbers.h"

namespace kostra {

inline constexpr double kDispersionAngleOffset = 30.0;  // degrees

constexpr double entered_dispersion_angle(double held) {
    return held + kDispersionAngleOffset;
}
constexpr double held_dispersion_angle(double entered) {
    return entered - kDispersionAngleOffset;
}
// The other edge of the spread, 60 degrees less the entered angle.
constexpr double opposite_dispersion_angle(double held) {
    return kDispersionAngleOffset - held;
}
// The entered angle in radians from the held one in radians.
constexpr double entered_dispersion_radians(double held) {
    return held + kDispersionAngleOffset * kDegree;
}

}  // namespace kostra
