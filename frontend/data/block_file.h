#pragma once
// The block file: the 20 block slots, their print order and the point-group library. The same
// content is the project file <name>.KVD and the calculation files VELQBLK.ORG/EDT/CAL.
#include <cstddef>
#include <string>
#include <string_view>

#include "frontend/data/design_data.h"

namespace kostra::design {

class ItemReader;

struct BlockFile {
    // The file's bytes (CP932, CR LF). Trims the block and part names in the store as they
    // are written. Throws DesignWriteError.
    static std::string write(DesignData& d);

    // Reads the file over the store with the condition file's version; throws DesignReadError.
    // Below version 5 the file has no print order and no point groups: the print order is
    // renumbered over the used slots and the point-group library is cleared.
    static void read(std::string_view bytes, DesignData& d, int file_version);

    // The rest of one slot record after its BlockType line, by type; below version 3 the shape
    // lists of types 2 and 3 hold 74 values. A polygon block's or sloped layer's outline with
    // fewer than three distinct vertices, no area or edges that meet is refused naming the
    // record `slot` (0-based) and the line; one given counter-clockwise is turned.
    static void read_record(ItemReader& in, BlockRecord& b, Int type, int file_version, int slot);
    // PointGroupCount and the point groups.
    static void read_point_groups(ItemReader& in, DesignData& d);
    // The order of every used slot lies in 0..19: the calculation takes the blocks by their
    // order, and one outside would be left out of every weight without a word. Throws
    // DesignReadError naming the line and the slot.
    static void check_block_order(const DesignData& d, std::size_t line);
    // BlockOrder by the running number of the used slots; empty slots keep theirs.
    static void renumber_block_order(DesignData& d);
};

}  // namespace kostra::design
