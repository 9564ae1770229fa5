#pragma once
// The marker the stability checks write in place of a value they could not compute, in
// CAL_ANS.DAT, CAL_ANZ.DAT and CAL_HEN.DAT alike.
#include "common/tolerances.h"

namespace kostra {

inline constexpr double kNotComputed = -9999.99;

// Whether a value read back is the marker: a file that holds it to the thousandth gives it back
// within half a thousandth.
constexpr bool not_computed(double v) {
    return v > kNotComputed - kHalfThousandth && v < kNotComputed + kHalfThousandth;
}

}  // namespace kostra
