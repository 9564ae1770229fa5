#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "stability/common/check_print.h"
#include "stability/common/force_sums.h"
#include "stability/common/overburden_text.h"
#include "stability/common/reaction_edge.h"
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

// Overburden of the input soil rows of one side: the sum of γ'h.
Overburden overburden(const OutworkRun& run, int side) {
    const ConditionInput& cond = run.ctx.cond;
    // checked: < 15
    const int n = stability_layer_count(cond, side);
    const auto& rows = cond.SoilRows[side];
    Overburden o;
    std::vector<OverburdenTerm> terms;
    for (int i = 0; i < n; ++i) {
        const double h = rows[i].TopLevel - rows[i + 1].TopLevel;
        o.q += rows[i].UnitWeightSubmerged * h;
        terms.push_back({rows[i].UnitWeightSubmerged, h});
    }
    // The sum of the printed terms, rounded once.
    o.q = round3(o.q);
    o.text = format_overburden_sum(terms, o.q, OverburdenLayout::kThreeLines);
    return o;
}

// The ground reaction's q1 judged against qa, decided here once; returns whether it passes.
bool record(OutworkRun& run, double qa) {
    const double q1 = run.external()[kExternalReactionQ1];
    const bool passes = within_allowable(q1, qa);
    run.external()[kExternalBearing] = qa;
    run.record_verdict(kBearingCheck, qa, passes);
    return passes;
}

// The allowable capacity taken: with q1 at the toe, that of the toe side's overburden; with q1
// at the heel (the |e| rule, the resultant beyond the middle towards the heel), the smaller of
// the two: the overburden at the loaded heel, and at the toe the horizontal force pushes to.
struct Governing {
    Overburden o;
    double qa = 0;
    std::string note, figures;  // the choice, for the page (UTF-8); empty with q1 at the toe
};

// `capacity`: qa of an overburden q' as its page's figures give it; taken to the thousandth, or
// with the decimals that tell it from a q1 it ties (deciding_figure).
template <class Capacity>
Governing governing(const OutworkRun& run, Capacity capacity) {
    const double q1 =
        run.result.ExternalCheckRecord[run.pair.TideLevel][run.pair.LoadCase][kExternalReactionQ1];
    auto figure_of = [&](double q) {
        const double qa = capacity(q);
        return deciding_figure(qa, round3(qa), q1, Passing::kLeftAtLeast);
    };
    Governing g;
    g.o = overburden(run, toe_side(run.pair));
    g.qa = figure_of(g.o.q);
    if (!run.q1_at_heel) return g;
    const Overburden heel = overburden(run, heel_side(run.pair));
    const double qa_heel = figure_of(heel.q);
    const double qa_toe = g.qa;
    const double q_toe = g.o.q;
    const bool heel_governs = qa_heel < qa_toe;
    g.note =
        "q$S1$Z がかかと側（主働側）の端にあるため、かかと側とつま先側の上載荷重による q$Sa$Z "
        "の小さい方をとる。";
    g.figures = "かかと側 q' = " + figure(heel.q) + " → q$Sa$Z = " + input_figure(qa_heel, 1, 3) +
                "，つま先側 q' = " + figure(q_toe) + " → q$Sa$Z = " + input_figure(qa_toe, 1, 3) +
                " kN/㎡：" + (heel_governs ? "かかと側" : "つま先側");
    if (heel_governs) {
        g.o = heel;
        g.qa = qa_heel;
    }
    return g;
}

void print_choice(CheckPrintData& p, const Governing& g) {
    if (g.note.empty()) return;
    p.text(33, to_cp932(g.note));
    p.text(34, to_cp932(g.figures));
}

void not_computed(OutworkRun& run, double Fr, std::string_view reason) {
    not_computed_notice(run, kCheckName, reason);
    run.record_verdict(kBearingCheck, kNotComputed, false);

    NotComputedPage page;
    page.title = "許容支持力の検討";
    page.measure = "支持力の安全率  F = " + input_figure(Fr, 1, 3);
    if (run.reaction_computed) {
        page.loads.push_back(
            {"q$S1$Z = " + figure(run.external()[kExternalReactionQ1]) + " kN/㎡（地盤反力）", {}});
        page.loads.push_back({"B' = " + figure(run.loaded_width()) + " m（載荷幅）", {}});
    } else {
        page.loads.push_back({"q$S1$Z = 計算不能（地盤反力の検討による）", {}});
    }
    page.reason = std::string(reason);
    if (!run.reaction_computed && !run.reaction_reason.empty()) {
        // The figure of the ground reaction's reason; its page gives the rest.
        page.reason2 = reaction_cause(run.reaction_reason);
    }
    page.result = "q$Sa$Z = 計算不能";
    page.legend = {"q$S1$Z：地盤反力の大きい方の端の値  B'：載荷幅  F：支持力の安全率"};
    write_not_computed_page(run, "5SIJ.PDT", "許容支持力", "SIJ", page);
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

// qa (in field first - 1), "qa ＞ q1  Ｏ.Ｋ." or "qa ＜ q1  ＯＵＴ" as the check decided it, the
// mark true of the two figures as printed.
void print_verdict(CheckPrintData& p, int first, bool passes, double qa, double q1) {
    // qa with the decimals that decide it (deciding_figure).
    const std::string qa_text = input_figure(qa, 8, 3), q1_text = format("%8.3f", q1);
    p.text(first - 1, qa_text);
    p.relation(first, qa_text, q1_text, passes, Passing::kLeftAtLeast);
    p.text(first + 1, "1");
    p.text(first + 2, q1_text);
    p.verdict(first + 3, passes);
}

// Without a safety factor there is no allowable bearing capacity, and an uncomputed ground
// reaction leaves nothing to judge: either is recorded as not computed and failed.
bool may_start(OutworkRun& run, double Fr) {
    if (!required_value_given(Fr)) {
        not_computed(run, Fr, required_value_reason("支持力の安全率", Fr));
        return false;
    }
    if (!run.reaction_computed) {
        not_computed(run, Fr, "地盤反力が求められていないため支持力を判定できません。");
        return false;
    }
    return true;
}

}  // namespace

void check_bearing_capacity(OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    const double Fr = cond.SafetyFactor[kBearingFactor][run.pair.SeismicCase];
    if (!may_start(run, Fr)) return;
    const double Bd = run.loaded_width();  // B', the loaded width
    const double q1 = run.external()[kExternalReactionQ1];

    if (cond.BearingKind == 0) {
        const double beta = cond.BearingShapeFactor, g1 = cond.BearingUnitWeight;
        const double Nr = cond.BearingNr, Nq = cond.BearingNq;
        const Governing gv =
            governing(run, [&](double q) { return (1 / Fr) * (beta * g1 * Bd * Nr + q * Nq) + q; });
        const Overburden& o = gv.o;
        const double qa = gv.qa;
        const bool passes = record(run, qa);
        CheckPrintData p = open_print(run);
        p.page("JJ_SIJ01.PFM");
        print_text_lines(p, o);
        print_choice(p, gv);
        p.text(0, input_figure(beta, 5, 2));
        p.text(1, input_figure(g1, 5, 3));
        p.text(2, input_figure(Bd, 6, 3));
        p.text(3, entered_figure(Nr, 6, 3));
        p.field(4, "%8.3f", o.q);
        p.text(5, entered_figure(Nq, 6, 3));
        p.text(8, input_figure(Fr, 5, 2));
        p.field(9, "%8.3f", o.q);
        print_verdict(p, 11, passes, qa, q1);
        p.save(run.ctx);
        return;
    }

    // Clayey layer: cohesion at the bearing level, practical formula or a given factor Nco.
    const double k = cond.BearingCohesionGrad;
    const double c = bearing_layer_cohesion(cond, run.result);
    if (cond.BearingFormula == 0) {
        // The practical formula holds for kB'/c up to 4; without cohesion it does not apply.
        if (c <= 0 || round3(k * Bd / c) > 4.0) {
            run.ctx.stop("支持力：実用式の適用範囲を超えました ");
        }
    }
    const Governing gv = governing(run, [&](double q) {
        if (cond.BearingFormula == 0) return (1 / Fr) * (1.018 * k * Bd + 5.14 * c) + q;
        return (c / Fr) * cond.BearingNco + q;
    });
    const Overburden& o = gv.o;
    const double qa = gv.qa;
    const bool passes = record(run, qa);
    CheckPrintData p = open_print(run);
    p.page(cond.BearingFormula == 0 ? "JJ_SIJ02.PFM" : "JJ_SIJ03.PFM");
    print_text_lines(p, o);
    print_choice(p, gv);
    p.text(8, input_figure(k, 6, 3));
    p.text(9, input_figure(Bd, 6, 3));
    p.field(11, "%6.3f", c);
    p.text(13, input_figure(cond.BearingNco, 5, 3));
    p.text(14, input_figure(Fr, 5, 2));
    p.field(15, "%8.3f", o.q);
    print_verdict(p, 17, passes, qa, q1);
    p.save(run.ctx);
}

namespace {

// The long walls as footings of width Ll, n = 1 / rl apart in walls' widths.
struct WallFootings {
    double rl = 0, n = 0;
    double qL = 0;          // the width part of a footing of width Ll
    double qB = 0, qI = 0;  // walls close together (n < 3): that of the whole width B, and the
                            // part interpolated between the two
    double qq = 0;          // the overburden part
    double qa = 0;
    Governing gv;
    bool close() const { return n < 3.0; }
};

// The wall shares and the walls' spacing; false, recorded as not computed, when they give no
// footing to study.
bool wall_guards(OutworkRun& run, double Fr, WallFootings& w) {
    double rs = 0;  // the short walls' share
    if (!wall_shares(run.ctx.cond, w.rl, rs)) {
        not_computed(run, Fr, "長壁と短壁の長さの和が 0 のため支持力を計算できません。");
        return false;
    }
    if (w.rl == 0) {
        not_computed(run, Fr, "長壁の比率が 0 のため支持力を計算できません。");
        return false;
    }
    w.n = round3(1 / w.rl);
    if (w.n < 1.0) {
        // A long-wall share above 1 (a negative short wall) has no footing width to study.
        not_computed(
            run, Fr,
            "長壁の比率 r$Sl$Z = " + figure(w.rl) + " が 1 を超えるため支持力を計算できません。");
        return false;
    }
    return true;
}

void compute_wall_capacity(const OutworkRun& run, double Fr, WallFootings& w) {
    const ConditionInput& cond = run.ctx.cond;
    const double B = run.result.ResultTail[kTailBodyWidth];
    const double g1 = cond.BearingUnitWeight, Nr = cond.BearingNr, Nq = cond.BearingNq;
    w.qL = round3(0.5 * g1 * cond.LongWallLl * Nr / Fr);
    if (w.close()) {
        w.qB = round3(0.5 * g1 * B * Nr / Fr);
        w.qI = round3((w.qB - w.qL) * 0.5 * (3 - 1 / w.rl) + w.qL);
    }
    w.gv = governing(run, [&](double q) {
        const double qq = round3(q * Nq / Fr + q);
        return w.close() ? qq + w.qI : qq + w.qL;
    });
    w.qq = round3(w.gv.o.q * Nq / Fr + w.gv.o.q);
    w.qa = w.gv.qa;
}

void print_wall_capacity(OutworkRun& run, double Fr, const WallFootings& w, bool passes) {
    const ConditionInput& cond = run.ctx.cond;
    const double q1 = run.external()[kExternalReactionQ1];
    const double g1 = cond.BearingUnitWeight, Nr = cond.BearingNr;
    const Overburden& o = w.gv.o;
    CheckPrintData p = open_print(run);
    p.page("JJ_SIJ12.PFM");
    p.form(w.close() ? "JJ_SIJ14.PFM" : "JJ_SIJ13.PFM");
    p.field(0, "%6.3f", w.rl);
    p.field(1, "%6.3f", w.n);
    print_text_lines(p, o);
    print_choice(p, w.gv);
    p.field(2, "%8.3f", o.q);
    p.text(3, entered_figure(cond.BearingNq, 8, 3));
    p.text(4, input_figure(Fr, 6, 3));
    p.field(5, "%8.3f", o.q);
    p.field(6, "%8.3f", w.qq);
    p.text(7, input_figure(g1, 6, 3));
    p.text(8, input_figure(cond.LongWallLl, 6, 3));
    p.text(9, entered_figure(Nr, 8, 3));
    p.text(10, input_figure(Fr, 6, 3));
    p.field(11, "%8.3f", w.qL);
    if (!w.close()) {
        p.field(12, "%8.3f", w.qq);
        p.field(13, "%8.3f", w.qL);
        print_verdict(p, 15, passes, w.qa, q1);
    } else {
        p.text(12, input_figure(g1, 6, 3));
        p.text(13, input_figure(run.result.ResultTail[kTailBodyWidth], 6, 3));
        p.text(14, entered_figure(Nr, 8, 3));
        p.text(15, input_figure(Fr, 6, 3));
        p.field(16, "%8.3f", w.qB);
        p.field(17, "%8.3f", w.qL);
        p.field(18, "%8.3f", w.qB);
        p.field(19, "%8.3f", w.qL);
        p.field(20, "%6.3f", w.rl);
        p.field(21, "%8.3f", w.qI);
        p.field(22, "%8.3f", w.qq);
        p.field(23, "%8.3f", w.qI);
        print_verdict(p, 25, passes, w.qa, q1);
    }
    p.save(run.ctx);
}

}  // namespace

void check_bearing_capacity_wall(OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    if (cond.BearingKind == 1) {
        check_bearing_capacity(run);
        return;
    }
    const double Fr = cond.SafetyFactor[kBearingFactor][run.pair.SeismicCase];
    if (!may_start(run, Fr)) return;
    WallFootings w;
    if (!wall_guards(run, Fr, w)) return;
    compute_wall_capacity(run, Fr, w);
    const bool passes = record(run, w.qa);
    print_wall_capacity(run, Fr, w, passes);
}

}  // namespace kostra
