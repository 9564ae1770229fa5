#pragma once
// The tolerances of comparisons of levels, lengths and forces held to the thousandth.

namespace kostra {

// Two values within a ten-thousandth of a unit are the same; a length, height or force below it
// is none.
inline constexpr double kSameValue = 0.0001;

// Two levels (or coordinates) within a thousandth (a millimetre) are the same: levels typed in
// one place and computed in another.
inline constexpr double kSameLevel = 0.001;

// A figure held to the thousandth: two within half a thousandth print the same.
inline constexpr double kHalfThousandth = 0.0005;

}  // namespace kostra
