#include "stability/common/force_sums.h"
#include "stability/common/toe_moments.h"
#include "stability/inwork/inwork.h"
#include "workcommon/rounding.h"

namespace kostra {

bool q1_at_heel(const InworkRun& run) {
    const ConditionInput& cond = run.cond();
    if (cond.NegEccentricRule != 1) return false;
    const int t = run.pair.TideLevel, c = run.pair.LoadCase, side = run.pair.ActiveSide;
    const CaseForceRecord& f = run.result.CaseForces[t][c];
    // The resultant as the ground reaction takes it: x from the toe, e = B / 2 - x.
    const ToeMoments m = toe_moments(f, side);
    const double v =
        cond.ImprovementType == kImprovementWall
            ? vertical_force_sum(f, side, BaseWeight::kLongWalls, WaveVertical::kIncluded) +
                  f[kForceWeightUnimprovedOnly]
            : vertical_force_sum(f, side, BaseWeight::kWholeBody, WaveVertical::kIncluded);
    if (!(v > 0)) return false;
    const double x = round3((m.resisting - m.overturning) / v);
    return round3(run.result.ResultTail[kTailBodyWidth] / 2 - x) < 0;
}

}  // namespace kostra
