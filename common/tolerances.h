#pragma once
// The tolerances of comparisons, each named once: levels, lengths and forces held to the
// thousandth, and the noise of binary arithmetic below them.

namespace kostra {

// ---- Figures held to the thousandth ----

// Two values within a ten-thousandth of a unit are the same; a length, height, weight or force
// below it is none.
inline constexpr double kSameValue = 0.0001;

// Two levels or points within a thousandth (a millimetre) are one place: levels typed in one
// place and computed in another, two vertices of an outline, a point picked on a vertex that
// already carries one.
inline constexpr double kSameLevel = 0.001;

// A top is level when its two ends differ by less than a tenth of a millimetre: an improved
// layer's top or bottom whose two sides differ by that much or more slopes.
inline constexpr double kLevelTop = 0.0001;

// A figure held to the thousandth: two within half a thousandth print the same.
inline constexpr double kHalfThousandth = 0.0005;

// A figure held to the tenth (a friction angle of a chart): two within half a tenth print the same.
inline constexpr double kHalfTenth = 0.05;

// The wall type's Dl is derived from the levels of the layers and Ds, each written to the
// thousandth, so a sound pair agrees within three half-thousandths.
inline constexpr double kDerivedDepthTolerance = 0.0015;

// A rounding to a step takes a value that falls short of the next step by less than a thousandth
// of the step as reaching it: a stored 2.9995 rounds down to 3 steps, and to the nearest a
// fraction of 0.499 goes up.
inline constexpr double kRoundingSlack = 0.001;

// Loads: an overburden, a cohesion, a difference of unit weights or the root term of the passive
// coefficient below a hundred-thousandth of its unit is none.
inline constexpr double kNoLoad = 0.00001;

// The block division works on coordinates in millimetres: two within a ten-thousandth of a
// millimetre are equal (the collinearity, degeneracy and on-line tests), and two x more than a
// thousandth of a millimetre apart differ (the neighbour search; a piece of real size).
inline constexpr double kDivisionSame = 0.0001;
inline constexpr double kDivisionApart = 0.001;

// ---- Below the figures: binary noise and degenerate geometry ----

// Figures written to the thousandth carry binary noise far below their last digit: a difference
// below a billionth of a unit is that noise. A sum or height below it is none, two values within
// it are equal, and an inclusive tolerance widened by it takes in its own bound (8.9985 against
// 15 - 6).
inline constexpr double kArithmeticNoise = 1e-9;

// A point nearer an edge's line than a micrometre lies on it (m).
inline constexpr double kOnEdge = 1e-6;

// An outline enclosing less than this has no area (m²): a thousandth of the smallest area the
// weight pages print.
inline constexpr double kNoAreaTolerance = 1e-6;

// A length, determinant or divisor below this is zero: two lines are parallel, a segment has no
// length, a quotient cannot be formed.
inline constexpr double kDegenerate = 1e-10;

// The representation error of doubles near one: a factor within it of 1 is 1, a divisor of a
// block's weights below it is zero, and a printed figure reads back as its value within it
// (relative).
inline constexpr double kRepresentationNoise = 1e-12;

// Two boxes laid out on a page that overlap by less than this (of the page's unit) only touch:
// the rounding of the plot scale.
inline constexpr double kBoxesTouch = 1e-6;

}  // namespace kostra
