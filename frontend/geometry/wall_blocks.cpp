/*
 * Checks and stores the wall blocks entered in their dialogs. The check functions report the first
 * value outside its field domain, or the first shape fault found by check_outline. The store
 * functions then write a rectangle or a polygon into a block slot of the design. A rectangle keeps
 * its size as the first outline point, and BuildBlockOutline builds the corners from it. A
 * polygon's vertices go through StoreVerticesClockwise. A new block of either kind takes its slot
 * number as its order and gets its label point set.
 */
#include "frontend/geometry/wall_blocks.h"

#include "common/outline_shape.h"
#include "frontend/geometry/block_outline.h"

namespace kostra::geometry {

namespace {
// Item names used in the refusal text, indexed like the values array in RefusedRectangleItem:
// saturated, wet, submerged, width, height.
const char* const kRectangleItems[] = {"飽和重量", "湿潤重量", "有効重量", "横断方向", "高さ方向"};
}  // namespace

int RefusedRectangleItem(const RectangleBlockEntry& e) {
    const double values[] = {e.saturated, e.wet, e.submerged, e.width, e.height};
    // Items are tested in index order, so the weights are named before the sizes. For example, a
    // wet weight and a width both outside their domains report 1.
    for (int k = 0; k < 5; ++k) {
        if (!RectangleItemDomain(k).sound(values[k])) return k;
    }
    return -1;
}

const field_domains::Domain& RectangleItemDomain(int item) {
    // Items 0 to 2 are the unit weights. Index 3 and above falls to the block size domain.
    return item < 3 ? field_domains::unit_weight_in_use() : field_domains::block_size();
}

std::string CheckRectangleBlock(const RectangleBlockEntry& e) {
    const int k = RefusedRectangleItem(e);
    // k is 0 to 4 here, since RefusedRectangleItem returns only those or -1.
    return k < 0 ? std::string() : std::string(kRectangleItems[k]) + "入力に誤りがあります。";
}

void StoreRectangleBlock(design::DesignData& d, int slot, const RectangleBlockEntry& e,
                         bool new_block) {
    design::BlockRecord& b = d.Blocks[slot];
    auto& o = b.Outline;
    b.BlockType = kBlockRectangle;
    o.Name = e.name;
    o.WetUnitWeight = e.wet;
    o.SubmergedUnitWeight = e.submerged;
    o.SaturatedUnitWeight = e.saturated;
    // Only the first outline point is written, holding the width and height. BuildBlockOutline
    // then derives the corners from it.
    o.OutlineX[0] = e.width;
    o.OutlineY[0] = e.height;
    // The label and auxiliary points keep their place relative to the corner.
    const double dx = e.x - o.OriginX;
    o.CentroidX += dx;
    o.LabelX += dx;
    o.OriginX = e.x;
    const double dy = e.y - o.OriginY;
    o.CentroidY += dy;
    o.LabelY += dy;
    o.OriginY = e.y;
    // Called only once size and origin are stored, since the corners are built from the record in
    // the slot.
    BuildBlockOutline(d, slot);
    if (new_block) {
        d.BlockOrder[slot] = static_cast<design::Int>(slot);
        // An edited block keeps the label point as shifted above.
        SetBlockLabelPoint(d, slot);
    }
}

bool IsSimplePolygon(const std::vector<PointXY>& points) {
    Outline p;
    for (const PointXY& q : points) p.push_back({q.X, q.Y});
    // Only the kind of fault matters here; the distinct count and edge indices of the verdict are
    // dropped.
    return check_outline(p).fault == OutlineFault::kNone;
}

bool CheckPolygonBlock(const PolygonBlockEntry& e, const std::vector<PointXY>& points) {
    // With an empty row list, vertices would be named by position plus one, but only emptiness is
    // tested. The vertex count cap inside PolygonVertexFault applies here too.
    return RefusedPolygonWeight(e) < 0 && PolygonVertexFault(points, {}).empty();
}

int RefusedPolygonWeight(const PolygonBlockEntry& e) {
    const double values[] = {e.saturated, e.wet, e.submerged};
    for (int k = 0; k < 3; ++k) {
        if (!field_domains::unit_weight_in_use().sound(values[k])) return k;
    }
    return -1;
}

std::string PolygonVertexFault(const std::vector<PointXY>& points, const std::vector<int>& rows) {
    const auto row = [&](int i) {
        // A vertex with no entry in rows is named by its 1-based position. For example, i 4 shows
        // as 5.
        return std::to_string(i >= 0 && i < static_cast<int>(rows.size()) ? rows[i] : i + 1);
    };
    // The count is tested before the shape, so an overlong list reports only its count.
    if (points.size() > static_cast<std::size_t>(design::kDesignOutlinePoints)) {
        return "頂点は " + std::to_string(design::kDesignOutlinePoints) + " 点までです（" +
               std::to_string(points.size()) + " 点）。";
    }
    Outline p;
    for (const PointXY& q : points) p.push_back({q.X, q.Y});
    const OutlineVerdict v = check_outline(p);
    switch (v.fault) {
        case OutlineFault::kNone:
            return {};
        case OutlineFault::kTooFewPoints:
            return "異なる頂点が 3 点未満です（" + std::to_string(v.distinct) + " 点）。";
        case OutlineFault::kNoArea:
            return "頂点が一直線上に並び、面積がありません。";
        case OutlineFault::kCrossing:
            return "行 " + row(v.edge_a) + " からの辺と行 " + row(v.edge_b) +
                   " からの辺が交わっています。";
    }
    return {};
}

bool StorePolygonBlock(design::DesignData& d, int slot, const PolygonBlockEntry& e,
                       const std::vector<PointXY>& points, bool new_block,
                       const NoticeSink& notice) {
    // Shape faults are not tested here; CheckPolygonBlock covers those before this call.
    if (points.empty() || points.size() > static_cast<std::size_t>(design::kDesignOutlinePoints))
        return false;
    design::BlockRecord& b = d.Blocks[slot];
    auto& o = b.Outline;
    o.PointCount = static_cast<design::Int>(points.size());
    o.Name = e.name;
    o.SaturatedUnitWeight = e.saturated;
    o.WetUnitWeight = e.wet;
    o.SubmergedUnitWeight = e.submerged;
    o.OriginX = e.x;
    o.OriginY = e.y;
    // The vertices are stored before SetBlockLabelPoint, which takes a new block's label point
    // from them.
    StoreVerticesClockwise(points, b, notice);
    b.BlockType = kBlockPolygon;
    if (new_block) {
        d.BlockOrder[slot] = static_cast<design::Int>(slot);
        SetBlockLabelPoint(d, slot);
    }
    return true;
}

}  // namespace kostra::geometry
