/*
 * Runs the improved body's toe-pressure check for one tide and load pair. It takes the ground
 * reaction q1, subtracts the lateral confinement K0·Σγ'h of the soil beside whichever edge carries
 * q1, and judges the result against the seismic case's allowable compressive stress σca.
 * side_overburden sums γ'h for one side. check_toe_pressure writes either an uncomputed page, when
 * q1 or σca is missing, or the computed page, then records the verdict. Confinement is applied
 * only when ToeSideConfinement is 0.
 */
#include "common/cp932.h"
#include "common/not_computed.h"
#include "stability/common/check_print.h"
#include "stability/common/required_value.h"
#include "stability/inwork/inwork.h"
#include "stability/inwork/not_computed_page.h"
#include "workcommon/rounding.h"

namespace kostra {

// Side 1 reads row set 1 and any other side reads row set 0. A layer count of -1 skips the loop,
// so the total stays 0.
ToeOverburden side_overburden(const ConditionInput& cond, int side) {
    const bool harbour = side == 1;
    const auto& rows = cond.SoilRows[harbour ? 1 : 0];
    const int n = stability_layer_count(cond, harbour ? 1 : 0);
    ToeOverburden s;
    for (int i = 0; i < n; ++i) {
        const double gamma = rows[i].UnitWeightSubmerged;
        // Thickness is this row's top minus the next row's, so n layers need n + 1 rows; one layer
        // γ' 9 from 0 to -2 gives 18.000.
        const double h = rows[i].TopLevel - rows[i + 1].TopLevel;
        s.terms.push_back({gamma, h});
        s.total += gamma * h;
    }
    // The sum of the printed terms rounded once, as the bearing page sums the same rows.
    s.total = round_to_unit(s.total, 0.001, kRoundNearest);
    return s;
}

void check_toe_pressure(InworkRun& run) {
    const ConditionInput& cond = run.cond();
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    const double p = reaction_q1(run);
    const double allowable = cond.AllowCompStress[run.pair.SeismicCase];
    const bool reaction = !not_computed(p);
    const bool confined = run.ctx.custom.ToeSideConfinement == 0;
    // q1 on the heel (|e| rule, resultant beyond the middle towards the heel) is confined by
    // the soil beside the heel, the pushing side's.
    const bool heel = reaction && q1_at_heel(run);
    const ToeOverburden over =
        side_overburden(cond, heel ? heel_side(run.pair) : toe_side(run.pair));
    const double k0 = run.ctx.custom.AtRestCoef;
    // Rounded to the thousandth, matching the printed figure; for example 0.5 × 18.000 = 9.000.
    const double lateral = round_to_unit(over.total * k0, 0.001, kRoundNearest);

    if (!reaction || !required_value_given(allowable)) {
        // Without the ground reaction there is no toe pressure, without an allowable stress
        // nothing to judge it by.
        const std::string why = !reaction ? std::string(
                                                "地盤反力 q1 が計算されていない（地盤反力が計算"
                                                "不能）ため、端趾圧を計算できません。")
                                          : required_value_reason("許容圧縮応力度 σca", allowable);
        run.ctx.notice("端趾圧", run.pair_label() + " " + why);
        // The page cites the ground reaction's cause with its figure.
        const std::string cause = !reaction ? "\n" + ground_reaction_cause(run) : "";
        UncomputedCheck u{"改良体の端趾圧の検討",
                          {},
                          why + cause,
                          "端趾圧 q",
                          "σca = " + figure(allowable, "kN/㎡")};
        u.loads.push_back(!reaction ? "地盤反力 P = q1：計算不能"
                                    : "地盤反力 P = q1 = " + figure(p, "kN/㎡"));
        // The confinement line appears only when it would have been subtracted.
        if (confined)
            u.loads.push_back("側方拘束圧 K0・Σγ'・h = " + input_figure(k0, 1, 3) + " × " +
                              figure(over.total) + " = " + figure(lateral, "kN/㎡"));
        u.loads.push_back("許容圧縮応力度 σca = " + figure(allowable, "kN/㎡"));
        CheckPrintData out(check_file_name(t, c, "6TAN.PDT"), check_title_line("端趾圧　　", t, c),
                           cond);
        print_uncomputed(out, u, true);
        out.save(run.ctx);
        mark_not_computed(run.judge, t, c, kToePressureCheck, allowable);
        return;
    }

    // When confined, 194.005 − 9.000 = 185.005; otherwise q1 stands as it is.
    const double q = confined ? p - lateral : p;
    // A tie passes: with σca 185.005 the check is O.K., and with 185.004 it is OUT.
    const bool passes = within_allowable(q, allowable);

    CheckPrintData out(check_file_name(t, c, "6TAN.PDT"), check_title_line("端趾圧　　", t, c),
                       cond);
    // Only the confined form carries fields 10–12, 14 and 30–32.
    out.page(confined ? "JJ_TAN02.PFM" : "JJ_TAN01.PFM");
    out.field(0, "%8.3lf", p);
    if (confined) {
        auto lines = format_overburden_sum(over.terms, over.total, OverburdenLayout::kThreeLines);
        out.text(30, lines[0]);
        out.text(31, lines[1]);
        out.text(32, lines[2]);
        out.text(10, input_figure(k0, 4, 1));
        out.field(11, "%8.3lf", over.total);
        out.field(12, "%8.3lf", lateral);
        if (heel) out.text(14, to_cp932("踵側"));
    }
    // The relation mark and the printed figures are made from these same strings, so the mark
    // always matches what is shown.
    const std::string q_text = format("%8.3lf", q), allowable_text = input_figure(allowable, 8, 3);
    out.text(13, q_text);
    out.relation(1, q_text, allowable_text, passes, Passing::kLeftAtMost);
    out.text(2, allowable_text);
    out.verdict(3, passes);
    out.save(run.ctx);

    run.result.InternalCheckRecord[t][c][kInternalToePressure] = q;
    record_check(run.judge, t, c, kToePressureCheck, q, allowable, passes);
}

}  // namespace kostra
