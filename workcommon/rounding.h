#pragma once
// Rounding of computed values to a unit before they are printed, stored or compared.
#include <stdexcept>

namespace kostra {

// Modes of round_to_unit.
using RoundMode = int;
inline constexpr RoundMode kRoundNearest = 0;  // nearest, ties (within a band) to even
inline constexpr RoundMode kRoundDown = 1;     // magnitude down, with a tolerance of 0.001 unit
inline constexpr RoundMode kRoundNone = 9;     // value unchanged

// A value that cannot be rounded: not a finite number, a unit that gives no finite count of
// units, or a mode no caller uses. The frame turns it into an "error" box and exit code 1.
class RoundingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The whole number nearest to a magnitude x >= 0; within 0.0001 of a half (after a tolerance of
// about 1e-15 of x against representation error) it goes to the even one: 2.5 -> 2, 3.5 -> 4,
// 2.49995 -> 2. The one tie rule of every rounding of the programs.
double nearest_whole_ties_to_even(double x);

// Rounds value to a whole number of unit (0.001 almost everywhere).
// Mode 0: nearest; when the value lies within 0.0001 unit of a half unit it goes to the even
// unit (2.0025 -> 2.002, 2.0035 -> 2.004), otherwise half away from zero (-1.23456 -> -1.235).
// Mode 1: the magnitude is rounded down with a tolerance of 0.001 unit, the sign kept
// (1.9995 units -> 2, 1.998 units -> 1). Mode 9: the value unchanged.
// A negative value that rounds to zero gives minus zero (prints as -0.000).
// Throws RoundingError for a non-finite value, a zero or non-finite unit, or another mode.
double round_to_unit(double value, double unit, RoundMode mode);

// To the thousandth, the unit of every printed, stored or compared figure.
inline double round3(double value, RoundMode mode = kRoundNearest) {
    return round_to_unit(value, 0.001, mode);
}

}  // namespace kostra
