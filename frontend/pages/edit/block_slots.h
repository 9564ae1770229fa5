#pragma once
// The 20 block slots shared by the wall blocks and the improved-soil layers: finding a free one,
// the message of a full table, emptying a slot.
#include <string>

#include "frontend/data/design_data.h"

namespace kostra::pages {

// Lowest slot of BlockType -1, or -1 when all are used.
int FirstFreeBlockSlot(const design::DesignData& d);

// "ﾌﾞﾛｯｸ数が最大値( 20)に達しています。これ以上の追加はできません。", the count with a blank for
// its sign.
std::string BlockLimitMessage();

// Frees the slot: type -1, empty name, origin, value after the origin, unit weights and spare
// values, label and second point, both counts 0, the 118 outline points 9999. The other sections
// of the record stay.
void EmptyBlockSlot(design::DesignData& d, int slot);

}  // namespace kostra::pages
