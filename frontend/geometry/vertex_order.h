#pragma once
// Turning direction of a vertex list and its store into a block's outline in clockwise order
// (X towards the harbour side, Y upwards), as every stored polygon runs.
#include <functional>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "frontend/data/design_data.h"
#include "frontend/geometry/view_state.h"

namespace kostra::geometry {

// Receives the notices of a store step (exclamation box with OK in the front end); the step
// goes on after each one. An empty sink drops them.
using NoticeSink = std::function<void(const std::string&)>;

inline constexpr const char* kTooCloseNotice = "in Function funAtn2 データが不正か座標が近すぎます";
inline constexpr const char* kCounterClockwiseNotice =
    "入力順が左回りになっています。\n右回りに変換します。";

// Direction of the vector (X, Y) from the +X axis, counter-clockwise positive, in (-pi, pi];
// -100 after kTooCloseNotice when both components lie within 0.001 of zero.
double funAtn2(double X, double Y, const NoticeSink& notice);

// Stores WorkPoints (1 to 118 points) into the outline points of `block`, clockwise: in their
// own order, or reversed around the first point after kCounterClockwiseNotice. The points after
// the list are emptied (NoPoint); no other field changes. The direction is that of
// outline_turning (common/outline_shape.h), the readers' rule. A list whose points all coincide
// is stored in its own order after kTooCloseNotice. Returns false, touching nothing, for an
// empty or too long list.
bool StoreVerticesClockwise(const std::vector<PointXY>& WorkPoints, design::BlockRecord& block,
                            const NoticeSink& notice);

}  // namespace kostra::geometry
