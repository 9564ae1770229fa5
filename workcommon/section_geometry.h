#pragma once
// The improved body of the section as it lies, formed once from the outlines of its layers
// (types 6 and 7): each layer's outline, its faces on either side and its top, the body's top,
// its edges and its bottom corners. Every reader takes them from here, whatever vertex a layer
// is listed from, with or without collinear vertices, and every place as entered: the distances
// a method takes between these places are rounded where the method rounds them.
#include <optional>
#include <vector>

#include "workcommon/block_input.h"
#include "workcommon/geometry.h"

namespace kostra {

// A side face of a layer, from its upper to its lower end. A side without a face steeper than
// 45 degrees has its outermost vertex for both ends (a face of no height).
struct LayerFace {
    Point2D top, bottom;
};

struct ImprovedLayer {
    int slot = -1;
    // World coordinates, clockwise, without repeated or collinear vertices.
    std::vector<Point2D> outline;
    // The sea-side (least x) and harbour-side (greatest x) faces: the edge whose outward normal
    // points most nearly that way.
    LayerFace sea, harbour;
    // The upper boundary between the faces' upper ends, from the least to the greatest x: at
    // every abscissa of it the highest level it reaches there; where a face leans out below its
    // upper end, the top runs on at that end's level to the layer's outermost x.
    std::vector<Point2D> top;
};

// The outline of an improved-soil layer; nullopt for any other block or one without an area.
std::optional<ImprovedLayer> improved_layer(const InputBlock& b, int slot);

// The bottom corner of the body on one side: the outermost of the layers' faces' lower ends and
// the lowest of them.
struct BodyCorner {
    double x = 0, level = 0;
};

struct ImprovedBody {
    std::vector<ImprovedLayer> layers;  // in slot order
    // The top of the layer that holds the body's highest point (the first slot among layers
    // whose highest points lie within kSameValue of each other).
    std::vector<Point2D> top;
    double top_level = 0;                   // the body's highest point
    double sea_edge = 0, harbour_edge = 0;  // the body's least and greatest x
    BodyCorner sea_corner, harbour_corner;  // the toe points of either side

    bool empty() const { return layers.empty(); }
    // The edge on the toe side, and on the heel side, of a toe on the right (harbour) or left.
    double toe_edge(bool toe_right) const { return toe_right ? harbour_edge : sea_edge; }
    double heel_edge(bool toe_right) const { return toe_right ? sea_edge : harbour_edge; }
};

// The improved body of the section; empty without an improved-soil layer.
ImprovedBody improved_body(const BlockInput& blocks);

}  // namespace kostra
