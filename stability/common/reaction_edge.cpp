#include "stability/common/reaction_edge.h"

#include "common/block_types.h"
#include "stability/common/force_sums.h"
#include "stability/common/toe_moments.h"
#include "workcommon/rounding.h"

namespace kostra {

bool presses_base(double v) {
    return round3(v) > 0;
}

ReactionResultant reaction_resultant(const ConditionInput& cond, const CaseForceRecord& f,
                                     const CheckCase& pair, double body_width) {
    ReactionResultant r;
    const ToeMoments m = toe_moments(f, pair.ActiveSide);
    r.Mr = m.resisting;
    r.Mo = m.overturning;
    r.B = body_width;
    if (cond.ImprovementType == kImprovementWall) {
        // Only the long walls carry the reaction; the unimproved soil between the short walls
        // adds its weight to the resultant.
        r.N =
            vertical_force_sum(f, pair.ActiveSide, BaseWeight::kLongWalls, WaveVertical::kIncluded);
        r.V = r.N + f[kForceWeightUnimprovedOnly];
    } else {
        r.V = r.N =
            vertical_force_sum(f, pair.ActiveSide, BaseWeight::kWholeBody, WaveVertical::kIncluded);
    }
    if (!presses_base(r.V)) return r;
    r.x = round3((r.Mr - r.Mo) / r.V);
    r.e = round3(r.B / 2 - r.x);
    if (cond.NegEccentricRule == 1 && r.e < 0) r.q1 = BaseEdge::kHeel;
    return r;
}

}  // namespace kostra
