#pragma once
// Shape of a block outline in the section (X towards the harbour side, Y upwards, metres): the
// closed polygon through its vertices, as both the front end and the calculation programs weigh
// it. Whether it can be weighed at all (three distinct vertices, an area, no edge crossing or
// touching another), its turning sense, and the area two outlines share.
#include <optional>
#include <string>
#include <vector>

#include "common/tolerances.h"

namespace kostra {

struct OutlinePoint {
    double x = 0.0;
    double y = 0.0;
};
using Outline = std::vector<OutlinePoint>;

// Two vertices within kSameLevel of each other in both X and Y are one point; the front end's
// vertex-order check takes the same distance. An outline enclosing less than kNoAreaTolerance has
// no area.

enum class OutlineFault {
    kNone,
    kTooFewPoints,  // fewer than three distinct vertices
    kNoArea,        // the vertices lie on one line
    kCrossing,      // two edges cross or touch
};

struct OutlineVerdict {
    OutlineFault fault = OutlineFault::kNone;
    int distinct = 0;  // distinct vertices
    // For kCrossing: the first vertex (0-based, in the given list) of each of the two edges;
    // an edge runs to the next distinct vertex.
    int edge_a = -1;
    int edge_b = -1;
    // A sound outline that runs counter-clockwise (every stored outline runs clockwise).
    bool counter_clockwise = false;
};

// Signed area (m²), positive for a counter-clockwise outline.
double outline_area(const Outline& p);

// Direction of the vector (x, y) from the +x axis, counter-clockwise positive, in (-pi, pi].
double direction_angle(double x, double y);

enum class Turning {
    kClockwise,
    kCounterClockwise,
    kNone,  // every vertex on one point: no direction
};

// The turning sense of a vertex list, the one rule of the front end and the readers. It is read
// at the first lowest vertex, from the nearest vertices along the list on either side that are
// not on it (kSameLevel): each edge's direction is measured from +Y, positive towards
// +X, and the list runs counter-clockwise when the edge to the next vertex lies as far towards
// +X as the edge to the previous one or further. A sound outline turns at its lowest vertex as
// it turns as a whole.
Turning outline_turning(const Outline& p);

OutlineVerdict check_outline(const Outline& p);

// What is wrong, for a message after the block it belongs to, e.g.
// "の外形は異なる頂点が 2 つしかありません" (empty for a sound outline).
std::string outline_fault_text(const OutlineVerdict& v, const Outline& p);

// The vertex order that turns the outline round its first vertex: 0, n-1, n-2, ..., 1 (as the
// front end turns a list typed counter-clockwise).
std::vector<int> turned_order(int n);

// A fault of a block record's outline as a block-file reader names it.
struct BlockOutlineFault {
    int line;          // the point-count line for too few vertices, else the X-list line of the
                       // first vertex concerned (the X list begins two lines below the count)
    std::string text;  // "ブロック 3 (種類 6) の外形は…" (slot numbered from 1)
};

// Checks the outline of the block record in slot (0-based) of the given type: n vertices in the
// lists x and y, the point count on line count_line. One given counter-clockwise is turned round
// its first vertex in the lists. The fault to name, if any.
std::optional<BlockOutlineFault> check_block_outline(double* x, double* y, int n, int slot,
                                                     int type, int count_line);

// Area shared by two simple outlines (m²), in either turning sense.
double overlap_area(const Outline& a, const Outline& b);

}  // namespace kostra
