#pragma once
// Searches over a section's blocks, points and levels (the highest, the leftmost, the toe corner)
// start from their first candidate, never from a value taken to lie beyond the section: a design
// may stand anywhere in the coordinate domain (±kCoordinateLimit, common/field_domains.h), and
// every value below lies inside it. They only stand for "none found" where a caller needs a
// number (m).

namespace kostra {

// The highest level of no improved layer: -kBeyondSection.
inline constexpr double kBeyondSection = 9999.999;

// No level below: the short-wall bottom of a design without a level layer.
inline constexpr double kFarBeyondSection = 99999.999;
inline constexpr double kBelowEveryLevel = -kFarBeyondSection;

}  // namespace kostra
