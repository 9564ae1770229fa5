/*
 * Derives the level-top band from improved_body: the check point's offsets a and b from the body's
 * toe-side edge and top, then d = a - tan(angle) b.
 */
#include "workcommon/level_band.h"

#include <cmath>

#include "workcommon/rounding.h"
#include "workcommon/section_geometry.h"

namespace kostra {

double LevelBand::plane_x() const {
    return round3(toe_right ? edge - band : edge + band);
}

LevelBand locate_level_band(const BlockInput& blocks, Point2D check, double from_vertical,
                            bool toe_right) {
    LevelBand l;
    l.toe_right = toe_right;
    const ImprovedBody body = improved_body(blocks);
    if (!body.empty()) {
        l.top = body.top_level;
        l.edge = body.toe_edge(toe_right);
    }
    // For example, edge 10, check (6, 2), top 0, 45 degrees, toe right: a 4, b 2, d 2, plane_x 8.
    l.a = round3(toe_right ? l.edge - check.x : check.x - l.edge);
    l.b = round3(check.y - l.top);
    l.band = round3(l.a - std::tan(from_vertical) * l.b);
    return l;
}

}  // namespace kostra
