#pragma once
// The coefficients a and b of a clayey bearing layer whose strength grows with depth
// (c = c0 + k z) under an eccentric inclined load, tabled by the eccentricity ratio |ε|, the
// inclination tanθ and the strength ratio κ = B k / c0; written as the installation file
// KS_AB.CSV. Nc = a + b is the bearing capacity factor of the full base width B: qa = Nc c0 / F +
// q.
#include <array>
#include <string>

namespace kostra::tools {

inline constexpr std::array<double, 5> kEccentricitySteps{0, 0.2, 0.4, 0.6, 0.8};
inline constexpr std::array<double, 6> kTanThetaSteps{0, 0.05, 0.1, 0.15, 0.2, 0.25};
inline constexpr std::array<double, 11> kBkCoSteps{0, 0.2, 0.5, 1, 2, 3, 4, 5, 6, 8, 10};

// Vertical bearing factor N0 of a strip on the layer, as a function of its strength ratio:
// the practical formula 5.14 + 1.018 κ up to κ = 4, beyond it the rough-base curve of
// Davis & Booker scaled to meet it.
double vertical_factor(double kappa);

// a and b in thousandths of the table's step (eccentricity i, tanθ j, κ k); their sum is Nc.
struct CoefficientPair {
    long a = 0;
    long b = 0;
};
CoefficientPair coefficient_pair(int i, int j, int k);

// KS_AB.CSV: the three step lists, then for each |ε| (outer) and κ (inner) a line of a over the
// six tanθ steps followed by b over the same steps; three decimals, CR LF.
std::string ks_ab_text();

}  // namespace kostra::tools
