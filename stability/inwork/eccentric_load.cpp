/*
 * Builds the eccentric-load record from the results and writes it to CAL_HEN.DAT. For each tide
 * level and load case it fills the toe side's surcharge. For studied pairs only, it also fills the
 * rounded force and moment sums, the eccentricity and its ratio to half the base width, and q1
 * from the external-check record. The base width and the bearing-layer figures close each tide. A
 * failed write stops the run.
 */
#include <cmath>

#include "common/text_file.h"
#include "stability/common/force_sums.h"
#include "stability/common/toe_moments.h"
#include "stability/inwork/inwork.h"
#include "workcommon/rounding.h"

namespace kostra {

EccentricLoadRecord eccentric_load_record(const InworkRun& run) {
    const ConditionInput& cond = run.cond();
    const ResultFile& res = run.result;
    const double width = res.ResultTail[kTailBodyWidth];

    EccentricLoadRecord rec;
    for (int i = 0; i < 3; ++i) {
        rec.date[i] = cond.DateWords[i];
        rec.time[i] = cond.TimeWords[i];
    }
    rec.title = cond.DataTitle;

    const double cb = bearing_layer_cohesion(cond, res);

    for (int t = 0; t < kTideLevels; ++t) {
        EccentricLoadTide& tide = rec.tides[t];
        for (int c = 0; c < kLoadCases; ++c) {
            // The surcharge is filled for every case, before unstudied pairs are skipped.
            tide.surcharge[c] = side_overburden(cond, toe_side(check_case(t, c))).total;
            if (!studied(cond, t, c)) continue;
            const auto& k = res.CaseForces[t][c];
            const ToeMoments m = toe_moments(k, active_side(c));
            // The study takes the vertical forces without the wave pressure's P_hV.
            const double v = round3(vertical_force_sum(k, active_side(c), BaseWeight::kWholeBody,
                                                       WaveVertical::kLeftOut));
            const double mr = round3(m.resisting);
            const double mo = round3(m.overturning);
            tide.vertical[c] = v;
            tide.horizontal[c] = round3(horizontal_force_sum(k), kRoundDown);
            tide.resisting_moment[c] = mr;
            tide.overturning_moment[c] = mo;
            // A resultant that does not press on the base has no eccentricity there.
            if (v > 0.0) {
                // The absolute value drops the side of the eccentricity. For example, with mr - mo
                // = 4950, v = 1000 and width 10: x = 4.950, so e = |4.950 - 5| = 0.050 and the
                // ratio is 2 × 0.05 / 10 = 0.010.
                const double e = round3(std::fabs((mr - mo) / v - width / 2));
                tide.eccentricity[c] = e;
                // A zero width gives the not-computed marker instead of a division by zero.
                tide.eccentric_ratio[c] = width != 0.0 ? round3(2 * e / width) : kNotComputed;
            } else {
                tide.eccentricity[c] = kNotComputed;
                tide.eccentric_ratio[c] = kNotComputed;
            }
            // q1 as OUTWORK recorded it, the not-computed marker kept.
            tide.reaction[c] = res.ExternalCheckRecord[t][c][kExternalReactionQ1];
        }
        tide.base_width = width;
        tide.cohesion_gradient = cond.BearingCohesionGrad;
        tide.base_cohesion = cb;
        tide.unit_weight = cond.BearingUnitWeight;
    }
    return rec;
}

std::string eccentric_load_text(const InworkRun& run) {
    return eccentric_load_text(eccentric_load_record(run));
}

void write_eccentric_load_file(const InworkRun& run) {
    int error = 0;
    // If the write fails, stop_not_written stops the run, naming the file and the error code.
    if (!write_file(run.ctx.file("CAL_HEN.DAT"), eccentric_load_text(run), &error)) {
        run.ctx.stop_not_written("偏心荷重ファイル (CAL_HEN.DAT) を作成できません。", "CAL_HEN.DAT",
                                 error);
    }
}

}  // namespace kostra
