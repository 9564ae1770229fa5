#include "workcommon/wall_shares.h"

#include "common/block_types.h"

namespace kostra {

bool wall_shares(const ConditionInput& cond, double& rl, double& rs) {
    const double sum = cond.LongWallLl + cond.ShortWallLs;
    if (sum == 0.0) return false;
    rl = round3(cond.LongWallLl / sum);
    rs = round3(cond.ShortWallLs / sum);
    return true;
}

std::optional<double> wall_reference_level(const BlockInput& blocks, double short_wall_ds) {
    std::optional<double> bottom, lr;
    for (const InputBlock& b : blocks.InputBlocks) {
        if (b.BlockType != kBlockLevelLayer || (bottom && !(b.OriginY > *bottom))) continue;
        bottom = b.OriginY;
        lr = b.OriginY + b.OutlineY[0] - short_wall_ds;
    }
    return lr;
}

std::optional<double> wall_reference_level_held(const BlockInput& blocks, double short_wall_ds) {
    const auto lr = wall_reference_level(blocks, short_wall_ds);
    if (!lr) return std::nullopt;
    return round3(*lr);
}

}  // namespace kostra
