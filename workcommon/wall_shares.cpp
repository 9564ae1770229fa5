#include "workcommon/wall_shares.h"

#include "workcommon/rounding.h"

namespace kostra {

bool wall_shares(const ConditionInput& cond, double& rl, double& rs) {
    const double sum = cond.LongWallLl + cond.ShortWallLs;
    if (sum == 0.0) return false;
    rl = round3(cond.LongWallLl / sum);
    rs = round3(cond.ShortWallLs / sum);
    return true;
}

}  // namespace kostra
