#pragma once
// The values a run refuses: input the pages accept while typing but that no breakwater can
// have, so that the calculation never judges a physically impossible section. Checked on the
// stored design just before the calculation pair is written:
//   - unit weights not positive: water (設計条件), wall blocks (上部工), improved-soil layers
//     (改良体), the bearing layer (支持層), the backfill layers (土圧作用);
//   - the improvement ratio of the tangent-circle type outside (0, 100] %;
//   - friction angles outside [0°, 90°) of a sandy bearing layer, outside (0°, 90°) of a sandy
//     backfill layer (no friction: no failure wedge, LOADWORK would divide by zero);
//   - seabed slopes (海底面) of 90° or steeper either way;
//   - negative layer thicknesses (improved-soil layers, backfill layers) and negative sizes
//     (rectangular blocks, the improved width B, the wall dimensions of the wall type).
#include <string>
#include <vector>

#include "frontend/data/design_data.h"

namespace kostra::pages {

// One line per offending value, "<page>: <caption> <value>" with the value as its box shows it,
// e.g. "設計条件: 水の単位体積重量 -10.000"; in page order. Empty for a design that may run.
std::vector<std::string> FindImpossibleInput(const design::DesignData& d);

// The text of the box that refuses the run for these lines.
std::string ImpossibleInputMessage(const std::vector<std::string>& lines);

}  // namespace kostra::pages
