#pragma once
// The cut of a closed outline by a level (a horizontal line) or by a vertical line, as the block
// weights and the block diagrams make it: the vertices on the kept side in walk order with the
// crossings of the edges put in between. The line spans the whole outline wherever it lies.
#include <array>
#include <vector>

namespace kostra {

using OutlinePoints = std::vector<std::array<double, 2>>;

// The part of the outline with y >= level (upper) or y <= level; a vertex on the level belongs to
// both parts. An outline of n points gives at most 2n.
OutlinePoints clip_outline(const OutlinePoints& outline, double level, bool upper);

// The part with x >= cut (right) or x <= cut. The crossings, in walk order, also go to crossings
// when it is given: the pieces of the cut line inside the outline run between successive ones.
OutlinePoints clip_outline_at_x(const OutlinePoints& outline, double cut, bool right,
                                OutlinePoints* crossings = nullptr);

}  // namespace kostra
