// Wave pressure, uplift and dynamic water pressure entered by the designer, with their moments
// about the toe point of the case.
#include "loadwork/loadwork.h"
#include "workcommon/rounding.h"

namespace kostra {

void assemble_input_forces(LoadWork& lw) {
    auto r = [](double v) { return round_to_unit(v, 0.001, kRoundNearest); };
    const ConditionInput& cond = lw.cond();
    const int c = lw.load_case;
    const WaveForceRecord& v = cond.WaveForces[lw.tide][c];
    const double xc = cond.BodyTopLevels[c];
    const double yc = cond.BodyBottomLevels[c];
    CaseForceRecord& f = lw.case_forces();
    if (c == 0 || c == 1) {
        const double p = r(v[0]);
        f[kForceWave] = p;
        f[kMomentWave] = r(p * r(v[11] - yc));
        const double vert = r(v[22]);
        f[kForceWaveVertical] = vert;
        f[kMomentWaveVertical] = c == 0 ? r(vert * r(xc - v[23])) : 0.0;
        const double u = r(v[8]);
        f[kForceUplift] = u;
        f[kMomentUplift] = c == 0 ? r(u * r(xc - v[19])) : r(u * r(v[19] - xc));
    } else {
        const double p = r(v[9]);
        f[kForceWave] = p;
        f[kMomentWave] = r(p * r(v[20] - yc));
        f[kForceUplift] = 0.0;
        f[kMomentUplift] = 0.0;
    }
}

}  // namespace kostra
