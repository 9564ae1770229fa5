#pragma once
// The start values of the searches over a section's blocks and levels: beyond every coordinate
// and level a design holds (m), so that the first candidate replaces them.

namespace kostra {

// A coordinate or level beyond every one of a section: a search for the highest starts at
// -kBeyondSection, one for the leftmost at +kBeyondSection.
inline constexpr double kBeyondSection = 9999.999;

// Farther than kBeyondSection: the start of searches that must begin outside every section.
inline constexpr double kFarBeyondSection = 99999.999;

// A level below every level of a section and below -kBeyondSection: the start of the search for
// the wall type's highest level layer.
inline constexpr double kBelowEveryLevel = -kFarBeyondSection;

}  // namespace kostra
