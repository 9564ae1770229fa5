#pragma once
// Page 3 "海底面": the two seabed inclinations in degrees, harbour side in box 0.
#include <array>
#include <string>

#include "frontend/data/design_data.h"

namespace kostra::pages {

inline constexpr const char* kSeabedFormat = "###0.0";

// txt_gm9(0) harbour side, txt_gm9(1) sea side, as SeabedSlope holds them.
using SeabedTexts = std::array<std::string, 2>;

SeabedTexts FillSeabedPage(const design::DesignData& d);
// The texts as they stand, read by the leading-number rule; no range test.
void StoreSeabedPage(design::DesignData& d, const SeabedTexts& texts);

}  // namespace kostra::pages
