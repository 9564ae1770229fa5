#include <cmath>

#include "common/cp932.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "stability/common/check_print.h"
#include "stability/common/force_sums.h"
#include "stability/common/reaction_edge.h"
#include "stability/common/required_value.h"
#include "stability/outwork/check_support.h"

namespace kostra {

using namespace outwork_detail;

namespace {

constexpr const char* kCheckName = "滑動";

struct Sliding {
    double Fr = 0;         // required safety factor
    double B = 0;          // width of the improved body
    double mu = 0;         // friction coefficient of the base
    double phi_or_mu = 0;  // printed: Φ with FrictionMode 1, else μ
    double c = 0;          // cohesion of a clayey bearing layer
    double H = 0;          // horizontal sum
    double R = 0;          // resistance of the base
    double Fs = 0;
    bool passes = false;  // the verdict, decided once by record
};

Sliding start(const OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    Sliding s;
    s.Fr = cond.SafetyFactor[kSlidingFactor][run.pair.SeismicCase];
    s.B = run.result.ResultTail[kTailBodyWidth];
    if (cond.FrictionMode == 1) {
        s.mu = std::tan(cond.BearingPhi * kPi / 180);
        s.phi_or_mu = cond.BearingPhi;
    } else {
        s.mu = cond.FrictionCoef;
        s.phi_or_mu = cond.FrictionCoef;
    }
    return s;
}

void record(OutworkRun& run, Sliding& s) {
    s.passes = factor_passes(s.Fs, s.Fr);
    run.external()[kExternalSliding] = s.Fs;
    run.record(kSlidingCheck, s.Fs, s.Fr, s.passes);
}

bool wall_type(const OutworkRun& run) {
    return run.ctx.cond.ImprovementType == kImprovementWall;
}

// The vertical force that presses the base: ΣV (block and tangent-circle types), the long walls'
// ΣVl without P_hV (wall type on sand, whose friction takes it), or ΣVl + W2 (wall type on clay).
double pressing_force(const OutworkRun& run) {
    const CaseForceRecord& f = run.forces();
    if (!wall_type(run)) {
        return vertical_force_sum(f, run.pair.ActiveSide, BaseWeight::kWholeBody,
                                  WaveVertical::kIncluded);
    }
    const double Vl =
        vertical_force_sum(f, run.pair.ActiveSide, BaseWeight::kLongWalls, WaveVertical::kLeftOut);
    return run.ctx.cond.BearingKind == 0 ? Vl : Vl + f[kForceWeightUnimprovedOnly];
}

// The page of a sliding not computed: the vertical and horizontal loads, the reason, OUT.
void not_computed_page(const OutworkRun& run, const Sliding& s, std::string_view reason) {
    const CaseForceRecord& f = run.forces();
    const bool wall = wall_type(run);
    const bool clay = run.ctx.cond.BearingKind != 0;
    const bool wave = run.pair.SeismicCase == 0;
    NotComputedPage page;
    page.title = std::string("滑動に対する検討") +
                 (wall ? (wave ? "（壁式改良・波圧時）" : "（壁式改良・地震時）") : case_kind(run));
    page.measure = "所要安全率  F$Ss$Z = " + input_figure(s.Fr, 1, 3);
    if (!wall) {
        page.loads.push_back(
            vertical_load(run, f[kForceWeight], "W", true, "ΣV", pressing_force(run)));
    } else {
        const double Vl = vertical_force_sum(f, run.pair.ActiveSide, BaseWeight::kLongWalls,
                                             WaveVertical::kLeftOut);
        page.loads.push_back(
            vertical_load(run, f[kForceWeightWithoutUnimproved], "W$S1$Z", false, "ΣV$Sl$Z", Vl));
        const double W2 = f[kForceWeightUnimprovedOnly];
        if (clay) {
            page.loads.push_back({"ΣV = ΣV$Sl$Z + W$S2$Z",
                                  {"= " + formula_term(Vl) + " + " + formula_term(W2),
                                   "= " + figure(Vl + W2) + " kN/m"}});
        } else {
            page.loads.push_back({"W$S2$Z = " + figure(W2) + " kN/m", {}});
        }
    }
    page.loads.push_back({wave ? "ΣH = P$SA$Z + P$SSA$Z + P$Sh$Z + H$SK$Z"
                               : "ΣH = P$SA$Z + P$SSA$Z + P$Sdw$Z + H$SK$Z",
                          {"= " + formula_term(f[kForceActive]) + " + " +
                               formula_term(f[kForceOtherHorizontal], true) + " + " +
                               formula_term(f[kForceWave]) + " + " + formula_term(f[kForceInertia]),
                           "= " + figure(horizontal_force_sum(f)) + " kN/m"}});
    page.loads.push_back({"P$SP$Z = " + figure(f[kForcePassive]) + " kN/m", {}});
    page.reason = std::string(reason);
    page.result = "F = (P$SP$Z + R) / ΣH = 計算不能    F$Ss$Z = " + input_figure(s.Fr, 1, 3);
    page.legend = {
        std::string(wall ? "W$S1$Z：未改良土を除く有効重量  W$S2$Z：短壁間の未改良土の有効重量"
                         : "W：有効重量") +
            "  P$SV$Z：主働土圧の鉛直成分  P$Su$Z：揚圧力",
        "P$SAV$Z, P$SPV$Z：主働側, 受働側の側面付着力  P$SSV$Z, P$SSA$Z：その他の外力の鉛直, "
        "水平成分",
        "P$ShV$Z, P$Sh$Z：波力の鉛直, 水平成分  P$Sdw$Z：動水圧  H$SK$Z：地震時慣性力  "
        "P$SA$Z, P$SP$Z：主働, 受働土圧  R：滑動抵抗力"};
    write_not_computed_page(run, wall && clay ? "3KAT.PDT" : "2KAT.PDT", "滑動      ", "KAT", page);
}

// No finite safety factor: not computed and failed; the page says why.
void record_not_computed(OutworkRun& run, const Sliding& s, std::string_view reason) {
    not_computed_notice(run, kCheckName, reason);
    run.mark_not_computed(kSlidingCheck, s.Fr);
    not_computed_page(run, s, reason);
}

// A body that the water lifts (ΣV ≤ 0) is not pressed on its base: neither the friction ΣV・μ
// nor any resistance of the base has a meaning.
bool base_pressed(OutworkRun& run, const Sliding& s) {
    const double V = pressing_force(run);
    if (presses_base(V)) return true;
    const char* symbol = !wall_type(run)                 ? "ΣV"
                         : run.ctx.cond.BearingKind == 0 ? "ΣVl"
                                                         : "ΣV = ΣVl + W2";
    record_not_computed(run, s,
                        std::string(symbol) + " = " + figure(V) +
                            " kN/m ≦ 0：鉛直力が改良体を支持層に押し付けないため、"
                            "底面の滑動抵抗力を求められません。");
    return false;
}

// The improved soil's shear resistance τa・B needs an allowable shear stress: 0 is one not given,
// and the sliding is then not computed rather than judged with no resistance of the body.
bool shear_resistance_given(OutworkRun& run, const Sliding& s, double allow) {
    if (required_value_given(allow)) return true;
    record_not_computed(run, s,
                        "許容せん断応力度 (" + input_figure(allow, 1, 3) +
                            ") が 0 以下のため改良体のせん断抵抗 τa・B を求められません。");
    return false;
}

// Fs = (passive + R) / H, cut at the thousandth; false when H is zero or no required factor
// is given to judge it against.
bool safety_factor(OutworkRun& run, Sliding& s) {
    if (!required_value_given(s.Fr)) {
        record_not_computed(run, s, required_value_reason("必要安全率", s.Fr));
        return false;
    }
    if (s.H == 0) {
        record_not_computed(run, s, "水平力の合計が 0 のため安全率を計算できません。");
        return false;
    }
    s.Fs = round3((run.forces()[kForcePassive] + s.R) / s.H, kRoundDown);
    return true;
}

std::string sandy_form(const OutworkRun& run, bool wall) {
    const bool tan_mode = run.ctx.cond.FrictionMode == 1;
    const bool backfill = run.ctx.custom.BackfillVerticalForce == 0;
    const char* rest;
    if (!wall) {
        rest = tan_mode ? (backfill ? "KAT01.PFM" : "KAT1e.PFM")
                        : (backfill ? "KA01M.PFM" : "KA1eM.PFM");
    } else {
        rest = tan_mode ? (backfill ? "KAT11.PFM" : "KAT4e.PFM")
                        : (backfill ? "KA11M.PFM" : "KA4eM.PFM");
    }
    return wave_or_seismic_form(run, rest);
}

// Field 01 of the wave case: the vertical sum times the friction coefficient.
std::string vertical_formula(const OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    const std::string text = vertical_force_terms(run, run.forces()[kForceWeight]) + ")";
    if (cond.FrictionMode == 1)
        return text + "xtan" + input_figure(cond.BearingPhi, 1, 2) + to_cp932("ﾟ");
    return text + "x" + input_figure(cond.FrictionCoef, 1, 2);
}

// A field a form leaves out.
constexpr int kNoField = -1;

// Where a sandy form puts the base's two resistances: the friction ΣV・μ, the allowable shear
// stress (printed that wide), B, the long walls' share rl (wall form), the improved soil's
// shear τa・B (・rl) and the choice of the smaller after it.
struct BaseFields {
    int friction, allowable, allowable_width, width, share, shear, choice;
};
// Where a form puts the figures of the factor: the passive pressure, the resistance (the wall
// form's two shares), the active pressure, the wave force, then (seismic forms) the inertia
// force, and the factor with its relation, the required factor and the verdict.
struct FactorFields {
    int passive, resistance, resistance2, active, wave, after_wave;
    const char* inertia_format;
};
struct SandyForm {
    BaseFields base;
    FactorFields factor;
};
constexpr SandyForm kBlockForm{{4, 5, 8, 6, kNoField, 7, 8},
                               {10, 11, kNoField, 12, 13, 14, "%6.3f"}};
constexpr SandyForm kWallForm{{4, 5, 7, 6, 7, 8, 9}, {20, 21, 22, 23, 24, 25, "%8.3f"}};
constexpr FactorFields kClayForm{4, 5, kNoField, 6, 7, 8, "%6.3f"};

// "R1 ≦ R2 より R = R1": the smaller resistance, the mark true of the two as printed.
void print_min_choice(CheckPrintData& p, int first, double friction, double shear) {
    const bool first_taken = !(friction > shear);
    p.relation(first, format("%9.3f", friction), format("%9.3f", shear), first_taken,
               Passing::kLeftAtMost);
    p.text(first + 1, first_taken ? "1$Z" : "2$Z");
}

// The vertical forces of a sandy form in figures (the block form's seismic case and the wall
// form): the weight, the active pressure's vertical part, the uplift (wall form, wave case), the
// side adhesions, the other vertical force, then Φ or μ.
void print_vertical_forces(CheckPrintData& p, const OutworkRun& run, const Sliding& s,
                           double weight, bool wall) {
    const CaseForceRecord& f = run.forces();
    p.field(1, "%9.3f", weight);
    p.field(2, "%8.3f", f[kForceActiveVertical]);
    if (wall && run.pair.SeismicCase == 0)
        p.text(35, uplift_operator(run.pair.ActiveSide) + format("%8.3f", f[kForceUplift]));
    p.field(30, "%8.3f", f[kForceAdhesionActive]);
    p.field(31, "%8.3f", f[kForceAdhesionPassive]);
    p.text(32, input_figure(f[kForceOtherVertical], 8, 3));
    p.text(3, input_figure(s.phi_or_mu, 5, 2));
}

void print_base(CheckPrintData& p, const BaseFields& k, double friction, double allowable,
                double width, double share, double shear) {
    p.field(k.friction, "%9.3f", friction);
    p.text(k.allowable, input_figure(allowable, k.allowable_width, 3));
    p.text(k.width, input_figure(width, 7, 3));
    if (k.share != kNoField) p.field(k.share, "%7.3f", share);
    p.field(k.shear, "%9.3f", shear);
    print_min_choice(p, k.choice, friction, shear);
}

// The horizontal forces, the resistance `r` (and the wall form's second share `r2`), the factor
// and the verdict.
void print_factor(CheckPrintData& p, const OutworkRun& run, const FactorFields& k, const Sliding& s,
                  double r, double r2 = 0) {
    const CaseForceRecord& f = run.forces();
    p.field(k.passive, "%8.3f", f[kForcePassive]);
    p.field(k.resistance, "%9.3f", r);
    if (k.resistance2 != kNoField) p.field(k.resistance2, "%8.3f", r2);
    p.field(k.active, "%8.3f", f[kForceActive]);
    p.signed_field(33, 8, f[kForceOtherHorizontal], true);
    p.field(k.wave, "%8.3f", f[kForceWave]);
    int first = k.after_wave;
    if (run.pair.SeismicCase != 0) p.field(first++, k.inertia_format, f[kForceInertia]);
    const std::string factor = format("%6.3f", s.Fs), required = input_figure(s.Fr, 6, 3);
    p.text(first, factor);
    p.relation(first + 1, factor, required, s.passes, Passing::kLeftAtLeast);
    p.text(first + 2, required);
    p.verdict(first + 3, s.passes);
}

// The clayey bearing layer, both types.
void clay(OutworkRun& run, bool wall) {
    const CaseForceRecord& f = run.forces();
    Sliding s = start(run);
    if (!base_pressed(run, s)) return;
    s.c = bearing_layer_cohesion(run.ctx.cond, run.result);
    s.R = round3(s.c * s.B);
    s.H = horizontal_force_sum(f);
    if (!safety_factor(run, s)) return;
    record(run, s);

    const int t = run.pair.TideLevel, lc = run.pair.LoadCase;
    CheckPrintData p(check_file_name(t, lc, wall ? "3KAT.PDT" : "2KAT.PDT"),
                     check_title_line("滑動      ", t, lc), run.ctx.cond);
    p.page(wave_or_seismic_form(run, "KAT02.PFM"));
    p.text(0, input_figure(s.Fr, 4, 1));
    p.field(1, "%7.3f", s.c);
    p.text(2, input_figure(s.B, 7, 3));
    p.field(3, "%9.3f", s.R);
    print_factor(p, run, kClayForm, s, s.R);
    p.save(run.ctx);
}

}  // namespace

void check_sliding(OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    if (cond.BearingKind != 0) {
        clay(run, false);
        return;
    }
    const CaseForceRecord& f = run.forces();
    Sliding s = start(run);
    if (!base_pressed(run, s)) return;
    const double allow = cond.AllowShearStress[run.pair.SeismicCase];
    if (!shear_resistance_given(run, s, allow)) return;
    const double V =
        vertical_force_sum(f, run.pair.ActiveSide, BaseWeight::kWholeBody, WaveVertical::kIncluded);
    const double Rf = round3(V * s.mu);     // friction on the base
    const double Rs = round3(allow * s.B);  // shear strength of the improved soil
    s.R = Rf < Rs ? Rf : Rs;
    s.H = horizontal_force_sum(f);
    if (!safety_factor(run, s)) return;
    record(run, s);

    const int t = run.pair.TideLevel, lc = run.pair.LoadCase;
    CheckPrintData p(check_file_name(t, lc, "2KAT.PDT"), check_title_line("滑動      ", t, lc),
                     cond);
    p.page(sandy_form(run, false));
    // The wave form gives ΣV・μ as one formula line, the seismic form each force.
    const bool wave = run.pair.SeismicCase == 0;
    if (wave) p.text(1, vertical_formula(run));
    p.text(0, input_figure(s.Fr, 4, 1));
    if (!wave) print_vertical_forces(p, run, s, f[kForceWeight], false);
    print_base(p, kBlockForm.base, Rf, allow, s.B, 0, Rs);
    print_factor(p, run, kBlockForm.factor, s, s.R);
    p.save(run.ctx);
}

namespace {

// The wall type's two resistances: the long walls' friction against the shear of the improved
// soil (R1), the unimproved soil between the short walls' friction against its cohesion (R2).
struct WallResistance {
    double rl = 0, rs = 0;  // long- and short-wall shares
    double c2 = 0;          // cohesion beside the short walls
    double allow = 0;       // allowable shear stress of the improved soil
    double Rf1 = 0, Rs1 = 0, R1 = 0;
    double Rf2 = 0, Rs2 = 0, R2 = 0;
};

// The cohesion beside the short walls: that at the bottom of the second-to-last row of the soil
// table on the toe side (the passive table with the toe on the harbour side); false with fewer
// than two rows.
bool short_wall_cohesion(const OutworkRun& run, double& c2) {
    const bool harbour_toe = toe_side(run.pair) == kHarbourSide;
    const int rows = harbour_toe ? run.result.PassiveRowCount : run.result.ActiveRowCount;
    if (rows < 2) return false;
    c2 = (harbour_toe ? run.result.PassiveLayerTable : run.result.ActiveLayerTable)[rows - 2]
             .cohesion_bottom;
    return true;
}

// Shares, cohesion, a pressed base and an allowable shear stress; false, recorded as not
// computed, at the first one missing.
bool wall_guards(OutworkRun& run, const Sliding& s, WallResistance& w) {
    const ConditionInput& cond = run.ctx.cond;
    if (!wall_shares(cond, w.rl, w.rs)) {
        record_not_computed(run, s, "長壁と短壁の長さの和が 0 のため安全率を計算できません。");
        return false;
    }
    if (!short_wall_cohesion(run, w.c2)) {
        record_not_computed(run, s, "土層表の行数が 2 未満のため粘着力を求められません。");
        return false;
    }
    if (!base_pressed(run, s)) return false;
    w.allow = cond.AllowShearStress[run.pair.SeismicCase];
    return shear_resistance_given(run, s, w.allow);
}

void compute_wall_resistance(const OutworkRun& run, const Sliding& s, WallResistance& w) {
    const CaseForceRecord& f = run.forces();
    // The vertical wave pressure does not enter the walls' friction.
    const double Vl =
        vertical_force_sum(f, run.pair.ActiveSide, BaseWeight::kLongWalls, WaveVertical::kLeftOut);
    w.Rf1 = round3(Vl * s.mu);
    w.Rs1 = round3(w.allow * s.B * w.rl);
    w.R1 = w.Rf1 < w.Rs1 ? w.Rf1 : w.Rs1;
    w.Rf2 = round3(f[kForceWeightUnimprovedOnly] * s.mu);
    w.Rs2 = round3(w.c2 * s.B * w.rs);
    w.R2 = w.Rf2 < w.Rs2 ? w.Rf2 : w.Rs2;
}

void print_wall(OutworkRun& run, const Sliding& s, const WallResistance& w) {
    const CaseForceRecord& f = run.forces();
    const int t = run.pair.TideLevel, lc = run.pair.LoadCase;
    CheckPrintData p(check_file_name(t, lc, "2KAT.PDT"), check_title_line("滑動      ", t, lc),
                     run.ctx.cond);
    p.page(sandy_form(run, true));
    p.text(0, input_figure(s.Fr, 4, 1));
    print_vertical_forces(p, run, s, f[kForceWeightWithoutUnimproved], true);
    print_base(p, kWallForm.base, w.Rf1, w.allow, s.B, w.rl, w.Rs1);
    p.field(11, "%8.3f", f[kForceWeightUnimprovedOnly]);
    p.text(12, input_figure(s.phi_or_mu, 5, 2));
    p.field(13, "%8.3f", w.Rf2);
    p.field(14, "%8.3f", w.c2);
    p.text(15, input_figure(s.B, 8, 3));
    p.field(16, "%8.3f", w.rs);
    p.field(17, "%8.3f", w.Rs2);
    print_min_choice(p, 18, w.Rf2, w.Rs2);
    print_factor(p, run, kWallForm.factor, s, w.R1, w.R2);
    p.save(run.ctx);
}

}  // namespace

void check_sliding_wall(OutworkRun& run) {
    if (run.ctx.cond.BearingKind != 0) {
        clay(run, true);
        return;
    }
    Sliding s = start(run);
    WallResistance w;
    if (!wall_guards(run, s, w)) return;
    compute_wall_resistance(run, s, w);
    s.R = w.R1 + w.R2;
    s.H = horizontal_force_sum(run.forces());
    if (!safety_factor(run, s)) return;
    record(run, s);
    print_wall(run, s, w);
}

}  // namespace kostra
