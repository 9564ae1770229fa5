// The outline points a block record holds, as the front end picks them and the reports draw
// them: read through block_points, a record gives its outline in world coordinates.
#include "common/block_points.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace kostra {
namespace {

using Points = std::vector<std::pair<double, double>>;

// An outline record as the block file holds it: origin, count and the outline lists.
struct OutlineRecord {
    double ox = 0, oy = 0;
    int count = 0;
    std::array<double, 20> x{}, y{};
};

Points outline_points(int type, const OutlineRecord& r) {
    const BlockPoints p = block_points(type);
    Points out;
    if (p.table != PointTable::kOutline) return out;
    const int end = p.end == kByCount ? r.count : p.end;
    for (int i = p.first; i < end; ++i) {
        out.emplace_back(r.x[i] + (p.relative ? r.ox : 0), r.y[i] + (p.relative ? r.oy : 0));
    }
    return out;
}

// A 12 m x 8 m rectangle (and a level layer alike) at (5, -10): the width and the height stand
// in element 0, the corners in world coordinates in 10 to 13, clockwise from the bottom left.
// A triangle polygon at (5, -10): its three points relative to the origin.
TEST(BlockPoints, OutlinesInWorldCoordinates) {
    OutlineRecord rect;
    rect.ox = 5;
    rect.oy = -10;
    rect.count = 0;
    rect.x[0] = 12;
    rect.y[0] = 8;
    rect.x[10] = 5, rect.y[10] = -10;
    rect.x[11] = 5, rect.y[11] = -2;
    rect.x[12] = 17, rect.y[12] = -2;
    rect.x[13] = 17, rect.y[13] = -10;
    const Points corners{{5, -10}, {5, -2}, {17, -2}, {17, -10}};

    OutlineRecord tri;
    tri.ox = 5;
    tri.oy = -10;
    tri.count = 3;
    tri.x = {0, 12, 0};
    tri.y = {0, 0, 8};
    const Points triangle{{5, -10}, {17, -10}, {5, -2}};

    const struct {
        int type;
        const OutlineRecord& record;
        const Points& points;
    } cases[] = {{kBlockRectangle, rect, corners},
                 {kBlockLevelLayer, rect, corners},
                 {kBlockPolygon, tri, triangle},
                 {kBlockSlopedLayer, tri, triangle}};
    for (const auto& c : cases) {
        EXPECT_EQ(outline_points(c.type, c.record), c.points) << c.type;
    }
    EXPECT_EQ(block_points(kBlockEmpty).table, PointTable::kNone);
}

}  // namespace
}  // namespace kostra
