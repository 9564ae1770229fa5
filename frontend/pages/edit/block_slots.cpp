/*
 * Manages the block table of a design: finds the lowest slot of the empty type, builds the
 * full-table message from the slot count, and resets a slot's layer part and outline fields.
 */
#include "frontend/pages/edit/block_slots.h"

#include "frontend/geometry/improved_layers.h"

namespace kostra::pages {

int FirstFreeBlockSlot(const design::DesignData& d) {
    for (int i = 0; i < design::kDesignBlockSlots; ++i)
        if (d.Blocks[i].BlockType == kBlockEmpty) return i;
    // Reached only when no slot has the empty type; -1 is never a valid slot index.
    return -1;
}

std::string BlockLimitMessage() {
    return "ﾌﾞﾛｯｸ数が最大値( " + std::to_string(design::kDesignBlockSlots) +
           ")に達しています。これ以上の追加はできません。";
}

void EmptyBlockSlot(design::DesignData& d, int slot) {
    if (!geometry::IsBlockSlot(slot)) return;
    design::BlockRecord& b = d.Blocks[slot];
    auto& o = b.Outline;
    // The geometry helper clears the layer part of the record before the outline fields below are
    // reset one by one.
    geometry::ClearLayerSlot(b);
    o.Name.clear();
    o.OriginX = o.OriginY = 0;
    o.WetUnitWeight = o.SubmergedUnitWeight = o.SaturatedUnitWeight = 0;
    o.SpareValues = {};
    o.PointCount = 0;
}

}  // namespace kostra::pages
