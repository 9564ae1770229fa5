/*
 * Adds the entries of a load case's force record into ΣV and ΣH, each in a fixed order, and finds
 * the cohesion of a clayey bearing layer from the condition's gradient.
 */
#include "stability/common/force_sums.h"

#include "stability/common/toe_moments.h"
#include "workcommon/rounding.h"

namespace kostra {

double vertical_force_sum(const CaseForceRecord& f, int active_side, BaseWeight weight,
                          WaveVertical wave) {
    const double w =
        weight == BaseWeight::kWholeBody ? f[kForceWeight] : f[kForceWeightWithoutUnimproved];
    const double v = w + f[kForceActiveVertical] + f[kForceOtherVertical] +
                     f[kForceAdhesionActive] + f[kForceAdhesionPassive] +
                     uplift_sign(active_side) * f[kForceUplift];
    return wave == WaveVertical::kIncluded ? v + f[kForceWaveVertical] : v;
}

double horizontal_force_sum(const CaseForceRecord& f) {
    return f[kForceActive] + f[kForceInertia] + f[kForceWave] + f[kForceOtherHorizontal];
}

double bearing_layer_cohesion(const ConditionInput& cond, const ResultFile& result) {
    const double z = result.PassiveLayerTable[result.PassiveRowCount - 1].top_level;
    // The cohesion grows with depth below the base level: base -10, z -12, gradient 2 and cohesion
    // 20 give 24.000.
    return round3((cond.CohesionBaseLevel - z) * cond.BearingCohesionGrad + cond.BearingCohesion);
}

}  // namespace kostra
