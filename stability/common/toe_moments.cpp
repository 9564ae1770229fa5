/*
 * Sums the moments about the toe for one case: five resisting moments plus the uplift's moment,
 * signed by the active side, and four overturning moments.
 */
#include "stability/common/toe_moments.h"

namespace kostra {

ToeMoments toe_moments(const CaseForceRecord& f, int active_side) {
    ToeMoments m;
    m.resisting = f[kMomentWeight] + f[kMomentActiveVertical] + f[kMomentPassive] +
                  f[kMomentOtherVertical] + f[kMomentAdhesionActive] +
                  uplift_sign(active_side) * f[kMomentUplift];
    m.overturning =
        f[kMomentInertia] + f[kMomentWave] + f[kMomentActive] + f[kMomentOtherHorizontal];
    return m;
}

}  // namespace kostra
