#pragma once
// Where the ground reaction's q1 stands on the base: decided once, for the stability programs and
// for the front end's eccentric-load study, which reads their figures back.

namespace kostra {

// The edge of the base a ground reaction's q1 stands at.
enum class BaseEdge { kToe, kHeel };

// A vertical force held to the thousandth (as the pages print it and CAL_HEN.DAT holds it)
// presses the base only above 0.000.
constexpr bool presses_base_held(double v) {
    return v > 0;  // false for NaN too
}

// The edge q1 stands at, from the eccentricity e = B / 2 - x of a resultant that presses the
// base: under the |e| rule (NegEccentricRule 1) a resultant beyond the middle towards the heel
// (e < 0) puts q1 on the heel; otherwise, and always under the signed rule, on the toe.
constexpr BaseEdge q1_edge(int neg_eccentric_rule, double e) {
    return neg_eccentric_rule == 1 && e < 0 ? BaseEdge::kHeel : BaseEdge::kToe;
}

}  // namespace kostra
