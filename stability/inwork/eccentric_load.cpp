#include <cmath>

#include "common/text_file.h"
#include "stability/inwork/inwork.h"
#include "workcommon/rounding.h"

namespace kostra {

namespace {

double r3(double v, RoundMode mode = kRoundNearest) {
    return round_to_unit(v, 0.001, mode);
}

std::string four(const std::array<double, 4>& v) {
    return format("%lf,%lf,%lf,%lf", v[0], v[1], v[2], v[3]);
}

}  // namespace

std::string eccentric_load_text(const InworkRun& run) {
    const ConditionInput& cond = run.cond();
    const ResultFile& res = run.result;
    const double width = res.ResultTail[0];

    TextWriter w;
    w.line(format("%d,%d,%d,%d,%d,%d,%s", cond.DateWords[0], cond.DateWords[1], cond.DateWords[2],
                  cond.TimeWords[0], cond.TimeWords[1], cond.TimeWords[2], cond.DataTitle.c_str()));

    // Cohesion of the bearing layer at the top of the deepest passive row.
    const double base_top = res.PassiveLayerTable[res.PassiveRowCount - 1].top_level;
    const double cb =
        r3((cond.CohesionBaseLevel - base_top) * cond.BearingCohesionGrad + cond.BearingCohesion);

    for (int t = 0; t < kTideLevels; ++t) {
        std::array<double, 4> v{}, h{}, mr{}, mo{}, e{}, ratio{}, over{}, reaction{};
        for (int c = 0; c < kLoadCases; ++c) {
            over[c] = toe_overburden(cond, active_side(c)).total;
            if (!studied(cond, t, c)) continue;
            const auto& k = res.CaseForces[t][c];
            // The uplift lifts the body in the wave-crest and sea-side seismic cases.
            const double uplift = active_side(c) == 0 ? -k[11] : k[11];
            const double uplift_m = active_side(c) == 0 ? -k[27] : k[27];
            v[c] = r3(k[0] + k[10] + k[13] + k[14] + k[15] + uplift);
            h[c] = r3(k[6] + k[8] + k[3] + k[12], kRoundDown);
            mr[c] = r3(k[16] + k[26] + k[23] + k[29] + k[30] + uplift_m);
            mo[c] = r3(k[22] + k[24] + k[28] + k[19]);
            if (v[c] != 0.0) {
                e[c] = r3(std::fabs((mr[c] - mo[c]) / v[c] - width / 2));
                ratio[c] = width != 0.0 ? r3(2 * e[c] / width) : kNotComputed;
            } else {
                e[c] = kNotComputed;
                ratio[c] = kNotComputed;
            }
            reaction[c] = res.ExternalCheckRecord[t][c][2] == kNotComputed
                              ? kNotComputed
                              : run.judge.computed[t][c][kItemGroundReaction];
        }
        w.line(four(v));
        w.line(four(h));
        w.line(four(mr));
        w.line(four(mo));
        w.line(format("%lf", width));
        w.line(four(e));
        w.line(four(ratio));
        w.line(format("%lf", cond.BearingCohesionGrad));
        w.line(format("%lf", cb));
        w.line(format("%lf", cond.BearingUnitWeight));
        w.line(four(over));
        w.line(four(reaction));
    }
    return w.content();
}

void write_eccentric_load_file(const InworkRun& run) {
    if (!write_file(run.ctx.file("CAL_HEN.DAT"), eccentric_load_text(run))) {
        run.ctx.stop("偏心荷重ファイル (CAL_HEN.DAT) を作成できません。");
    }
}

}  // namespace kostra
