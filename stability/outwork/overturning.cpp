#include "common/text_file.h"
#include "stability/common/check_print.h"
#include "stability/common/required_value.h"
#include "stability/common/toe_moments.h"
#include "stability/outwork/check_support.h"

namespace kostra {

using namespace outwork_detail;

void check_overturning(OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    const CaseForceRecord& f = run.forces();
    const double Fr = cond.SafetyFactor[1][run.pair.SeismicCase];
    const ToeMoments m = toe_moments(f, run.pair.ActiveSide);
    const double Mr = m.resisting, Mo = m.overturning;
    const bool measure = required_value_given(Fr);
    if (!measure || Mo == 0) {
        not_computed_notice(run, "転倒",
                            measure ? "転倒モーメントが 0 のため安全率を計算できません。"
                                    : required_value_reason("必要安全率", Fr));
        run.computed()[kItemOverturning] = kNotComputed;
        run.required()[kRequiredOverturning] = Fr;
        run.out_flag()[kFlagOverturning] = 1;
        return;
    }
    const double F = round3(Mr / Mo, kRoundDown);
    const bool passes = F >= Fr;
    run.external()[kExternalOverturning] = F;
    run.computed()[kItemOverturning] = F;
    run.required()[kRequiredOverturning] = Fr;
    run.out_flag()[kFlagOverturning] = passes ? 0 : 1;

    const int t = run.pair.TideLevel, lc = run.pair.LoadCase;
    const bool backfill = run.ctx.custom.BackfillVerticalForce == 0;
    const char uplift = uplift_operator(run.pair.ActiveSide);
    CheckPrintData p(check_file_name(t, lc, "3TEN.PDT"), check_title_line("転倒      ", t, lc),
                     cond);
    if (run.pair.SeismicCase == 0) {
        if (backfill) {
            p.page("JY_TEN01.PFM");
            // The moments that make up Mr, each with its own sign, a negative one in brackets.
            p.text(1, formula_term(f[kMomentWeight]) + "+" +
                          formula_term(f[kMomentActiveVertical]) + "+" +
                          formula_term(f[kMomentPassive]) + "+" +
                          formula_term(f[kMomentAdhesionActive]) + "+" +
                          formula_term(f[kMomentOtherVertical]) + uplift +
                          formula_term(f[kMomentUplift]));
        } else {
            p.page("JY_TEN1e.PFM");
            p.text(1, formula_term(f[kMomentWeight]) + "+" + formula_term(f[kMomentPassive]) + "+" +
                          formula_term(f[kMomentOtherVertical]) + uplift +
                          formula_term(f[kMomentUplift]));
        }
        // The moment of the vertical wave force stands apart: it does not enter Mr.
        p.field(23, "%10.3f", f[kMomentWaveVertical]);
        p.text(0, input_figure(Fr, 4, 1));
        p.field(4, "%10.3f", Mr);
        p.field(5, "%10.3f", f[kMomentWave]);
        p.field(6, "%10.3f", f[kMomentActive]);
        p.signed_field(22, 10, f[kMomentOtherHorizontal]);
        p.field(7, "%10.3f", Mo);
        p.field(8, "%10.3f", Mr);
        p.field(9, "%10.3f", Mo);
        p.field(10, "%6.3f", F);
        p.relation(11, passes);
        p.field(12, "%6.3f", Fr);
        p.verdict(13, passes);
    } else {
        p.page(backfill ? "JS_TEN01.PFM" : "JS_TEN1e.PFM");
        p.text(0, input_figure(Fr, 4, 1));
        p.field(1, "%10.3f", f[kMomentWeight]);
        p.field(2, "%10.3f", f[kMomentActiveVertical]);
        p.field(20, "%10.3f", f[kMomentAdhesionActive]);
        p.field(21, "%10.3f", f[kMomentOtherVertical]);
        p.field(3, "%10.3f", f[kMomentPassive]);
        p.field(4, "%10.3f", Mr);
        p.field(5, "%10.3f", f[kMomentInertia]);
        p.field(6, "%10.3f", f[kMomentWave]);
        p.field(7, "%10.3f", f[kMomentActive]);
        p.signed_field(22, 10, f[kMomentOtherHorizontal]);
        p.field(8, "%10.3f", Mo);
        p.field(9, "%10.3f", Mr);
        p.field(10, "%10.3f", Mo);
        p.field(11, "%6.3f", F);
        p.relation(12, passes);
        p.field(13, "%6.3f", Fr);
        p.verdict(14, passes);
    }
    p.save(run.ctx);
}

}  // namespace kostra
