#include <vector>

#include "common/text_file.h"
#include "stability/common/check_print.h"
#include "stability/common/force_sums.h"
#include "stability/common/overburden_text.h"
#include "stability/common/required_value.h"
#include "stability/outwork/check_support.h"

namespace kostra {

using namespace outwork_detail;

namespace {

constexpr const char* kCheckName = "許容支持力";

struct Overburden {
    double q = 0;  // q', the overburden pressure beside the body on the passive side
    std::array<std::string, 3> text;
};

// Overburden of the input soil rows on the side opposite the pushing one: the sum of γ'h.
Overburden overburden(const OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    const int side = run.pair.ActiveSide == 0 ? 1 : 0;
    // checked: < 15
    const int n = stability_layer_count(cond, side);
    const auto& rows = cond.SoilRows[side];
    Overburden o;
    std::vector<OverburdenTerm> terms;
    for (int i = 0; i < n; ++i) {
        const double h = rows[i].TopLevel - rows[i + 1].TopLevel;
        o.q += round3(rows[i].UnitWeightSubmerged * h);
        terms.push_back({rows[i].UnitWeightSubmerged, h});
    }
    o.text = format_overburden_sum(terms, o.q, OverburdenLayout::kThreeLines);
    return o;
}

void record(OutworkRun& run, double qa) {
    const double q1 = run.external()[kExternalReactionQ1];
    run.external()[kExternalBearing] = qa;
    run.required()[kRequiredBearing] = qa;
    run.out_flag()[kFlagBearing] = qa < q1 ? 1 : 0;
}

void not_computed(OutworkRun& run, std::string_view reason) {
    not_computed_notice(run, kCheckName, reason);
    run.required()[kRequiredBearing] = kNotComputed;
    run.out_flag()[kFlagBearing] = 1;
}

CheckPrintData open_print(const OutworkRun& run) {
    const int t = run.pair.TideLevel, lc = run.pair.LoadCase;
    return CheckPrintData(check_file_name(t, lc, "5SIJ.PDT"), check_title_line("許容支持力", t, lc),
                          run.ctx.cond);
}

void print_text_lines(CheckPrintData& p, const Overburden& o) {
    p.text(30, o.text[0]);
    p.text(31, o.text[1]);
    p.text(32, o.text[2]);
}

void print_verdict(CheckPrintData& p, int first, double qa, double q1) {
    p.relation(first, qa >= q1);
    p.text(first + 1, "1");
    p.field(first + 2, "%8.3f", q1);
    p.verdict(first + 3, qa >= q1);
}

// Without a safety factor there is no allowable bearing capacity, and an uncomputed ground
// reaction leaves nothing to judge: either is recorded as not computed and failed.
bool may_start(OutworkRun& run, double Fr) {
    if (!required_value_given(Fr)) {
        not_computed(run, required_value_reason("支持力の安全率", Fr));
        return false;
    }
    if (!run.reaction_computed) {
        not_computed(run, "地盤反力が求められていないため支持力を判定できません。");
        return false;
    }
    return true;
}

}  // namespace

void check_bearing_capacity(OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    const double Fr = cond.SafetyFactor[2][run.pair.SeismicCase];
    if (!may_start(run, Fr)) return;
    const Overburden o = overburden(run);
    const double Bd = run.loaded_width();  // B', the loaded width
    const double q1 = run.external()[kExternalReactionQ1];

    if (cond.BearingKind == 0) {
        const double beta = cond.BearingShapeFactor, g1 = cond.BearingUnitWeight;
        const double Nr = cond.BearingNr, Nq = cond.BearingNq;
        const double qa = round3((1 / Fr) * (beta * g1 * Bd * Nr + o.q * Nq) + o.q);
        record(run, qa);
        CheckPrintData p = open_print(run);
        p.page("JJ_SIJ01.PFM");
        print_text_lines(p, o);
        p.text(0, input_figure(beta, 5, 2));
        p.field(1, "%5.3f", g1);
        p.field(2, "%6.3f", Bd);
        p.field(3, "%6.3f", Nr);
        p.field(4, "%8.3f", o.q);
        p.field(5, "%6.3f", Nq);
        p.text(8, input_figure(Fr, 5, 2));
        p.field(9, "%8.3f", o.q);
        p.field(10, "%8.3f", qa);
        print_verdict(p, 11, qa, q1);
        p.save(run.ctx);
        return;
    }

    // Clayey layer: cohesion at the bearing level, practical formula or a given factor Nco.
    const double k = cond.BearingCohesionGrad;
    const double c = bearing_layer_cohesion(cond, run.result);
    double qa;
    if (cond.BearingFormula == 0) {
        // The practical formula holds for kB'/c up to 4; without cohesion it does not apply.
        if (c <= 0 || round3(k * Bd / c) > 4.0) {
            run.ctx.stop("支持力：実用式の適用範囲を超えました ");
        }
        qa = round3((1 / Fr) * (1.018 * k * Bd + 5.14 * c) + o.q);
    } else {
        qa = round3((c / Fr) * cond.BearingNco + o.q);
    }
    record(run, qa);
    CheckPrintData p = open_print(run);
    p.page(cond.BearingFormula == 0 ? "JJ_SIJ02.PFM" : "JJ_SIJ03.PFM");
    print_text_lines(p, o);
    p.field(8, "%6.3f", k);
    p.field(9, "%6.3f", Bd);
    p.field(11, "%6.3f", c);
    p.field(13, "%5.3f", cond.BearingNco);
    p.text(14, input_figure(Fr, 5, 2));
    p.field(15, "%8.3f", o.q);
    p.field(16, "%8.3f", qa);
    print_verdict(p, 17, qa, q1);
    p.save(run.ctx);
}

void check_bearing_capacity_wall(OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    if (cond.BearingKind == 1) {
        check_bearing_capacity(run);
        return;
    }
    const double Fr = cond.SafetyFactor[2][run.pair.SeismicCase];
    if (!may_start(run, Fr)) return;
    const double Ll = cond.LongWallLl;
    double rl = 0, rs = 0;  // shares of the long and the short walls
    if (!wall_shares(cond, rl, rs)) {
        not_computed(run, "長壁と短壁の長さの和が 0 のため支持力を計算できません。");
        return;
    }
    if (rl == 0) {
        not_computed(run, "長壁の比率が 0 のため支持力を計算できません。");
        return;
    }
    const double n = round3(1 / rl);
    if (n < 1.0) {
        // A long-wall share above 1 (a negative short wall) has no footing width to study.
        not_computed(run, "長壁の比率が 1 を超えるため支持力を計算できません。");
        return;
    }

    const Overburden o = overburden(run);
    const double q1 = run.external()[kExternalReactionQ1];
    const double B = run.result.ResultTail[kTailBodyWidth];
    const double g1 = cond.BearingUnitWeight, Nr = cond.BearingNr, Nq = cond.BearingNq;
    // The long walls act as footings of width Ll; with walls close together (n < 3) the width
    // part is interpolated towards that of the whole width B.
    const double qq = round3(o.q * Nq / Fr + o.q);
    const double qL = round3(0.5 * g1 * Ll * Nr / Fr);
    double qB = 0, qI = 0, qa;
    if (n >= 3.0) {
        qa = qq + qL;
    } else {
        qB = round3(0.5 * g1 * B * Nr / Fr);
        qI = round3((qB - qL) * 0.5 * (3 - 1 / rl) + qL);
        qa = qq + qI;
    }
    record(run, qa);

    CheckPrintData p = open_print(run);
    p.page("JJ_SIJ12.PFM");
    p.form(n >= 3.0 ? "JJ_SIJ13.PFM" : "JJ_SIJ14.PFM");
    p.field(0, "%6.3f", rl);
    p.field(1, "%6.3f", n);
    print_text_lines(p, o);
    p.field(2, "%8.3f", o.q);
    p.field(3, "%8.3f", Nq);
    p.field(4, "%6.3f", Fr);
    p.field(5, "%8.3f", o.q);
    p.field(6, "%8.3f", qq);
    p.field(7, "%6.3f", g1);
    p.field(8, "%6.3f", Ll);
    p.field(9, "%8.3f", Nr);
    p.field(10, "%6.3f", Fr);
    p.field(11, "%8.3f", qL);
    if (n >= 3.0) {
        p.field(12, "%8.3f", qq);
        p.field(13, "%8.3f", qL);
        p.field(14, "%8.3f", qa);
        print_verdict(p, 15, qa, q1);
    } else {
        p.field(12, "%6.3f", g1);
        p.field(13, "%6.3f", B);
        p.field(14, "%8.3f", Nr);
        p.field(15, "%6.3f", Fr);
        p.field(16, "%8.3f", qB);
        p.field(17, "%8.3f", qL);
        p.field(18, "%8.3f", qB);
        p.field(19, "%8.3f", qL);
        p.field(20, "%6.3f", rl);
        p.field(21, "%8.3f", qI);
        p.field(22, "%8.3f", qq);
        p.field(23, "%8.3f", qI);
        p.field(24, "%8.3f", qa);
        print_verdict(p, 25, qa, q1);
    }
    p.save(run.ctx);
}

}  // namespace kostra
