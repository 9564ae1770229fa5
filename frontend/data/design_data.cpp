/*
 * Resets the store to its defaults while carrying over the working fields, and counts the used
 * block slots.
 */
#include "frontend/data/design_data.h"

#include <utility>

namespace kostra::design {

void ResetDesignData(DesignData& d) {
    std::string work_dir = std::move(d.WorkDir);
    std::string file_name = std::move(d.DataFileName);
    std::string file_path = std::move(d.DataFilePath);
    std::string sys_version = std::move(d.SysVersion);
    Int file_version = d.FileVersion;
    // Assigning a fresh DesignData resets every field and every slot; the saved working fields are
    // put back afterwards.
    d = DesignData{};
    d.WorkDir = std::move(work_dir);
    d.DataFileName = std::move(file_name);
    d.DataFilePath = std::move(file_path);
    d.SysVersion = std::move(sys_version);
    d.FileVersion = file_version;
}

int used_block_count(const DesignData& d) {
    int n = 0;
    for (const BlockRecord& b : d.Blocks) n += b.BlockType != kBlockEmpty;
    return n;
}

}  // namespace kostra::design
