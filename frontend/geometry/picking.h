#pragma once
// What lies nearest to a point of the section (m): a block by its label point, a block vertex,
// an earth-pressure action point or a dimension-line change point; and which stored points of a
// block count as its vertices. Reads the store only.
#include "frontend/data/design_data.h"

namespace kostra::geometry {

// Slot 0 to 19 of the used block whose label point lies nearest to (x, y) within r, or -1. Of
// several at the same distance the later slot wins.
int PickBlockLabel(const design::DesignData& d, double x, double y, double r);

// 1 when a vertex of a used block lies within r of (x, y), with outX, outY set to the nearest
// one; -1 otherwise, outputs untouched. `only` restricts the search to that slot; a negative
// `only` searches all slots. Emptied points (X or Y 9999) are never found.
int PickBlockVertex(const design::DesignData& d, double x, double y, double r, double& outX,
                    double& outY, int only);

// Index of the nearest action point of side 0 (sea) or 1 (harbour) within r, or -1.
int PickActionPoint(const design::DesignData& d, double x, double y, double r, int side);

// Index of the nearest change point of dimension list m (0 upper, 1 lower) within r, or -1.
int PickDimensionPoint(const design::DesignData& d, double x, double y, double r, int m);

// Vertex indexes first to end (end not included) of the block in `slot`, within the room of its
// type's arrays; an empty range for an empty slot, an unknown type or a slot outside 0 to 19.
void GetBlockVertexRange(const design::DesignData& d, int slot, int& first, int& end);

// World coordinates of vertex k of the block in `slot`; (9999, 9999) for an emptied point of
// types 0, 1, 6 and 7. False, outputs untouched, for an index outside the type's arrays, a
// type-8 block without a library shape or a slot outside 0 to 19.
bool GetBlockVertex(const design::DesignData& d, int slot, int k, double& outX, double& outY);

}  // namespace kostra::geometry
