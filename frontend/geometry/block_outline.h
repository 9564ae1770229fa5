#pragma once
// Outline points and label point of a block slot, derived from its defining values and stored
// back into the slot (the block files hand the outline points to the calculation programs).
// Functions over the store; no state of their own.
#include "frontend/data/design_data.h"

namespace kostra::geometry {

// Room of the point arrays of each block type in the store.
inline constexpr int kOutlineRoom = design::kDesignOutlinePoints;    // types 0, 1, 6, 7
inline constexpr int kPartRoom = design::kDesignShapeValues;         // types 2, 3
inline constexpr int kListRoom = design::kDesignListShapeValues;     // type 5
inline constexpr int kCornerRoom = 4;                                // types 4, 8
inline constexpr int kShapeRoom = design::kDesignMaxGroupPairs + 1;  // library shape, from 1
inline constexpr int kMaxCells = design::kDesignMaxCells;

// Derives the outline points of slot `slot` from its type's defining values: types 1 and 7 the
// corners 10 to 13, types 2 and 3 the outline, cells and part lines, type 5 the point list,
// types 4 and 8 the four box corners. Types 0 and 6 (the vertices are the outline) and empty
// slots are left as they are. Returns false, leaving the slot unchanged, when it refuses: a slot
// outside 0 to 19, more than 8 cells, a type-8 block without a library shape of four points, or
// a sloping point-list body whose construction degenerates.
bool BuildBlockOutline(design::DesignData& d, int slot);

// Stores the label point of slot `slot`: where its letter is drawn and by which it is picked.
// A polygon without a counted vertex, an empty slot and a slot outside 0 to 19 are left alone.
void SetBlockLabelPoint(design::DesignData& d, int slot);

// The library shape that a type-8 block places, or nullptr when its index lies outside the
// library.
const design::PointGroup* BlockShapeGroup(const design::DesignData& d,
                                          const design::BlockRecord& b);

// The number of the library shape's points, 1 to this count, that fit its arrays.
int ShapePointCount(const design::PointGroup& g);

}  // namespace kostra::geometry
