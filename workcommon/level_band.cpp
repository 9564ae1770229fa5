#include "workcommon/level_band.h"

#include <algorithm>
#include <cmath>

#include "workcommon/rounding.h"

namespace kostra {

double LevelBand::plane_x() const {
    return round3(toe_right ? edge - band : edge + band);
}

LevelBand locate_level_band(const BlockInput& blocks, Point2D check, double from_vertical,
                            bool toe_right) {
    LevelBand l;
    l.toe_right = toe_right;
    bool first = true;
    auto take = [&](double x, double y) {
        l.top = first ? y : std::max(l.top, y);
        l.edge = first ? x : toe_right ? std::max(l.edge, x) : std::min(l.edge, x);
        first = false;
    };
    for (const auto& b : blocks.InputBlocks) {
        if (b.BlockType == kBlockSlopedLayer) {
            for (int j = 0; j < b.PointCount; ++j)
                take(round3(b.OriginX + b.OutlineX[j]), round3(b.OriginY + b.OutlineY[j]));
        } else if (b.BlockType == kBlockLevelLayer) {
            take(round3(toe_right ? b.OriginX + b.OutlineX[0] : b.OriginX),
                 round3(b.OriginY + b.OutlineY[0]));
        }
    }
    l.a = round3(toe_right ? l.edge - check.x : check.x - l.edge);
    l.b = round3(check.y - l.top);
    l.band = round3(l.a - std::tan(from_vertical) * l.b);
    return l;
}

}  // namespace kostra
