#include <cmath>

#include "common/cp932.h"
#include "common/text_file.h"
#include "stability/common/check_print.h"
#include "stability/common/reaction_edge.h"
#include "stability/outwork/check_support.h"
#include "workcommon/wall_shares.h"

namespace kostra {

using namespace outwork_detail;

namespace {

constexpr const char* kCheckName = "地盤反力";

enum class Distribution { kUniform, kTrapezoid, kTriangle };

struct Reaction {
    double Mr = 0, Mo = 0;
    double V = 0;   // all vertical forces
    double N = 0;   // the part carried by the base (V; the long walls' Vl in the wall type)
    double B = 0;   // width of the improved body
    double D = 0;   // bearing width (B; B x rl in the wall type)
    double rl = 1;  // long-wall share (wall type)
    double x = 0;   // distance of the resultant from the moment centre
    double e = 0;   // eccentricity
    double xt = 0;  // distance of the resultant from the loaded edge (triangle)
    double b6 = 0;  // edge of the middle third
    double q1 = 0, q2 = 0, width = 0;
    bool has_x = false;              // x was found
    BaseEdge edge = BaseEdge::kToe;  // where q1 stands
    ReactionResultant resultant;     // as formed for both programs
    Distribution kind = Distribution::kUniform;
};

// The page of a ground reaction not computed: the vertical sum, the moments and what of the
// resultant's position could be found, the reason.
void not_computed_page(const OutworkRun& run, const Reaction& g, bool wall,
                       std::string_view reason) {
    const CaseForceRecord& f = run.forces();
    NotComputedPage page;
    page.title = std::string("地盤反力の検討") + (wall ? "（壁式改良）" : "");
    if (!wall) {
        page.loads.push_back(vertical_load(run, f[kForceWeight], "W", true, "ΣV", g.V));
    } else {
        page.loads.push_back(
            vertical_load(run, f[kForceWeightWithoutUnimproved], "W$S1$Z", true, "ΣV$Sl$Z", g.N));
        page.loads.push_back(
            {"ΣV = ΣV$Sl$Z + W$S2$Z",
             {"= " + formula_term(g.N) + " + " + formula_term(f[kForceWeightUnimprovedOnly]),
              "= " + figure(g.V) + " kN/m"}});
    }
    page.loads.push_back({"M$Sr$Z = " + figure(g.Mr) + " kN・m/m,  M$So$Z = " + figure(g.Mo) +
                              " kN・m/m（転倒の検討による）",
                          {}});
    page.loads.push_back({"B = " + figure(g.B) + " m", {}});
    if (g.has_x) {
        page.loads.push_back(
            {"x = (M$Sr$Z - M$So$Z) / ΣV",
             {"= (" + formula_term(g.Mr) + " - " + formula_term(g.Mo) + ") / " + formula_term(g.V),
              "= " + figure(g.x) + " m"}});
    }
    page.reason = std::string(reason);
    page.result = "q$S1$Z, q$S2$Z = 計算不能（許容支持力の検討も計算不能）";
    page.legend = {
        std::string(wall ? "W$S1$Z：未改良土を除く有効重量  W$S2$Z：短壁間の未改良土の有効重量"
                         : "W：有効重量") +
            "  P$SV$Z：主働土圧の鉛直成分  P$Su$Z：揚圧力",
        "P$SAV$Z, P$SPV$Z：主働側, 受働側の側面付着力  P$SSV$Z：その他の外力の鉛直成分  "
        "P$ShV$Z：波力の鉛直成分",
        "B：改良体の幅（m）  x：つま先から合力の作用位置までの距離（m）  M$Sr$Z, M$So$Z：抵抗, "
        "転倒モーメント"};
    write_not_computed_page(run, "4HAN.PDT", "地盤反力  ", "HAN", page);
}

void not_computed(OutworkRun& run, const Reaction& g, bool wall, std::string_view reason) {
    not_computed_notice(run, kCheckName, reason);
    // q1 keeps the pair's not-computed mark; the bearing check, judged on it, records its
    // verdict itself.
    run.reaction_reason = std::string(reason);
    not_computed_page(run, g, wall, reason);
}

// Steps shared by both types once V, N, D and the moments are known; false when the
// distribution cannot be found.
bool distribute(OutworkRun& run, Reaction& g, bool wall) {
    const ReactionStop stop = reaction_stop(run.ctx.cond, g.resultant);
    g.has_x = stop.x_found;
    const bool heel = g.edge == BaseEdge::kHeel && g.x > 0 && g.x < g.B;
    if (stop.x_found && heel) {
        run.ctx.notice("waring",
                       "地盤反力の算出において偏心量がマイナス値になりました。\n\n"
                       "    絶対値｜ｅ｜として処理を続行します。 ");
    }
    if (!stop.reason.empty()) {
        not_computed(run, g, wall, stop.reason);
        return false;
    }
    // The resultant lies beyond the middle towards the heel: the triangle then stands on the
    // other edge, at B - x from it.
    g.xt = g.x;
    if (heel) {
        g.e = std::fabs(g.e);
        g.xt = round3(g.B - g.x);
        run.q1_at_heel = true;
    }
    g.b6 = round3(g.B / 6);
    const double mean = g.N / g.D;
    if (g.e <= 0) {
        g.kind = Distribution::kUniform;
        g.q1 = g.q2 = round3(mean);
        g.width = g.B;
    } else if (g.e <= g.b6) {
        g.kind = Distribution::kTrapezoid;
        g.q1 = round3(mean * (6 * g.e / g.B + 1));
        g.q2 = round3(mean * (1 - 6 * g.e / g.B));
        if (!(g.q2 > 0)) g.q2 = 0.0;  // e at the rounded B/6 must not give a tension
        g.width = g.B;
    } else {
        g.kind = Distribution::kTriangle;
        g.q1 = wall ? round3(2 * g.N / (3 * g.xt * g.rl)) : round3(2 * g.N / (3 * g.xt));
        g.q2 = 0;
        g.width = round3(3 * g.xt);
    }
    run.external()[kExternalReactionQ1] = g.q1;
    run.external()[kExternalReactionQ2] = g.q2;
    run.record_value(kBearingCheck, g.q1);
    run.loaded_width() = g.width;
    run.reaction_computed = true;
    return true;
}

// The forces, moments and resultant the reaction is formed from, and where q1 stands.
Reaction resultant(const OutworkRun& run) {
    const ReactionResultant r = reaction_resultant(run.ctx.cond, run.forces(), run.pair,
                                                   run.result.ResultTail[kTailBodyWidth]);
    Reaction g;
    g.resultant = r;
    g.Mr = r.Mr;
    g.Mo = r.Mo;
    g.B = r.B;
    g.V = r.V;
    g.N = r.N;
    g.x = r.x;
    g.e = r.e;
    g.edge = r.q1;
    return g;
}

// A field a form leaves out.
constexpr int kNoField = -1;

void put(CheckPrintData& p, int field, const char* format, double v) {
    if (field != kNoField) p.field(field, format, v);
}

// Where the wave and the seismic form put the resultant's figures: N, Mr, Mo, N again, the
// unimproved soil's weight (wall type), x, B, x again, e and, with q1 on the heel, the e taken.
struct ResultantFields {
    int n, mr, mo, n_again, unimproved, x, b, x_again, e, e_taken;
};
constexpr ResultantFields kWaveResultant{5, 7, 8, 9, 10, 11, 12, 13, 14, 15};
constexpr ResultantFields kSeismicResultant{5, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Where the block type's and the wall type's forms put the distribution's figures; the wall
// type's add the long-wall share rl.
struct UniformFields {
    int n, b, rl, q1, n_again, b_again, rl_again, q2;
};
constexpr UniformFields kUniform{0, 2, kNoField, 5, 6, 8, kNoField, 11};
constexpr UniformFields kUniformWall{0, 2, 3, 6, 7, 9, 10, 13};

struct TrapezoidFields {
    int rl, e, b, q1, n_again, b_again, rl_again, e_again, b_third, q2;
};
constexpr TrapezoidFields kTrapezoid{kNoField, 3, 4, 5, 6, 8, kNoField, 9, 10, 11};
constexpr TrapezoidFields kTrapezoidWall{3, 4, 5, 6, 7, 9, 10, 11, 12, 13};

struct TriangleFields {
    int rl, q1, width;
};
constexpr TriangleFields kTriangle{kNoField, 3, 4};
constexpr TriangleFields kTriangleWall{3, 4, 5};

void print(OutworkRun& run, const Reaction& g, bool wall) {
    const ConditionInput& cond = run.ctx.cond;
    const CaseForceRecord& f = run.forces();
    const int t = run.pair.TideLevel, lc = run.pair.LoadCase;
    const bool wave = run.pair.SeismicCase == 0;
    const bool abs_rule = cond.NegEccentricRule == 1;
    const bool backfill = run.ctx.custom.BackfillVerticalForce == 0;
    CheckPrintData p(check_file_name(t, lc, "4HAN.PDT"), check_title_line("地盤反力  ", t, lc),
                     cond);
    if (!wall) {
        p.page(wave_or_seismic_form(run, abs_rule ? "HAN_1.PFM" : "HAN01.PFM"));
        p.form(wave_or_seismic_form(run, backfill ? "HAN02.PFM" : "HA02e.PFM"));
    } else if (backfill) {
        p.page(wave_or_seismic_form(run, abs_rule ? "HA_11.PFM" : "HAN11.PFM"));
        p.form(wave_or_seismic_form(run, "HAN12.PFM"));
    } else {
        p.page(wave_or_seismic_form(run, abs_rule ? "H_11e.PFM" : "HA11e.PFM"));
        p.form(wave_or_seismic_form(run, "HA12e.PFM"));
    }
    const int w = wall ? kForceWeightWithoutUnimproved : kForceWeight;
    if (wave) {
        p.text(0, vertical_force_terms(run, run.forces()[w]));
    } else {
        p.field(0, "%9.3f", f[w]);
        p.field(1, "%8.3f", f[kForceActiveVertical]);
        p.text(2,
               input_figure(f[kForceOtherVertical], 8, 3) + uplift_operator(run.pair.ActiveSide));
        p.field(6, "%8.3f", f[kForceUplift]);
        p.field(3, "%8.3f", f[kForceAdhesionActive]);
        p.field(4, "%8.3f", std::fabs(f[kForceAdhesionPassive]));
    }
    const ResultantFields& r = wave ? kWaveResultant : kSeismicResultant;
    p.field(r.n, "%9.3f", g.N);
    p.field(r.mr, "%10.3f", g.Mr);
    p.field(r.mo, "%10.3f", g.Mo);
    p.field(r.n_again, "%10.3f", g.N);
    if (wall) p.field(r.unimproved, "%10.3f", f[kForceWeightUnimprovedOnly]);
    p.field(r.x, "%8.3f", g.x);
    p.text(r.b, input_figure(g.B, 6, 3));
    p.field(r.x_again, "%8.3f", g.x);
    // e with its sign; |e| where the rule takes a negative one as its size.
    p.field(r.e, "%8.3f", g.resultant.e);
    if (run.q1_at_heel) p.field(r.e_taken, "%8.3f", g.e);

    switch (g.kind) {
        case Distribution::kUniform: {
            const UniformFields& k = wall ? kUniformWall : kUniform;
            p.form(wave_or_seismic_form(run, wall ? "HAN15.PFM" : "HAN05.PFM"));
            p.field(k.n, "%9.3f", g.N);
            p.text(k.b, input_figure(g.B, 7, 3));
            put(p, k.rl, "%8.3f", g.rl);
            p.field(k.q1, "%8.3f", g.q1);
            p.field(k.n_again, "%9.3f", g.N);
            p.text(k.b_again, input_figure(g.B, 7, 3));
            put(p, k.rl_again, "%8.3f", g.rl);
            p.field(k.q2, "%8.3f", g.q2);
            break;
        }
        case Distribution::kTrapezoid: {
            const TrapezoidFields& k = wall ? kTrapezoidWall : kTrapezoid;
            p.form(wave_or_seismic_form(run, wall ? "HAN13.PFM" : "HAN03.PFM"));
            if (run.q1_at_heel) p.text(19, "|e|");
            p.text(16, input_figure(g.B, 6, 3));
            p.field(17, "%8.3f", g.b6);
            p.field(0, "%9.3f", g.N);
            p.text(2, input_figure(g.B, 7, 3));
            put(p, k.rl, "%8.3f", g.rl);
            p.field(k.e, "%8.3f", g.e);
            p.text(k.b, input_figure(g.B, 7, 3));
            p.field(k.q1, "%8.3f", g.q1);
            p.field(k.n_again, "%9.3f", g.N);
            p.text(k.b_again, input_figure(g.B, 7, 3));
            put(p, k.rl_again, "%8.3f", g.rl);
            p.field(k.e_again, "%8.3f", g.e);
            p.text(k.b_third, input_figure(g.B, 7, 3));
            p.field(k.q2, "%8.3f", g.q2);
            break;
        }
        case Distribution::kTriangle: {
            const TriangleFields& k = wall ? kTriangleWall : kTriangle;
            p.form(wave_or_seismic_form(run, wall ? "HAN14.PFM" : "HAN04.PFM"));
            p.text(16, input_figure(g.B, 6, 3));
            p.field(17, "%8.3f", g.b6);
            p.field(0, "%9.3f", g.N);
            p.field(2, "%7.3f", g.xt);
            put(p, k.rl, "%8.3f", g.rl);
            p.field(k.q1, "%8.3f", g.q1);
            p.field(k.width, "%8.3f", g.width);
            // On the heel the arm x' = B - x is derived from x.
            if (run.q1_at_heel) p.field(19, "%8.3f", g.x);
            break;
        }
    }
    // Under the |e| rule q1 stands at the edge nearer the resultant: the page names it.
    if (abs_rule && g.kind != Distribution::kUniform) {
        p.text(18, to_cp932(run.q1_at_heel ? "かかと側（主働側、合力に近い側）"
                                           : "つま先側（受働側、合力に近い側）"));
    }
    p.save(run.ctx);
}

}  // namespace

void check_ground_reaction(OutworkRun& run) {
    Reaction g = resultant(run);
    g.D = g.B;
    if (!distribute(run, g, false)) return;
    print(run, g, false);
}

void check_ground_reaction_wall(OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    Reaction g = resultant(run);
    // Lengths without shares stop the distribution as its first cause.
    double rs = 0;
    if (!wall_shares(cond, g.rl, rs)) g.rl = 0;
    g.D = g.B * g.rl;
    if (!distribute(run, g, true)) return;
    print(run, g, true);
}

}  // namespace kostra
