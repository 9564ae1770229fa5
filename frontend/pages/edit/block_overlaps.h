#pragma once
// Blocks that share ground, and gaps in the improved body, found before a run: SEGWORK weighs
// every block for itself, so an area two blocks share is weighed twice and a gap between
// improved-soil layers not at all. Compared are the blocks whose outline is what is weighed:
// polygon blocks, rectangles, four-corner blocks and improved-soil layers (types 0, 1, 4, 6,
// 7). A point list (type 5) has no weight and may lie over anything; cellular bodies (2, 3)
// and library shapes (8) carry parts inside their outline and are not compared.
#include <string>
#include <vector>

#include "frontend/data/design_data.h"

namespace kostra::pages {

// One line per pair of blocks that overlap, then one per pair of improved-soil layers with a gap
// between them, e.g. "ブロック 2 (B) と 3 (C) が重なっています（重なり 12.500 m²）。": slot
// numbers from 1 as the file readers name blocks, with the letter the drawing shows. Empty for a
// section whose blocks meet without overlap.
std::vector<std::string> FindBlockOverlaps(const design::DesignData& d);

// The question before the run for these lines; Yes runs.
std::string BlockOverlapQuestion(const std::vector<std::string>& lines);

// The wall type takes its body between level limits only: the refusal of a run of a wall-type
// design holding sloped improved-soil layers (type 6), naming them as the question above names
// blocks. Empty when the design may run. The run refuses before it asks about overlaps.
std::string SlopedWallLayerRefusal(const design::DesignData& d);

}  // namespace kostra::pages
