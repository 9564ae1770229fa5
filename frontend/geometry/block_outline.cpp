#include "frontend/geometry/block_outline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "common/block_types.h"
#include "frontend/data/bearing_factors.h"
#include "frontend/geometry/segment_helpers.h"

namespace kostra::geometry {

namespace {

using design::BlockRecord;
using design::DesignData;
using design::Int;
using design::kUnsetPoint;

bool valid_slot(int slot) {
    return slot >= 0 && slot < design::kDesignBlockSlots;
}

// Writes points one after the other into a section's point arrays; count is the next index.
template <class Section>
struct PointWriter {
    Section& s;
    int count = 0;
    void operator()(double x, double y) {
        s.ShapeX[count] = x;
        s.ShapeY[count] = y;
        ++count;
    }
};

// Types 1 and 7: width in element 0 of X, height in element 0 of Y, corners 10 to 13 clockwise
// from the bottom left, absolute.
void build_rectangle(design::OutlineSection& o) {
    const double ox = o.OriginX, oy = o.OriginY;
    const double w = o.OutlineX[0], h = o.OutlineY[0];
    o.OutlineX[10] = ox;
    o.OutlineY[10] = oy;
    o.OutlineX[11] = ox;
    o.OutlineY[11] = oy + h;
    o.OutlineX[12] = ox + w;
    o.OutlineY[12] = oy + h;
    o.OutlineX[13] = ox + w;
    o.OutlineY[13] = oy;
}

// Types 2 (with a bottom slab) and 3 (without): the outer outline clockwise, then per cell its
// inner faces, then per cell the part lines at the haunch inset.
bool build_part_body(BlockRecord& b) {
    auto& s = b.Body;
    const int n = s.PointCount;
    if (n > kMaxCells) return false;  // the store keeps eight cell widths
    if (n == 0) return true;          // no section
    const int kind = b.SubKind;
    if (kind == kFootingNone) {
        s.BodyDims[0][2] = 0;
        s.BodyDims[1][1] = 0;
        s.BodyDims[3][2] = 0;
    }
    const bool slab = b.BlockType == kBlockCaisson;
    const double x0 = s.OriginX, y0 = s.OriginY;
    const double H = s.BodyDims[0][0], T = s.BodyDims[0][1], F = s.BodyDims[0][2];
    const double B = s.BodyDims[1][0], L = s.BodyDims[1][1], S = s.BodyDims[1][2],
                 P = s.BodyDims[1][3];
    const double a = s.BodyDims[3][0], bh = s.BodyDims[3][1], f = s.BodyDims[3][2];
    PointWriter<std::remove_reference_t<decltype(s)>> put{s};

    put(x0, y0);
    if (kind == kFootingBothSides || kind == kFootingSeaSide) {  // footing with a 45-degree haunch
        put(x0, y0 + F);
        put(x0 + L - f, y0 + F);
        put(x0 + L, y0 + F + f);
    } else if (kind == kFootingBothSidesFullHaunch ||
               kind == kFootingSeaSideFullHaunch) {  // sloped footing top
        put(x0, y0 + F);
        put(x0 + L, y0 + F + f);
    }
    const double xl = has_sea_side_footing(kind) ? x0 + L : x0;
    put(xl, y0 + H);
    put(xl + B, y0 + H);
    const double xr = xl + B;
    if (kind == kFootingBothSides || kind == kFootingHarbourSide) {
        put(xr, y0 + F + f);
        put(xr + f, y0 + F);
        put(xr + L, y0 + F);
        put(xr + L, y0);
        put(xr, y0);
    } else if (kind == kFootingBothSidesFullHaunch || kind == kFootingHarbourSideFullHaunch) {
        put(xr, y0 + F + f);
        put(xr + L, y0 + F);
        put(xr + L, y0);
        put(xr, y0);
    } else {
        put(xr, y0);
    }
    // Base point under the left wall face.
    if (slab ? has_sea_side_footing(kind) : kind != kFootingNone) put(x0 + L, y0);
    s.ShapeCount = static_cast<Int>(put.count);

    // Left face of each cell.
    std::array<double, kMaxCells> xs{};
    double offset = 0;
    for (int k = 0; k < n; ++k) {
        if (k > 0) offset = offset + s.CellWidths[0][k - 1] + P;
        xs[k] = (xl + S) + offset;
    }
    for (int k = 0; k < n; ++k) {
        const double x = xs[k], w = s.CellWidths[0][k];
        if (slab) {
            put(x, y0 + H);
            put(x, y0 + T + bh);
            put(x + a, y0 + T);
            put(x + w - a, y0 + T);
            put(x + w, y0 + T + bh);
            put(x + w, y0 + H);
        } else {
            put(x, y0 + H);
            put(x, y0);
            put(x + w, y0 + H);
            put(x + w, y0);
        }
    }
    for (int k = 0; k < n; ++k) {
        const double x = xs[k], w = s.CellWidths[0][k];
        const double floor = slab ? y0 + T : y0;
        put(x + a, y0 + H);
        put(x + a, floor);
        put(x + w - a, y0 + H);
        put(x + w - a, floor);
        if (slab) {
            put(x, y0 + T + bh);
            put(x + w, y0 + T + bh);
        }
    }
    s.ShapeTail = static_cast<Int>(put.count);
    return true;
}

struct Pt {
    double x = 0;
    double y = 0;
};

double rnd(double v) {
    return design::RoundToUnit(v, 0.001, 0);
}

// Type 5, variant 3: the leaning face, the wall of constant thickness along it and the base slab
// with its haunch, rounded to the millimetre. Worked in a local list: a degenerate construction
// stores nothing.
bool build_leaning_list(design::PointListSection& s) {
    const double x0 = s.OriginX, y0 = s.OriginY;
    const double H0 = s.BodyDims[0][0], H1 = s.BodyDims[0][1], H2 = s.BodyDims[0][2];
    const double W0 = s.BodyDims[1][0], W1 = s.BodyDims[1][1], W2 = s.BodyDims[1][2];
    const double A0 = s.BodyDims[3][0];
    if (!(H0 > H2)) return false;  // a leaning face without height
    std::array<Pt, 15> p{};
    bool sound = true;
    auto rounded = [&sound](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) sound = false;
        return Pt{rnd(x), rnd(y)};
    };
    auto meet = [&](Pt a1, Pt a2, Pt b1, Pt b2) {
        double x = 0, y = 0;
        if (IntersectSegments(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, x, y) < 0)
            sound = false;
        return rounded(x, y);
    };
    auto offset = [&](Pt a, Pt b, double dist) {
        Pt q;
        if (OffsetPointPerpendicular(a.x, a.y, b.x, b.y, dist, q.x, q.y) < 0) sound = false;
        return q;
    };
    auto extend = [&](Pt a, Pt b, double dist) {
        Pt e;
        if (ExtendSegmentPoint(a.x, a.y, b.x, b.y, dist, e.x, e.y) < 0) sound = false;
        return e;
    };

    p[0] = {x0, y0};
    p[1] = {x0, y0 + H2};
    p[2] = {x0 + W2, y0 + H0};
    const double theta = std::atan(W2 / (H0 - H2));
    const double ct = std::cos(theta), st = std::sin(theta);  // (ct, -st) points into the body
    p[3] = rounded(ct * W1 + p[2].x, p[2].y - st * W1);
    p[4] = rounded(ct * A0 + p[3].x, p[3].y - st * A0);
    p[5] = {x0 + W0, p[4].y};
    p[6] = {x0 + W0, y0 + H1 + A0};
    p[7] = {x0 + W0, p[6].y - A0};
    p[8] = {x0 + W0, y0};
    // Inner face of the wall at the level of point 6, haunch line at the slab top.
    const Pt level6a{-100, p[6].y}, level6b{100, p[6].y};
    const Pt level7a{-100, p[7].y}, level7b{100, p[7].y};
    p[9] = meet(level6a, level6b, p[3], extend(p[3], offset(p[2], p[1], W1), 1.0));
    p[10] = meet(level7a, level7b, p[4], extend(p[4], offset(p[3], p[9], A0), 1.0));
    p[11] = meet(p[3], p[9], p[7], p[10]);
    p[12] = meet(p[6], p[9], p[4], p[10]);
    p[13] = meet(p[1], p[2], p[3], Pt{x0, p[3].y});
    p[14] = meet(p[3], p[11], p[4], Pt{x0, p[4].y});
    for (const Pt& q : p)
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) sound = false;
    if (!sound) return false;
    for (std::size_t j = 0; j < p.size(); ++j) {
        s.ShapeX[j] = p[j].x;
        s.ShapeY[j] = p[j].y;
    }
    s.ShapeCount = 9;
    return true;
}

// Type 5, other variants: footing, upright body, then the front wall with its haunch on the
// base slab and one sloping inner line. Plain sums.
void build_upright_list(design::PointListSection& s) {
    const double x0 = s.OriginX, y0 = s.OriginY;
    const double H0 = s.BodyDims[0][0], H1 = s.BodyDims[0][1], H2 = s.BodyDims[0][2],
                 H3 = s.BodyDims[0][3];
    const double W0 = s.BodyDims[1][0], W1 = s.BodyDims[1][1], W2 = s.BodyDims[1][2],
                 W3 = s.BodyDims[1][3];
    const double A0 = s.BodyDims[3][0], A1 = s.BodyDims[3][1];
    PointWriter<std::remove_reference_t<decltype(s)>> put{s};
    put(x0, y0);
    if (s.SubKind == kListFootingHaunch) {
        put(x0, y0 + H3);
        put(x0 + W3 - A1, y0 + H3);
        put(x0 + W3, y0 + H3 + A1);
    } else {  // sloped footing top
        put(x0, y0 + H3);
        put(x0 + W3, y0 + H3 + A1);
    }
    put(x0 + W3, y0 + H0);
    put(x0 + W3 + W0, y0 + H0);
    put(x0 + W3 + W0, y0);
    put(x0 + W3, y0);
    s.ShapeCount = static_cast<Int>(put.count);
    put(x0 + W3 + W1, y0 + H0);
    put(x0 + W3 + W1, y0 + H1 + A0);
    put(x0 + W3 + W1 + A0, y0 + H1);
    put(x0 + W3 + W0, y0 + H1);
    s.ShapeTail = static_cast<Int>(put.count);
    put(x0 + W3 + W1 + W2, y0 + H0);
    put(x0 + W3 + W0, y0 + H1 + H2);
}

// Type 4: horizontal top and bottom of width W, the top shifted by s per metre of height.
void build_corner_block(design::CornerSection& s) {
    const double x0 = s.OriginX, y0 = s.OriginY;
    const double W = s.BoxWidth, H = s.BoxHeight, slope = s.ExtraValue;
    s.CornerX[0] = x0;
    s.CornerY[0] = y0;
    s.CornerX[1] = H * slope + x0;
    s.CornerY[1] = y0 + H;
    s.CornerX[2] = (H * slope + x0) + W;
    s.CornerY[2] = y0 + H;
    s.CornerX[3] = x0 + W;
    s.CornerY[3] = y0;
}

// Type 8: shape points 1 to 4 of the library placed at the origin; mirrored within the width
// and stored in reverse order so that the box keeps the shape's sense of rotation.
bool build_group_block(const DesignData& d, BlockRecord& b) {
    const design::PointGroup* g = BlockShapeGroup(d, b);
    if (g == nullptr || ShapePointCount(*g) < 4) return false;
    auto& s = b.Group;
    const double ox = s.OriginX, oy = s.OriginY, w = s.BoxWidth;
    for (int j = 0; j < 4; ++j) {
        if (s.MirrorFlag == 0) {
            s.CornerX[j] = ox + g->PairA[j + 1];
            s.CornerY[j] = oy + g->PairB[j + 1];
        } else {
            s.CornerX[3 - j] = (w - g->PairA[j + 1]) + ox;
            s.CornerY[3 - j] = oy + g->PairB[j + 1];
        }
    }
    return true;
}

}  // namespace

const design::PointGroup* BlockShapeGroup(const DesignData& d, const BlockRecord& b) {
    const int groups = std::clamp<int>(d.PointGroupCount, 0, design::kDesignMaxPointGroups);
    const int k = b.Group.PointGroupIndex;
    if (k < 0 || k >= groups) return nullptr;
    return &d.PointGroups[k];
}

int ShapePointCount(const design::PointGroup& g) {
    return std::clamp<int>(g.PairCount, 0, kShapeRoom - 1);
}

bool BuildBlockOutline(DesignData& d, int slot) {
    if (!valid_slot(slot)) return false;
    BlockRecord& b = d.Blocks[slot];
    switch (b.BlockType) {
        case kBlockRectangle:
        case kBlockLevelLayer:
            build_rectangle(b.Outline);
            return true;
        case kBlockCaisson:
        case kBlockOpenCells:
            return build_part_body(b);
        case kBlockPointList:
            if (b.PointList.SubKind == kListLeaningFace) return build_leaning_list(b.PointList);
            build_upright_list(b.PointList);
            return true;
        case kBlockFourCorner:
            build_corner_block(b.Corner);
            return true;
        case kBlockPointGroup:
            return build_group_block(d, b);
        default:  // 0 and 6: the vertices are the outline; empty slots
            return true;
    }
}

void SetBlockLabelPoint(DesignData& d, int slot) {
    if (!valid_slot(slot)) return;
    BlockRecord& b = d.Blocks[slot];
    switch (b.BlockType) {
        case kBlockPolygon:
        case kBlockSlopedLayer: {  // mean of the vertices that are set, absolute
            auto& o = b.Outline;
            const int n = std::min<int>(o.PointCount, kOutlineRoom);
            double sx = 0, sy = 0;
            int count = 0;
            for (int k = 0; k < n; ++k) {
                if (o.OutlineX[k] == kUnsetPoint || o.OutlineY[k] == kUnsetPoint) continue;
                sx += o.OutlineX[k] + o.OriginX;
                sy += o.OutlineY[k] + o.OriginY;
                ++count;
            }
            if (count > 0) {
                o.LabelX = sx / count;
                o.LabelY = sy / count;
            }
            break;
        }
        case kBlockRectangle:
        case kBlockLevelLayer: {  // centre of the rectangle
            auto& o = b.Outline;
            o.LabelX = o.OutlineX[0] * 0.5 + o.OriginX;
            o.LabelY = o.OutlineY[0] * 0.5 + o.OriginY;
            break;
        }
        case kBlockCaisson:
        case kBlockOpenCells: {  // middle between the wall faces; kinds 6 and 7 lie L further right
            auto& s = b.Body;
            const double B = s.BodyDims[1][0], L = s.BodyDims[1][1];
            s.LabelX = b.SubKind == kFootingNone ? B * 0.5 + s.OriginX : B * 0.5 + L + s.OriginX;
            s.LabelY = s.BodyDims[0][0] * 0.5 + s.OriginY;
            break;
        }
        case kBlockFourCorner: {  // centre of the leaning block
            auto& s = b.Corner;
            s.LabelX = (s.BoxHeight * s.ExtraValue + s.BoxWidth) * 0.5 + s.OriginX;
            s.LabelY = s.BoxHeight * 0.5 + s.OriginY;
            break;
        }
        case kBlockPointList: {
            auto& s = b.PointList;
            s.LabelX = s.BodyDims[1][0] * 0.5 + s.BodyDims[1][3] + s.OriginX;
            s.LabelY = s.BodyDims[0][0] * 0.5 + s.OriginY;
            break;
        }
        case kBlockPointGroup: {  // the stored point, reflected about the middle of the width when
                                  // mirrored
            auto& s = b.Group;
            s.LabelX = s.MirrorFlag == 0 ? s.CentroidX
                                         : (s.OriginX + s.BoxWidth) - (s.CentroidX - s.OriginX);
            s.LabelY = s.CentroidY;
            break;
        }
        default:
            break;
    }
}

}  // namespace kostra::geometry
