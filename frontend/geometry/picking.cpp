/*
 * Finds what lies nearest to a point among block label points, block vertices, action points and
 * dimension change points, each search feeding its candidates in slot or index order through one
 * Nearest object. GetBlockVertexRange and GetBlockVertex map each block type onto the storage
 * table block_points names for it, and PickBlockVertex walks that range through GetBlockVertex.
 * Nothing in the store is changed.
 */
#include "frontend/geometry/picking.h"

#include <algorithm>
#include <cmath>

#include "common/block_points.h"
#include "frontend/geometry/block_outline.h"

namespace kostra::geometry {

namespace {

using design::BlockRecord;
using design::DesignData;
using design::kUnsetPoint;

bool valid_slot(int slot) {
    return slot >= 0 && slot < design::kDesignBlockSlots;
}

// Relies on the type codes running without a gap from kBlockPolygon to kBlockPointGroup; an empty
// slot and any code outside that run are skipped by the picks.
bool known_type(int type) {
    return type >= kBlockPolygon && type <= kBlockPointGroup;
}

// Nearest candidate within the radius. The radius shrinks to the best distance so far, and a
// candidate at exactly that distance is taken again: of equals, the last one visited wins.
class Nearest {
  public:
    // best_ starts at r squared, so a point exactly r away is still taken: with r 0.5, a point 0.3
    // across and 0.4 down gives 0.25 and is accepted.
    Nearest(double x, double y, double r) : x_(x), y_(y), rad_(r), best_(r * r) {}

    // Each axis is tested against the radius before squaring, so a far candidate costs no
    // multiplication; true means the candidate is now the best.
    bool offer(double px, double py) {
        const double dx = std::fabs(px - x_);
        if (dx > rad_) return false;
        const double dy = std::fabs(py - y_);
        if (dy > rad_) return false;
        const double d2 = dx * dx + dy * dy;
        if (d2 > best_) return false;
        best_ = d2;
        // Narrowing the radius to the best distance makes the per-axis tests reject more of the
        // later candidates.
        rad_ = std::sqrt(d2);
        return true;
    }

  private:
    double x_, y_, rad_, best_;
};

// Types 0, 1, 6 and 7 share the outline section, 2 and 3 the body section; the point-list section
// serves every type not named.
void label_point(const BlockRecord& b, double& x, double& y) {
    switch (b.BlockType) {
        case kBlockPolygon:
        case kBlockRectangle:
        case kBlockSlopedLayer:
        case kBlockLevelLayer:
            x = b.Outline.LabelX;
            y = b.Outline.LabelY;
            break;
        case kBlockCaisson:
        case kBlockOpenCells:
            x = b.Body.LabelX;
            y = b.Body.LabelY;
            break;
        case kBlockFourCorner:
            x = b.Corner.LabelX;
            y = b.Corner.LabelY;
            break;
        case kBlockPointGroup:
            x = b.Group.LabelX;
            y = b.Group.LabelY;
            break;
        default:
            x = b.PointList.LabelX;
            y = b.PointList.LabelY;
            break;
    }
}

// Keeps a stored count inside its array: a negative count gives an empty loop, an oversized one
// stops at the room.
int clamped(int count, int room) {
    return std::clamp(count, 0, room);
}

}  // namespace

void GetBlockVertexRange(const DesignData& d, int slot, int& first, int& end) {
    // Outputs are zeroed first, so every early return leaves an empty range.
    first = 0;
    end = 0;
    if (!valid_slot(slot)) return;
    const BlockRecord& b = d.Blocks[slot];
    const BlockPoints p = block_points(b.BlockType);
    // A point group's shape points are numbered from 1, so a shape of 5 points gives the range 1
    // to 6.
    if (b.BlockType == kBlockPointGroup) {  // shape points 1 to its count, as drawn
        if (const design::PointGroup* g = BlockShapeGroup(d, b)) {
            first = 1;
            end = ShapePointCount(*g) + 1;
        }
        return;
    }
    switch (p.table) {
        case PointTable::kOutline:
            first = p.first;
            // kByCount takes the end from the stored point count, clamped: a count of 4 gives 0 to
            // 4, a count of -2 an empty range.
            end = p.end == kByCount ? clamped(b.Outline.PointCount, kOutlineRoom) : p.end;
            break;
        case PointTable::kShape:
            // ShapeTail counts every part point from 0, the outline and the inner groups alike.
            end = clamped(b.Body.ShapeTail, kPartRoom);
            break;
        case PointTable::kCorners:
            first = p.first;
            end = p.end;
            break;
        case PointTable::kPointList:
            end = clamped(b.PointList.ShapeCount, kListRoom);
            break;
        case PointTable::kNone:
            break;
    }
}

bool GetBlockVertex(const DesignData& d, int slot, int k, double& outX, double& outY) {
    if (!valid_slot(slot) || k < 0) return false;
    const BlockRecord& b = d.Blocks[slot];
    if (b.BlockType == kBlockPointGroup) {
        const design::PointGroup* g = BlockShapeGroup(d, b);
        if (g == nullptr || k >= kShapeRoom) return false;
        const auto& s = b.Group;
        // When mirrored, the offset is counted back from GroupValues[0]: OriginX 10, PairA 1 and
        // GroupValues[0] 5 give 14 instead of 11.
        outX = s.MirrorFlag == 0 ? s.OriginX + g->PairA[k]
                                 : s.OriginX + g->GroupValues[0] - g->PairA[k];
        outY = s.OriginY + g->PairB[k];
        return true;
    }
    const BlockPoints p = block_points(b.BlockType);
    switch (p.table) {
        case PointTable::kOutline: {
            const auto& o = b.Outline;
            if (k >= kOutlineRoom) return false;
            // An emptied point still returns true with the marker value, so callers must filter it
            // as PickBlockVertex does.
            if (o.OutlineX[k] == kUnsetPoint || o.OutlineY[k] == kUnsetPoint) {
                outX = kUnsetPoint;
                outY = kUnsetPoint;
            } else if (p.relative) {
                outX = o.OriginX + o.OutlineX[k];
                outY = o.OriginY + o.OutlineY[k];
            } else {
                outX = o.OutlineX[k];
                outY = o.OutlineY[k];
            }
            return true;
        }
        case PointTable::kCorners:
            if (k >= kCornerRoom) return false;
            outX = b.Corner.CornerX[k];
            outY = b.Corner.CornerY[k];
            return true;
        case PointTable::kPointList:
            if (k >= kListRoom) return false;
            outX = b.PointList.ShapeX[k];
            outY = b.PointList.ShapeY[k];
            return true;
        // The part-body table is read after the switch, together with an empty slot.
        case PointTable::kShape:
            break;
        case PointTable::kNone:
            // An empty slot keeps the cellular body's table it may have held; any other code is
            // one only a foreign file holds.
            if (b.BlockType != kBlockEmpty) return false;
            break;
    }
    if (k >= kPartRoom) return false;
    outX = b.Body.ShapeX[k];
    outY = b.Body.ShapeY[k];
    return true;
}

int PickBlockLabel(const DesignData& d, double x, double y, double r) {
    Nearest nearest(x, y, r);
    int result = -1;
    for (int i = 0; i < design::kDesignBlockSlots; ++i) {
        if (!known_type(d.Blocks[i].BlockType)) continue;
        double lx = 0, ly = 0;
        label_point(d.Blocks[i], lx, ly);
        if (nearest.offer(lx, ly)) result = i;
    }
    return result;
}

int PickBlockVertex(const DesignData& d, double x, double y, double r, double& outX, double& outY,
                    int only) {
    // A slot past the last one finds nothing; a negative `only` widens the search to every slot.
    if (only >= design::kDesignBlockSlots) return -1;
    Nearest nearest(x, y, r);
    int result = -1;
    const int from = only < 0 ? 0 : only;
    const int to = only < 0 ? design::kDesignBlockSlots : only + 1;
    for (int i = from; i < to; ++i) {
        if (!known_type(d.Blocks[i].BlockType)) continue;
        int first = 0, end = 0;
        GetBlockVertexRange(d, i, first, end);
        for (int k = first; k < end; ++k) {
            double px = 0, py = 0;
            if (!GetBlockVertex(d, i, k, px, py)) continue;
            if (px == kUnsetPoint || py == kUnsetPoint) continue;
            if (nearest.offer(px, py)) {
                // The result is 1 rather than the slot, and the outputs are written only on a hit,
                // so they hold the last and nearest accepted vertex.
                result = 1;
                outX = px;
                outY = py;
            }
        }
    }
    return result;
}

int PickActionPoint(const DesignData& d, double x, double y, double r, int side) {
    // Only side 0 and side 1 exist; any other side finds nothing.
    if (side < 0 || side > 1) return -1;
    const auto& p = d.ActionPoints[side];
    // The count is clamped so a damaged count never reads past the stored points.
    const int n = clamped(p.n, design::kDesignMaxActionPoints);
    Nearest nearest(x, y, r);
    int result = -1;
    for (int j = 0; j < n; ++j)
        if (nearest.offer(p.X[j], p.Y[j])) result = j;
    return result;
}

int PickDimensionPoint(const DesignData& d, double x, double y, double r, int m) {
    // Only dimension lists 0 and 1 exist; any other m finds nothing.
    if (m < 0 || m > 1) return -1;
    const int n = clamped(d.DimPointCount[m], design::kDesignMaxDimPoints);
    Nearest nearest(x, y, r);
    int result = -1;
    for (int j = 0; j < n; ++j)
        if (nearest.offer(d.DimPointX[m][j], d.DimPointY[m][j])) result = j;
    return result;
}

}  // namespace kostra::geometry
