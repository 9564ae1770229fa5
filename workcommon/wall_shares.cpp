#include "workcommon/wall_shares.h"

#include "workcommon/section_geometry.h"

namespace kostra {

bool wall_shares(const ConditionInput& cond, double& rl, double& rs) {
    const double sum = cond.LongWallLl + cond.ShortWallLs;
    if (sum == 0.0) return false;
    rl = round3(cond.LongWallLl / sum);
    rs = round3(cond.ShortWallLs / sum);
    return true;
}

std::optional<double> wall_reference_level(const BlockInput& blocks, double short_wall_ds) {
    // The short walls reach Ds down from the body's top, the one every reader takes.
    const ImprovedBody body = improved_body(blocks);
    if (body.empty()) return std::nullopt;
    return body.top_level - short_wall_ds;
}

std::optional<double> wall_reference_level_held(const BlockInput& blocks, double short_wall_ds) {
    const auto lr = wall_reference_level(blocks, short_wall_ds);
    if (!lr) return std::nullopt;
    return round3(*lr);
}

}  // namespace kostra
