#pragma once
// Small block slots for the geometry tests: a fresh store and the dimensions of one body of each
// kind, as an imported file fills them.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/data/design_data.h"
#include "frontend/geometry/block_outline.h"

namespace kostra::geometry::testdata {

using design::BlockRecord;
using design::DesignData;
using design::Int;

inline std::unique_ptr<DesignData> fresh_design() {
    auto d = std::make_unique<DesignData>();
    design::ResetDesignData(*d);
    return d;
}

struct XY {
    double x;
    double y;
};

// The cellular body of the worked example: x0 = 0, y0 = -10, H 6, T 1, F 0.8, B 8, L 1.5,
// S 0.5, P 0.4, a = b = f = 0.3, two cells of 3.3.
inline BlockRecord& set_cell_body(DesignData& d, int slot, int type, int kind,
                                  std::vector<double> cells = {3.3, 3.3}) {
    BlockRecord& b = d.Blocks[slot];
    b.BlockType = static_cast<Int>(type);
    b.SubKind = static_cast<Int>(kind);
    auto& s = b.Body;
    s.OriginX = 0;
    s.OriginY = -10;
    s.BodyDims[0] = {6, 1, 0.8, 0};      // H, T, F
    s.BodyDims[1] = {8, 1.5, 0.5, 0.4};  // B, L, S, P
    s.BodyDims[3] = {0.3, 0.3, 0.3, 0};  // a, b, f
    s.PointCount = static_cast<Int>(cells.size());
    for (std::size_t k = 0; k < cells.size() && k < 8; ++k) s.CellWidths[0][k] = cells[k];
    return b;
}

// Point-list body: heights H0..H3, widths W0..W3, haunches A0, A1.
inline BlockRecord& set_point_list(DesignData& d, int slot, int variant, XY ref,
                                   std::array<double, 4> h, std::array<double, 4> w,
                                   std::array<double, 2> a) {
    BlockRecord& b = d.Blocks[slot];
    b.BlockType = 5;
    auto& s = b.PointList;
    s.SubKind = static_cast<Int>(variant);
    s.OriginX = ref.x;
    s.OriginY = ref.y;
    s.BodyDims[0] = h;
    s.BodyDims[1] = w;
    s.BodyDims[3] = {a[0], a[1], 0, 0};
    return b;
}

inline BlockRecord& set_corner_block(DesignData& d, int slot, XY ref, double width, double height,
                                     double slope) {
    BlockRecord& b = d.Blocks[slot];
    b.BlockType = 4;
    b.Corner.OriginX = ref.x;
    b.Corner.OriginY = ref.y;
    b.Corner.BoxWidth = width;
    b.Corner.BoxHeight = height;
    b.Corner.ExtraValue = slope;
    return b;
}

inline BlockRecord& set_rectangle(DesignData& d, int slot, int type, XY origin, double width,
                                  double height) {
    BlockRecord& b = d.Blocks[slot];
    b.BlockType = static_cast<Int>(type);
    b.Outline.OriginX = origin.x;
    b.Outline.OriginY = origin.y;
    b.Outline.OutlineX[0] = width;
    b.Outline.OutlineY[0] = height;
    return b;
}

// A rectangle block (type 1) as its dialog stores it: outline and label point built, the slot
// placed in the block order. The wet unit weight stays as it was unless given.
inline BlockRecord& place_rectangle_block(DesignData& d, int slot, XY origin, double width,
                                          double height, const std::string& name,
                                          std::optional<double> wet_unit_weight = {}) {
    BlockRecord& b = d.Blocks[slot];
    b.BlockType = 1;
    b.Outline.Name = name;
    b.Outline.OriginX = origin.x;
    b.Outline.OriginY = origin.y;
    b.Outline.OutlineX[0] = width;
    b.Outline.OutlineY[0] = height;
    b.Outline.PointCount = 2;
    if (wet_unit_weight) b.Outline.WetUnitWeight = *wet_unit_weight;
    BuildBlockOutline(d, slot);
    SetBlockLabelPoint(d, slot);
    d.BlockOrder[slot] = static_cast<Int>(slot);
    return b;
}

// Library shape `group` with the given points from index 1, and the library grown to hold it.
inline void set_shape(DesignData& d, int group, double width, const std::vector<XY>& points) {
    auto& g = d.PointGroups[group];
    g.GroupValues[0] = width;
    g.PairCount = static_cast<Int>(points.size());
    for (std::size_t j = 0; j < points.size(); ++j) {
        g.PairA[j + 1] = points[j].x;
        g.PairB[j + 1] = points[j].y;
    }
    if (d.PointGroupCount <= group) d.PointGroupCount = static_cast<Int>(group + 1);
}

inline BlockRecord& set_group_block(DesignData& d, int slot, int group, XY origin, double width,
                                    int mirror) {
    BlockRecord& b = d.Blocks[slot];
    b.BlockType = 8;
    b.Group.PointGroupIndex = static_cast<Int>(group);
    b.Group.OriginX = origin.x;
    b.Group.OriginY = origin.y;
    b.Group.BoxWidth = width;
    b.Group.MirrorFlag = static_cast<Int>(mirror);
    return b;
}

// Twice the signed area of a closed polygon (Y upwards): negative when it runs clockwise.
template <class Xs, class Ys>
double shoelace(const Xs& x, const Ys& y, int first, int end) {
    double sum = 0;
    for (int k = first; k < end; ++k) {
        const int j = k + 1 < end ? k + 1 : first;
        sum += x[k] * y[j] - x[j] * y[k];
    }
    return sum * 0.5;
}

}  // namespace kostra::geometry::testdata
