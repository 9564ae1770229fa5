#pragma once
// Which values of a block record are the points of its outline, per block type: the front end
// picks a vertex among them, the report programs draw and size a section by them.
#include "common/block_types.h"

namespace kostra {

// The table of a record that holds a type's outline points.
enum class PointTable {
    kNone,       // an empty slot or a code no block has
    kOutline,    // the outline lists (emptied points 9999)
    kShape,      // the shape table of the cellular bodies, world coordinates
    kCorners,    // the four corners, world coordinates
    kPointList,  // the drawn point list of type 5, world coordinates
};

// The corners of a rectangle or level layer (types 1 and 7), points 10 to 13 of its outline in
// world coordinates, clockwise from the bottom left.
inline constexpr int kCornerBottomLeft = 10;
inline constexpr int kCornerTopLeft = 11;
inline constexpr int kCornerTopRight = 12;
inline constexpr int kCornerBottomRight = 13;

// The end of a range that the record's own count gives, clamped to its table's room.
inline constexpr int kByCount = -1;

struct BlockPoints {
    PointTable table = PointTable::kNone;
    int first = 0;
    int end = 0;            // one past the last, or kByCount
    bool relative = false;  // relative to the block's origin
};

// Polygons and sloped layers: their outline relative to the origin; rectangles and level layers:
// points 10 to 13 of the outline, the corners in world coordinates; the cellular bodies: their
// shape table; four-corner blocks and point groups: their four corners (the front end, which
// holds a point group's library shape, takes that shape's points instead); point lists: their
// list.
constexpr BlockPoints block_points(int type) {
    switch (type) {
        case kBlockPolygon:
        case kBlockSlopedLayer:
            return {PointTable::kOutline, 0, kByCount, true};
        case kBlockRectangle:
        case kBlockLevelLayer:
            return {PointTable::kOutline, kCornerBottomLeft, kCornerBottomRight + 1, false};
        case kBlockCaisson:
        case kBlockOpenCells:
            return {PointTable::kShape, 0, kByCount, false};
        case kBlockFourCorner:
        case kBlockPointGroup:
            return {PointTable::kCorners, 0, 4, false};
        case kBlockPointList:
            return {PointTable::kPointList, 0, kByCount, false};
        default:
            return {};
    }
}

}  // namespace kostra
