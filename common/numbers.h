#pragma once
// Mathematical constants shared by both sides.
#include <numbers>

namespace kostra {

inline constexpr double kPi = std::numbers::pi;  // 3.141592653589793

}  // namespace kostra
