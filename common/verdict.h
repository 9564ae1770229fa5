#pragma once
// How a check's figure is judged against its measure, shared by the calculation programs and the
// front end's studies: each check decides once here and prints the decision it is handed.

namespace kostra {

// The rows of the required safety factors, each a normal and a seismic value.
enum SafetyFactorRow : int {
    kSlidingFactor = 0,
    kOverturningFactor = 1,
    kBearingFactor = 2,
    kPullOutFactor = 3,
};

// A safety factor passes when it reaches its required value, a stress or a pressure when it
// stays within its allowable value (equal values pass).
constexpr bool factor_passes(double factor, double required) {
    return factor >= required;
}
constexpr bool within_allowable(double value, double allowable) {
    return value <= allowable;
}

}  // namespace kostra
