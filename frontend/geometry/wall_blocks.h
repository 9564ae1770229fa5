#pragma once
// Store steps of the superstructure's wall blocks as their dialogs take them: a rectangle from
// its size and lower left corner, a polygon from its vertex list relative to its origin. Each
// check comes before its store; a refused entry leaves the design untouched.
#include <string>
#include <vector>

#include "common/field_domains.h"
#include "frontend/data/design_data.h"
#include "frontend/geometry/vertex_order.h"
#include "frontend/geometry/view_state.h"

namespace kostra::geometry {

struct RectangleBlockEntry {
    std::string name;
    double saturated = 0;  // unit weights, kN/m3
    double wet = 0;
    double submerged = 0;
    double width = 0;  // across the section, m
    double height = 0;
    double x = 0;  // lower left corner, m
    double y = 0;
};

// The refusal of the first value outside its domain, RectangleItemDomain (e.g.
// "飽和重量入力に誤りがあります。"), empty when the entry may be stored.
std::string CheckRectangleBlock(const RectangleBlockEntry& e);
// The value that refusal names: 0 saturated, 1 wet, 2 submerged, 3 width, 4 height; -1 for none.
int RefusedRectangleItem(const RectangleBlockEntry& e);
// What item takes, as a run takes it: a unit weight in use, or a size above 0.
const field_domains::Domain& RectangleItemDomain(int item);

// Stores the rectangle into `slot` as type 1 and builds its corners. The label and auxiliary
// points follow a moved lower left corner; a new block takes its slot as its order and its
// label at its centre. The vertex count is left alone.
void StoreRectangleBlock(design::DesignData& d, int slot, const RectangleBlockEntry& e,
                         bool new_block);

struct PolygonBlockEntry {
    std::string name;
    double saturated = 0;
    double wet = 0;
    double submerged = 0;
    double x = 0;  // origin of the vertices, m
    double y = 0;
};

// True when the vertex list bounds a plain area: after passing over repeated neighbours (the
// last vertex against the first too) at least three distinct points, an area, and no two edges
// meeting anywhere but at the vertex neighbouring edges share. The same rule as the readers of
// the block files apply (common/outline_shape.h).
bool IsSimplePolygon(const std::vector<PointXY>& points);

// True when the weights are all within the domain of a unit weight in use and the list holds 3 to
// 118 vertices forming a simple polygon.
bool CheckPolygonBlock(const PolygonBlockEntry& e, const std::vector<PointXY>& points);

// The weight that refusal names (outside field_domains::unit_weight_in_use()): 0 saturated, 1 wet,
// 2 submerged; -1 for none.
int RefusedPolygonWeight(const PolygonBlockEntry& e);

// Why the vertex list bounds no plain area (UTF-8), naming vertices by their grid rows
// (rows[i], from 1, of points[i]); empty when it does.
std::string PolygonVertexFault(const std::vector<PointXY>& points, const std::vector<int>& rows);

// Stores the polygon into `slot` as type 0, its vertices clockwise (notices through `notice`).
// A new block takes its slot as its order and its label point from its vertices; an edited
// block keeps both. Returns false, touching nothing, when the list is empty or too long.
bool StorePolygonBlock(design::DesignData& d, int slot, const PolygonBlockEntry& e,
                       const std::vector<PointXY>& points, bool new_block,
                       const NoticeSink& notice);

}  // namespace kostra::geometry
