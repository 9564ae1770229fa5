#pragma once
// Mouse editing of the earth-pressure acting points: a left click places the nearest block
// vertex on the side of the mode, or deletes the nearest point of each side within 1 m; a right
// click leaves no side selected.
#include "frontend/pages/edit/earth_pressure_rules.h"

namespace kostra::pages {

inline constexpr const char* kActingPointLimitMessage =
    "土圧作用点数が最大値(15)に達しています。これ以上の登録はできません。";

void EditActingPointsByMouse(EarthPressureLogic& page, int Button, double X, double Y);

}  // namespace kostra::pages
