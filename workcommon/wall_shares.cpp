#include "workcommon/wall_shares.h"

#include "common/block_types.h"
#include "common/sentinels.h"

namespace kostra {

bool wall_shares(const ConditionInput& cond, double& rl, double& rs) {
    const double sum = cond.LongWallLl + cond.ShortWallLs;
    if (sum == 0.0) return false;
    rl = round3(cond.LongWallLl / sum);
    rs = round3(cond.ShortWallLs / sum);
    return true;
}

std::optional<double> wall_reference_level(const BlockInput& blocks, double short_wall_ds,
                                           RoundMode mode) {
    const auto held = [mode](double v) { return mode == kRoundNone ? v : round3(v, mode); };
    double bottom = kBelowEveryLevel;
    std::optional<double> lr;
    for (const InputBlock& b : blocks.InputBlocks) {
        if (b.BlockType != kBlockLevelLayer || !(b.OriginY > bottom)) continue;
        bottom = held(b.OriginY);
        lr = held(bottom + b.OutlineY[0] - short_wall_ds);
    }
    return lr;
}

}  // namespace kostra
