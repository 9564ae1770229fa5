#pragma once
// The superstructure page without Qt: its check-point boxes, the two add buttons, the mode
// hints and the wall-block mouse editor.
#include <array>
#include <string>

#include "frontend/data/design_data.h"
#include "frontend/pages/edit/page_host.h"

namespace kostra::pages {

inline constexpr const char* kCheckPointFormat = "###0.000";

// Harbour-side X, Y, then sea-side X, Y.
using CheckPointTexts = std::array<std::string, 4>;
inline constexpr int kHarbourCheckPointX = 0;
inline constexpr int kHarbourCheckPointY = 1;
inline constexpr int kSeaCheckPointX = 2;
inline constexpr int kSeaCheckPointY = 3;

CheckPointTexts FillSuperstructurePage(const design::DesignData& d);

// The boxes into tide level 0: the harbour-side point into load cases 0 and 2, the sea-side one
// into 1 and 3.
void StoreCheckPointsOfFirstLevel(design::DesignData& d, const CheckPointTexts& texts);

// As above, then every other tide level takes the points of level 0.
void StoreSuperstructurePage(design::DesignData& d, const CheckPointTexts& texts);

// The load case of tide level 0 whose check point the page shows for case c: 0 (the harbour-side
// boxes) for cases 0 and 2, 1 (the sea-side boxes) for 1 and 3.
int CheckPointShownCase(int c);

// Add button 0 (polygon) or 1 (rectangle): the block dialog over the first free slot.
void AddWallBlock(EditContext& ctx, int index);

// A mode option became selected: a chosen block loses its highlight.
void SuperstructureModeChanged(EditContext& ctx);

// Hint of mode option `index` (0 to 5).
std::string SuperstructureModeHint(int index);

// Mouse editing of the wall blocks (types 0 and 1) in mode 1 edit, 2 move, 3 copy, 4 delete,
// 5 place the label.
void EditWallBlocksByMouse(EditContext& ctx, int Button, double X, double Y);

}  // namespace kostra::pages
