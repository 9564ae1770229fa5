#include "frontend/geometry/wall_blocks.h"

#include <cmath>

#include "frontend/geometry/block_outline.h"

namespace kostra::geometry {

namespace {

bool SamePoint(const PointXY& a, const PointXY& b) {
    return a.X == b.X && a.Y == b.Y;
}

// Sign of the turn a -> b -> c: 1 left, -1 right, 0 on one line.
int Turn(const PointXY& a, const PointXY& b, const PointXY& c) {
    const double t = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
    return (t > 0) - (t < 0);
}

// c on the segment a-b, given the three on one line.
bool Within(const PointXY& a, const PointXY& b, const PointXY& c) {
    return std::fmin(a.X, b.X) <= c.X && c.X <= std::fmax(a.X, b.X) && std::fmin(a.Y, b.Y) <= c.Y &&
           c.Y <= std::fmax(a.Y, b.Y);
}

bool SegmentsMeet(const PointXY& a, const PointXY& b, const PointXY& c, const PointXY& e) {
    const int t1 = Turn(a, b, c), t2 = Turn(a, b, e), t3 = Turn(c, e, a), t4 = Turn(c, e, b);
    if (t1 * t2 < 0 && t3 * t4 < 0) return true;
    return (t1 == 0 && Within(a, b, c)) || (t2 == 0 && Within(a, b, e)) ||
           (t3 == 0 && Within(c, e, a)) || (t4 == 0 && Within(c, e, b));
}

}  // namespace

std::string CheckRectangleBlock(const RectangleBlockEntry& e) {
    const struct {
        double value;
        const char* item;
    } checks[] = {{e.saturated, "飽和重量"},
                  {e.wet, "湿潤重量"},
                  {e.submerged, "有効重量"},
                  {e.width, "横断方向"},
                  {e.height, "高さ方向"}};
    for (const auto& c : checks) {
        if (!(c.value > 0)) return std::string(c.item) + "入力に誤りがあります。";
    }
    return {};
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
    BuildBlockOutline(d, slot);
    if (new_block) {
        d.BlockOrder[slot] = static_cast<design::Int>(slot);
        SetBlockLabelPoint(d, slot);
    }
}

bool IsSimplePolygon(const std::vector<PointXY>& points) {
    std::vector<PointXY> p;
    for (const PointXY& q : points) {
        if (p.empty() || !SamePoint(p.back(), q)) p.push_back(q);
    }
    while (p.size() > 1 && SamePoint(p.back(), p.front())) p.pop_back();
    const std::size_t n = p.size();
    if (n < 3) return false;
    double area2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const PointXY& a = p[i];
        const PointXY& b = p[(i + 1) % n];
        area2 += a.X * b.Y - b.X * a.Y;
    }
    if (!(std::fabs(area2) > 0) || !std::isfinite(area2)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const PointXY& a = p[i];
        const PointXY& b = p[(i + 1) % n];
        // Neighbouring edges share one vertex only: the next edge must not fold back.
        const PointXY& c = p[(i + 2) % n];
        if (Turn(a, b, c) == 0 && (Within(a, b, c) || Within(b, c, a))) return false;
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // the closing edge neighbours the first
            if (SegmentsMeet(a, b, p[j], p[(j + 1) % n])) return false;
        }
    }
    return true;
}

bool CheckPolygonBlock(const PolygonBlockEntry& e, const std::vector<PointXY>& points) {
    return e.saturated > 0 && e.wet > 0 && e.submerged > 0 && points.size() >= 3 &&
           points.size() <= static_cast<std::size_t>(design::kDesignOutlinePoints) &&
           IsSimplePolygon(points);
}

bool StorePolygonBlock(design::DesignData& d, int slot, const PolygonBlockEntry& e,
                       const std::vector<PointXY>& points, bool new_block,
                       const NoticeSink& notice) {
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
    StoreVerticesClockwise(points, b, notice);
    b.BlockType = kBlockPolygon;
    if (new_block) {
        d.BlockOrder[slot] = static_cast<design::Int>(slot);
        SetBlockLabelPoint(d, slot);
    }
    return true;
}

}  // namespace kostra::geometry
