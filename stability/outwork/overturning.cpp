/*
 * Computes the overturning safety factor of the current tide level and load case as F = Mr / Mo,
 * from the moments about the toe. check_overturning first asks not_computed_reason whether F can
 * be formed. If it cannot, it posts a notice, marks the judgement slot not computed against Fr and
 * writes a page listing the moments in symbols and figures. Otherwise it stores F in the
 * external-check record, records value, required factor and verdict, and fills the wave or seismic
 * print form. Both forms share their moment field positions through MomentFields.
 */
#include <string>
#include <vector>

#include "common/text_file.h"
#include "stability/common/check_print.h"
#include "stability/common/reaction_edge.h"
#include "stability/common/required_value.h"
#include "stability/common/toe_moments.h"
#include "stability/outwork/check_support.h"

namespace kostra {

using namespace outwork_detail;

namespace {

// The moments of the pair about the toe, in symbols and figures.
std::vector<NotComputedLoad> moment_loads(const OutworkRun& run) {
    const CaseForceRecord& f = run.forces();
    // These moments come from the same record and active side that check_overturning judges, so
    // the page's figures match the ones the verdict would use.
    const ToeMoments m = toe_moments(f, run.pair.ActiveSide);
    // The uplift term takes the sign uplift_operator gives for the active side, so the symbol line
    // and the figure line show the same sign.
    const std::string up = uplift_operator(run.pair.ActiveSide) == '-' ? " - " : " + ";
    // SeismicCase 0 is the wave case: Mo then names the wave force P_h, otherwise the hydrodynamic
    // pressure P_dw. Both read the kMomentWave slot.
    const bool wave = run.pair.SeismicCase == 0;
    return {
        {"M$Sr$Z = W・x + P$SV$Z・x + P$SP$Z・y + P$SSV$Z・x + P$SAV$Z・x" + up + "P$Su$Z・x",
         {"= " + formula_term(f[kMomentWeight]) + " + " + formula_term(f[kMomentActiveVertical]) +
              " + " + formula_term(f[kMomentPassive]) + " + " +
              formula_term(f[kMomentOtherVertical]) + " + " +
              formula_term(f[kMomentAdhesionActive]) + up + formula_term(f[kMomentUplift]),
          "= " + figure(m.resisting) + " kN・m/m"}},
        {std::string("M$So$Z = H$SK$Z・y + ") + (wave ? "P$Sh$Z" : "P$Sdw$Z") +
             "・y + P$SA$Z・y + P$SSA$Z・y",
         {"= " + formula_term(f[kMomentInertia]) + " + " + formula_term(f[kMomentWave]) + " + " +
              formula_term(f[kMomentActive]) + " + " + formula_term(f[kMomentOtherHorizontal]),
          "= " + figure(m.overturning) + " kN・m/m"}},
    };
}

void not_computed_page(const OutworkRun& run, double Fr, const std::string& reason) {
    NotComputedPage page;
    page.title = "転倒に対する検討" + case_kind(run);
    page.measure = "所要安全率  F$Ss$Z = " + input_figure(Fr, 1, 3);
    page.loads = moment_loads(run);
    // ΣV is listed only when it is too small to press the base, which is the case
    // not_computed_reason reports with ΣV.
    if (const double V = base_vertical_force(run); !presses_base(V)) {
        page.loads.push_back(
            {"ΣV = " + figure(V) + " kN/m（鉛直力の合計, 地盤反力の検討による）", {}});
    }
    page.reason = reason;
    page.result = "F = M$Sr$Z / M$So$Z = 計算不能    F$Ss$Z = " + input_figure(Fr, 1, 3);
    page.legend = {
        "W：有効重量  P$SV$Z：主働土圧の鉛直成分  P$SP$Z：受働土圧  P$SAV$Z：主働側の側面付着力",
        "P$SSV$Z, P$SSA$Z：その他の外力の鉛直, 水平成分  P$Su$Z：揚圧力  P$Sh$Z：波力  "
        "P$Sdw$Z：動水圧",
        "H$SK$Z：地震時慣性力  P$SA$Z：主働土圧の水平成分  x, y：つま先からの水平, "
        "鉛直の腕の長さ（m）"};
    // The page carries the same "3TEN.PDT" name the computed print uses, so each studied pair gets
    // one overturning page whichever path it takes.
    write_not_computed_page(run, "3TEN.PDT", "転倒      ", "TEN", page);
}

}  // namespace

namespace {

// Why the factor cannot be computed, or "" when it can: no required factor, a body the water
// lifts (ΣV ≤ 0, which does not stand on its toe: no turning about it), no overturning moment.
std::string not_computed_reason(const OutworkRun& run, double Fr, double Mo) {
    // A missing required factor is tested first, so it is the reason given even when ΣV ≤ 0 or Mo
    // = 0 also hold.
    if (!required_value_given(Fr)) return required_value_reason("必要安全率", Fr);
    if (const double V = base_vertical_force(run); !presses_base(V)) {
        return "ΣV = " + figure(V) +
               " kN/m ≦ 0：改良体はつま先で支えられないため転倒の安全率は意味を持ちません。";
    }
    // This exact-zero test keeps the division Mr / Mo in check_overturning from dividing by zero.
    if (Mo == 0) return "転倒モーメントが 0 のため安全率を計算できません。";
    return {};
}

// Where a form puts the figures both forms print: Mr, the wave's and the active pressure's
// moments, Mo, Mr and Mo again, then F, its relation, Fr and the verdict.
struct MomentFields {
    int mr, wave, active, mo, mr_again, mo_again, factor;
};
// The seismic form puts the inertia moment in field 5, so the wave, active and later fields move
// up one. F, for example, goes to field 10 on the wave form and field 11 on the seismic form.
constexpr MomentFields kWaveForm{4, 5, 6, 7, 8, 9, 10};
constexpr MomentFields kSeismicForm{4, 6, 7, 8, 9, 10, 11};

void print(OutworkRun& run, double Fr, const ToeMoments& m, double F, bool passes) {
    const CaseForceRecord& f = run.forces();
    const int t = run.pair.TideLevel, lc = run.pair.LoadCase;
    const bool wave = run.pair.SeismicCase == 0;
    // BackfillVerticalForce 0 selects the "01" forms, which include the active pressure's vertical
    // and adhesion moments in Mr. Any other value selects the "1e" forms, which leave them out.
    const bool backfill = run.ctx.custom.BackfillVerticalForce == 0;
    const char uplift = uplift_operator(run.pair.ActiveSide);
    CheckPrintData p(check_file_name(t, lc, "3TEN.PDT"), check_title_line("転倒      ", t, lc),
                     run.ctx.cond);
    if (wave) {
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
    } else {
        p.page(backfill ? "JS_TEN01.PFM" : "JS_TEN1e.PFM");
        p.text(0, input_figure(Fr, 4, 1));
        p.field(1, "%10.3f", f[kMomentWeight]);
        p.field(2, "%10.3f", f[kMomentActiveVertical]);
        p.field(20, "%10.3f", f[kMomentAdhesionActive]);
        p.field(21, "%10.3f", f[kMomentOtherVertical]);
        p.field(3, "%10.3f", f[kMomentPassive]);
    }
    // From k.factor on, the fields follow a fixed order: F, then the relation mark at +1, the
    // required factor at +2 and the verdict at +3.
    const MomentFields& k = wave ? kWaveForm : kSeismicForm;
    p.field(k.mr, "%10.3f", m.resisting);
    if (!wave) p.field(5, "%10.3f", f[kMomentInertia]);
    p.field(k.wave, "%10.3f", f[kMomentWave]);
    p.field(k.active, "%10.3f", f[kMomentActive]);
    p.signed_field(22, 10, f[kMomentOtherHorizontal]);
    p.field(k.mo, "%10.3f", m.overturning);
    p.field(k.mr_again, "%10.3f", m.resisting);
    p.field(k.mo_again, "%10.3f", m.overturning);
    const std::string factor = format("%6.3f", F), required = input_figure(Fr, 6, 3);
    p.text(k.factor, factor);
    // The relation is printed from the same strings as the shown figures, with kLeftAtLeast, so a
    // tie prints as passing.
    p.relation(k.factor + 1, factor, required, passes, Passing::kLeftAtLeast);
    p.text(k.factor + 2, required);
    p.verdict(k.factor + 3, passes);
    p.save(run.ctx);
}

}  // namespace

void check_overturning(OutworkRun& run) {
    const double Fr = run.ctx.cond.SafetyFactor[kOverturningFactor][run.pair.SeismicCase];
    const ToeMoments m = toe_moments(run.forces(), run.pair.ActiveSide);
    if (const std::string reason = not_computed_reason(run, Fr, m.overturning); !reason.empty()) {
        not_computed_notice(run, "転倒", reason);
        run.mark_not_computed(kOverturningCheck, Fr);
        not_computed_page(run, Fr, reason);
        return;
    }
    // Rounding down at the thousandth never lifts F above the true ratio. For example, 9200 / 2700
    // = 3.4074 becomes 3.407.
    const double F = round3(m.resisting / m.overturning, kRoundDown);
    const bool passes = factor_passes(F, Fr);
    // Only a computed F reaches the external-check record; the not-computed path above returns
    // before this line.
    run.external()[kExternalOverturning] = F;
    run.record(kOverturningCheck, F, Fr, passes);
    print(run, Fr, m, F, passes);
}

}  // namespace kostra
