#include "common/text_file.h"
#include "stability/common/check_print.h"
#include "stability/outwork/check_support.h"

namespace kostra {

using namespace outwork_detail;

void check_overturning(OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    const CaseForceRecord& f = run.forces();
    const double Fr = cond.SafetyFactor[1][run.pair.SeismicCase];
    // Moments about the toe: the vertical wave pressure's moment [25] does not resist.
    const double Mr = f[16] + f[26] + f[23] + f[29] + f[30] + uplift_sign(run) * f[27];
    const double Mo = f[19] + f[24] + f[22] + f[28];
    if (Mo == 0) {
        not_computed_notice(run, "転倒", "転倒モーメントが 0 のため安全率を計算できません。");
        run.computed()[kItemOverturning] = kNotComputed;
        run.required()[1] = Fr;
        run.out_flag()[1] = 1;
        return;
    }
    const double F = down3(Mr / Mo);
    const bool passes = F >= Fr;
    run.external()[1] = F;
    run.computed()[kItemOverturning] = F;
    run.required()[1] = Fr;
    run.out_flag()[1] = passes ? 0 : 1;

    const int t = run.pair.TideLevel, lc = run.pair.LoadCase;
    const bool backfill = run.ctx.custom.BackfillVerticalForce == 0;
    const char uplift = run.pair.ActiveSide == 0 ? '-' : '+';
    CheckPrintData p(check_file_name(t, lc, "3TEN.PDT"), check_title_line("転倒      ", t, lc),
                     cond);
    if (run.pair.SeismicCase == 0) {
        if (backfill) {
            p.page("JY_TEN01.PFM");
            p.text(1, format("%1.3f+%1.3f+%1.3f+%1.3f+%1.3f%c%1.3f+%1.3f", f[16], f[26], f[23],
                             f[30], f[29], uplift, f[27], f[25]));
        } else {
            p.page("JY_TEN1e.PFM");
            p.text(1, format("%1.3f+%1.3f+%1.3f%c%1.3f+%1.3f", f[16], f[23], f[29], uplift, f[27],
                             f[25]));
        }
        p.field(0, "%4.1f", Fr);
        p.field(4, "%10.3f", Mr);
        p.field(5, "%10.3f", f[24]);
        p.field(6, "%10.3f", f[22]);
        p.signed_field(22, 10, f[28]);
        p.field(7, "%10.3f", Mo);
        p.field(8, "%10.3f", Mr);
        p.field(9, "%10.3f", Mo);
        p.field(10, "%6.3f", F);
        p.relation(11, passes);
        p.field(12, "%6.3f", Fr);
        p.verdict(13, passes);
    } else {
        p.page(backfill ? "JS_TEN01.PFM" : "JS_TEN1e.PFM");
        p.field(0, "%4.1f", Fr);
        p.field(1, "%10.3f", f[16]);
        p.field(2, "%10.3f", f[26]);
        p.field(20, "%10.3f", f[30]);
        p.field(21, "%10.3f", f[29]);
        p.field(3, "%10.3f", f[23]);
        p.field(4, "%10.3f", Mr);
        p.field(5, "%10.3f", f[19]);
        p.field(6, "%10.3f", f[24]);
        p.field(7, "%10.3f", f[22]);
        p.signed_field(22, 10, f[28]);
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
