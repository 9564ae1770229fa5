#pragma once
// The height the improved-soil layer blocks span, from the highest limit of any layer to the
// lowest: the wall type's walls reach down through it, so the page derives Dl from it and the
// readers of the pair check Dl against it.
#include <iterator>

#include "common/block_types.h"

namespace kostra {

struct LayerSpan {
    bool any = false;  // a layer block was found
    double highest = 0;
    double lowest = 0;
    double height() const { return highest - lowest; }
};

// blocks: a range of slots, each with BlockType; outline(slot) gives its record with OriginY,
// OutlineY and PointCount (a sloped layer's corners, a level layer's height in OutlineY[0]).
template <class Blocks, class OutlineOf>
LayerSpan improved_layer_span(const Blocks& blocks, OutlineOf&& outline) {
    LayerSpan s;
    auto take = [&s](double y) {
        if (!s.any || y > s.highest) s.highest = y;
        if (!s.any || y < s.lowest) s.lowest = y;
        s.any = true;
    };
    for (const auto& b : blocks) {
        const auto& o = outline(b);
        if (b.BlockType == kBlockSlopedLayer) {
            const int n = static_cast<int>(std::size(o.OutlineY));
            for (int j = 0; j < o.PointCount && j < n; ++j) take(o.OriginY + o.OutlineY[j]);
        } else if (b.BlockType == kBlockLevelLayer) {
            take(o.OriginY + o.OutlineY[0]);
            take(o.OriginY);
        }
    }
    return s;
}

}  // namespace kostra
