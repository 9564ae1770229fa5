#pragma once
// The dimension-line page without Qt: its hints and the mouse editor of the change points of the
// upper (list 0) and lower (list 1) dimension line.
#include <string>

#include "frontend/pages/edit/page_host.h"

namespace kostra::pages {

inline constexpr const char* kDimensionLimitMessage =
    "寸法線用変化点数が最大値(50)に達しています。これ以上の登録はできません。";

// Hint of option `index` (0 upper register, 1 upper delete, 2 lower register, 3 lower delete).
std::string DimensionModeHint(int index);

// A register click appends the block vertex within 1 m of it, once per list; a delete click
// removes the list's point within 1 m of it.
void EditDimensionPointsByMouse(EditContext& ctx, int Button, double X, double Y);

}  // namespace kostra::pages
