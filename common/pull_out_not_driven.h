#pragma once
// The marker of a pull-out study that nothing drives: no slice below the wall's reference level
// is pushed, so there is no safety factor and the check passes. INWORK writes it as the pull-out
// value of CAL_ANZ.DAT with flag 0 (it is also the value the search for the lowest factor starts
// from); the summaries read it as "生じない".
#include "common/tolerances.h"

namespace kostra {

inline constexpr double kPullOutNotDriven = 9999.999;

// Whether a pull-out value read back is the marker: a file that holds it to the thousandth gives
// it back within half a thousandth.
constexpr bool pull_out_not_driven(double v) {
    return v > kPullOutNotDriven - kHalfThousandth && v < kPullOutNotDriven + kHalfThousandth;
}

}  // namespace kostra
