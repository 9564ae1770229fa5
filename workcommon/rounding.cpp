/*
 * Rounds a value to a whole number of a unit. The value is divided by the unit and its sign set
 * aside. The magnitude is then rounded to nearest, with a band around each half going to the even
 * whole, or floored with kRoundingSlack. The result is multiplied back by the sign and the unit.
 */
#include "workcommon/rounding.h"

#include <cmath>

#include "common/tolerances.h"

namespace kostra {

double nearest_whole_ties_to_even(double x) {
    if (!(x > 0.0)) return 0.0;
    // Tolerance of about 1e-15 of the magnitude against representation error, so that a stored
    // 2.5 that reads 2.4999999999999996 still counts as a half.
    const double n = std::trunc(std::log10(x));
    const double eps = 1.0 / std::pow(10.0, 15.0 - n);
    const double f = std::floor(x + eps);
    const double d = x - f;
    // A half within kSameValue picks the even neighbour: x = 2.5 gives f = 2, d = 0.5 and stays 2,
    // while x = 3.5 gives f = 3, which is odd, so it becomes 4.
    if (d > 0.5 - kSameValue && d < 0.5 + kSameValue) return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
    return std::floor(x + 0.5 + eps);
}

double round_to_unit(double value, double unit, RoundMode mode) {
    if (!std::isfinite(value)) {
        throw RoundingError("丸め処理に数値でない値（無限大または非数）が渡されました。");
    }
    if (mode == kRoundNone) return value;
    if (mode != kRoundNearest && mode != kRoundDown) {
        throw RoundingError("丸め処理の指定が正しくありません。");
    }
    double x = value / unit;
    if (!std::isfinite(x)) {
        throw RoundingError("丸め処理の単位が正しくありません。");
    }
    // The sign is kept apart so that ties and floor act on the magnitude; a negative value that
    // rounds to 0 comes back as 0 * -1, which is minus zero.
    const double s = x < 0.0 ? -1.0 : 1.0;
    x = std::fabs(x);

    double r = 0.0;
    if (mode == kRoundNearest) {
        r = nearest_whole_ties_to_even(x);
    } else {
        r = std::floor(x + kRoundingSlack);
    }
    return r * s * unit;
}

}  // namespace kostra
