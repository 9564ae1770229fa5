#pragma once
// Mathematical constants shared by both sides.
#include <numbers>

namespace kostra {

inline constexpr double kPi = std::numbers::pi;  // 3.141592653589793
// Radians per degree.
inline constexpr double kDegree = kPi / 180.0;

}  // namespace kostra
