// The soil-data pages, the strength tables of both sides, the coefficient and strength table of
// the active side with the strengths near the seabed, and the diagram pages.
#include <algorithm>
#include <cmath>

#include "common/cp932.h"
#include "common/numbers.h"
#include "common/print_data.h"
#include "common/sides.h"
#include "common/text_file.h"
#include "common/tolerances.h"
#include "reports/loadsht/loadsht.h"
#include "workcommon/numeric_helpers.h"

namespace kostra {
namespace {

// The seismic pages of the apparent seismic coefficient method.
void shindo_block(const LoadReport& r, PrintDataWriter& pdt) {
    switch (r.cond().ApparentSeismicMethod) {
        case 1:
            pdt.group(9);
            pdt.form("SHINDO2.PFM");
            break;
        case 2:
            pdt.group(13);
            pdt.form("SHINDO1.PFM");
            break;
        case 3:
            pdt.group(13);
            pdt.form("SHINDO3.PFM");
            break;
        default:
            break;
    }
}

// A clayey row of the seabed band: below the seabed, reaching above S - 10.
bool seabed_band_row(const LoadReport& r, int i, bool strictly_below) {
    const ActiveLayerWork& a = r.work.active_work[i];
    const double S = r.seabed_level();
    const double B = a.top_level - a.thickness;
    return (!strictly_below || std::fabs(B - S) >= kSameValue) && B < S && S - 10 < a.top_level &&
           a.friction_angle <= 0.0 && printed_layer(a.thickness);
}

int seabed_band_count(const LoadReport& r) {
    int m = 0;
    for (int i = r.active_first(); i < r.active_end(); ++i)
        if (seabed_band_row(r, i, true)) ++m;
    return m;
}

// Fields 00 to 07 of a strength row.
void strength_row_head(PrintDataWriter& pdt, double T, double H, double phi, const Pair& cohesion,
                       double gamma) {
    pdt.fieldf(0, "%7.3lf", T);
    pdt.fieldf(1, "%7.3lf", T - H);
    pdt.fieldf(2, "%6.3lf", H);
    if (phi > 0.0) {
        pdt.field(3, input_figure(phi / kDegree, 6, 1));
        pdt.field(4, dashes(4));
        pdt.field(5, dashes(4));
    } else {
        pdt.field(3, dashes(3));
        pdt.fieldf(4, "%8.3lf", cohesion[0]);
        pdt.fieldf(5, "%8.3lf", cohesion[1]);
    }
    pdt.field(6, input_figure(gamma, 8, 3));  // γ', an input
    pdt.fieldf(7, "%8.3lf", round_decimal(gamma * H, 3));
}

// The heads of a strength table: "99" the seabed slope entered for the side's ground, "98" the
// wall friction angle, "97" the β the side's coefficients take (the sea side's ground rises away
// from the wall where the input falls toward the sea) and "96" the case and side it belongs to.
bool sea_ground(const LoadReport& r, bool active) {
    const bool sea_side_active = r.load_case == 0 || r.load_case == 2;
    return active == sea_side_active;
}

// The β of a side as its strength table prints it, in degrees.
double page_beta(const LoadReport& r, bool active) {
    const bool sea = sea_ground(r, active);
    const double slope = seabed_slope(r.cond(), sea ? kSeaSide : kHarbourSide);
    const double beta = sea ? -slope : slope;
    return beta == 0.0 ? 0.0 : beta;
}

void slope_and_friction(const LoadReport& r, PrintDataWriter& pdt, bool active, double delta) {
    const bool sea = sea_ground(r, active);
    const double slope = seabed_slope(r.cond(), sea ? kSeaSide : kHarbourSide);
    const double beta = page_beta(r, active);
    static const char* const cases[] = {"波の山", "波の谷", "地震時,港外側", "地震時,港内側"};
    pdt.field(99, input_figure(slope, 5, 1));
    pdt.field(98, input_figure(delta, 5, 1));
    pdt.field(97, input_figure(beta, 5, 1));
    pdt.field(96, to_cp932(std::string(cases[r.load_case & 3]) + "：" +
                           (active ? "主働側は" : "受働側は") + (sea ? "港外側" : "港内側")));
}

// K0 of the at-rest option as the pages print it: three decimals unless it has a fourth.
std::string at_rest_text(const LoadReport& r) {
    const double k0 = r.custom().AtRestCoef;
    return format(round_decimal(k0, 3) == k0 ? "%.3lf" : "%.4lf", k0);
}

// "97" K0 on a page whose strengths the at-rest option replaces.
void at_rest_field(const LoadReport& r, PrintDataWriter& pdt) {
    if (r.cond().AtRestInWave == 1) pdt.field(97, at_rest_text(r));
}

// The surcharge of a row's top and bottom as the strengths take it.
Pair row_surcharge(const Pair& surcharge) {
    return {round_decimal(surcharge[0], 2), round_decimal(surcharge[1], 2)};
}

std::string surcharge_text(const Pair& w) {
    if (w[0] == w[1]) return format("w = %.2lf", w[0]);
    return format("w = 上端 %.2lf，下端 %.2lf", w[0], w[1]);
}

// The line under a sandy row whose strengths take the surcharge as w・cosψ／cos(ψ − β) (w／cosβ
// on the vertical wall): Σγh + w／cosβ at its top and bottom, the term its coefficients multiply,
// then w and β ("" where w is 0, or where the slope leaves w as it is and `always` is false).
struct SurchargeNote {
    std::string terms, values;
    bool empty() const { return terms.empty(); }
    std::string line() const { return terms + values; }
};

SurchargeNote sloped_surcharge_note(const LoadReport& r, bool active, const Pair& overburden,
                                    const Pair& surcharge, double psi, double beta, bool always,
                                    const char* lead) {
    const Pair w = row_surcharge(surcharge);
    if (w[0] == 0.0 && w[1] == 0.0) return {};
    const double factor = std::cos(psi) / std::cos(psi - beta);
    if (!always && std::fabs(factor - 1.0) < kRepresentationNoise) return {};
    return {to_cp932(format("%sΣγh + w／cosβ = 上端 %.3lf，下端 %.3lf", lead,
                            overburden[0] + w[0] * factor, overburden[1] + w[1] * factor)),
            to_cp932("（" + surcharge_text(w) +
                     "，β = " + input_figure(page_beta(r, active), 1, 1) + "°）")};
}

// The line under a passive row whose strengths take Σγh + w, the table showing Σγh alone.
SurchargeNote surcharge_note(const Pair& overburden, const Pair& surcharge) {
    const Pair w = row_surcharge(surcharge);
    if (w[0] == 0.0 && w[1] == 0.0) return {};
    return {to_cp932(format("Σγh + w = 上端 %.3lf，下端 %.3lf", overburden[0] + w[0],
                            overburden[1] + w[1])),
            to_cp932(format("（%s）", surcharge_text(w).c_str()))};
}

// The seismic θ in degrees the seabed strength of a clayey row in the band takes (method 3 with
// the seabed comparison): the angle of k'sb, or 0 where the failure-angle root is negative and
// the rule for that case sets θ to 0.
double seabed_point_angle(const LoadReport& r, int i) {
    const ActiveLayerWork& a = r.work.active_work[i];
    const double theta = seismic_angle_degrees(a.seabed_seismic_coef[0]);
    const int rule = r.custom().ClayNegativeRootRule;
    if (rule != 1 && rule != 3) return theta;
    const double c = a.zone_cohesion[0];
    const double w = round_decimal(a.surcharge[0], 2);
    if (c < kNoLoad ||
        1.0 - std::tan(theta * kPi / 180.0) * (a.zone_overburden[0] + 2.0 * w) / (2.0 * c) < 0.0)
        return 0.0;
    return theta;
}

// Whether the seismic strength of a clayey active point is the seabed strength it was compared
// with (method 3 with the seabed comparison) rather than its own, which is smaller.
bool strength_from_seabed(const LoadReport& r, int i, int p) {
    const ConditionInput& cond = r.cond();
    const ActiveLayerWork& a = r.work.active_work[i];
    const ActiveStrengthRow& s = r.work.active_strength[i];
    if (!r.seismic || cond.ClaySeismicMethod != 3 || cond.CompareSeabedBand != 1 ||
        a.friction_angle > 0.0)
        return false;
    const double own = cond.ClayFormulaSeismic == 0
                           ? std::max(s.clay_formula_1[p], s.clay_formula_2[p])
                           : s.clay_formula_1[p];
    const double pa = s.strength_horizontal[p];
    return pa - own >= kHalfThousandth && std::fabs(pa - s.seabed_strength) < kHalfThousandth;
}

// Whether the seismic strength at the bottom of a clayey active row is its top's, raised to it
// from its own smaller value (the comparisons with the top of the row), where the table prints the
// bottom's own (式-1), (式-2).
bool strength_from_top(const LoadReport& r, int i) {
    const ConditionInput& cond = r.cond();
    const ActiveLayerWork& a = r.work.active_work[i];
    const ActiveStrengthRow& s = r.work.active_strength[i];
    if (!r.seismic || a.friction_angle > 0.0) return false;
    const double S = r.seabed_level();
    const double B = a.top_level - a.thickness;
    const int csm = cond.ClaySeismicMethod;
    if ((csm == 0 || csm == 2) && S - 10 <= B && B < S) return false;  // interpolated, marked ※
    const double own = cond.ClayFormulaSeismic == 0
                           ? std::max(s.clay_formula_1[1], s.clay_formula_2[1])
                           : s.clay_formula_1[1];
    const Pair& pa = s.strength_horizontal;
    return pa[1] - own >= kHalfThousandth && std::fabs(pa[1] - pa[0]) < kHalfThousandth;
}

// ζ of a clayey point: the options' angle as it is entered, one the point works out to 0.1°,
// "───" at a point interpolated from the seabed band that takes no ζ.
void failure_angle_field(const LoadReport& r, PrintDataWriter& pdt, int field, double angle,
                         bool interpolated) {
    const double given = r.custom().ClayFailureAngle[1];
    if (interpolated) {
        pdt.field(field, dashes(3));
    } else if (std::fabs(angle / kDegree - given) < kArithmeticNoise) {
        pdt.field(field, input_figure(given, 4, 1));
    } else {
        pdt.fieldf(field, "%4.1lf", degrees_1(angle));
    }
}

const char* end_name(int p) {
    return p == 0 ? "上端" : "下端";
}

}  // namespace

void write_soil_data(const LoadReport& r, PrintDataWriter& pdt) {
    const ConditionInput& cond = r.cond();
    const CustomInput& custom = r.custom();
    if (!r.seismic) {
        pdt.form_with_drawing(false, "JO_DTS1.PFM", "JO_DTS1.PZK");
        at_rest_field(r, pdt);
        if (cond.ClayFormulaNormal == 0) {
            pdt.form("JO_DTS2.PFM");
            pdt.field(98, input_figure(custom.ConsolidationCoef, 4, 1));
        } else {
            pdt.form("JO_DTS3.PFM");
        }
        return;
    }
    pdt.form_with_drawing(true, "JS_DTS1.PFM", "JS_DTS1.PZK");
    at_rest_field(r, pdt);
    if (cond.ClayFormulaSeismic == 0) {
        pdt.group(16);
        pdt.form_with_drawing(false, "JS_DTS2.PFM", "JS_DTS2.PZK");
    } else {
        pdt.group(12);
        pdt.form_with_drawing(false, "JS_DTS3.PFM", "JS_DTS3.PZK");
    }
    switch (custom.ClayNegativeRootRule) {
        case 1:
            pdt.form("JS_DTS11.PFM");
            break;
        case 0:
            pdt.form("JS_DTS10.PFM");
            pdt.field(99, input_figure(custom.ClayFailureAngle[1], 4, 1));
            break;
        case 2:
            pdt.form("JS_DTS12.PFM");
            pdt.form_with_drawing(false, "JS_DTS16.PFM", "JS_DTS16.PZK");
            break;
        case 3:
            pdt.form("JS_DTS13.PFM");
            break;
        default:
            break;
    }
    const int csm = cond.ClaySeismicMethod;
    switch (csm) {
        case 0:
            pdt.group(23);
            pdt.form("JS_DTS5.PFM");
            break;
        case 1:
            pdt.group(12);
            pdt.form("JS_DTS4.PFM");
            break;
        case 2:
            pdt.group(25);
            pdt.form("JS_DTS14.PFM");
            break;
        default:
            pdt.group(18);
            pdt.form("JS_DTS15.PFM");
    }
    if (csm == 0 || csm == 1) {
        pdt.form(cond.CompareSeabedBand == 1 ? "JS_DTSM1.PFM" : "JS_DTSM3.PFM");
    } else {
        pdt.form(cond.CompareSeabedBand == 1 ? "JS_DTSM2.PFM" : "JS_DTSM3.PFM");
    }
    pdt.form("JS_DTSDS.PFM");
    pdt.form(cond.CompareDeepLayers == 1 ? "JS_DTSM1.PFM" : "JS_DTSM3.PFM");
    if (cond.ClayFormulaSeismic == 0) {
        pdt.form("JS_DTS7.PFM");
        pdt.form("JS_DTS6.PFM");
    } else {
        pdt.form("JS_DTS8.PFM");
        pdt.form("JS_DTS9.PFM");
    }
    pdt.field(98, input_figure(custom.ConsolidationCoef, 4, 1));
    shindo_block(r, pdt);
}

void write_pressure_strengths(const LoadReport& r, PrintDataWriter& pdt) {
    const ConditionInput& cond = r.cond();
    const double delta = r.custom().WallFrictionAngle;
    const int first = r.active_first();
    const int end = r.active_end();
    pdt.group_start();
    if (!r.seismic) {
        pdt.page_form("JO_DTT1.PFM");
        slope_and_friction(r, pdt, true, delta);
        pdt.heading("JO_DTTHD.PFM");
        slope_and_friction(r, pdt, true, delta);
        for (int i = first; i < end; ++i) {
            const ActiveLayerWork& a = r.work.active_work[i];
            if (!printed_layer(a.thickness)) continue;
            pdt.form("JO_DTT2.PFM");
            strength_row_head(pdt, a.top_level, a.thickness, a.friction_angle, a.cohesion,
                              a.unit_weight_sub);
        }
        pdt.heading_end();
        pdt.end_of_list();
        return;
    }
    const int csm = cond.ClaySeismicMethod;
    const int m2 = csm == 2 ? seabed_band_count(r) : 0;
    pdt.group((r.work.active_row_count - first - 1) * 3 + 6 + (csm == 2 && m2 > 0 ? 2 : 0));
    pdt.page_form("JS_DTT1.PFM");
    slope_and_friction(r, pdt, true, delta);
    pdt.heading("JS_DTTHD.PFM");
    slope_and_friction(r, pdt, true, delta);
    const double W = r.water_level();
    const double S = r.seabed_level();
    for (int i = first; i < end; ++i) {
        const ActiveLayerWork& a = r.work.active_work[i];
        if (!printed_layer(a.thickness)) continue;
        const double B = a.top_level - a.thickness;
        pdt.form("JS_DTT2.PFM");
        strength_row_head(pdt, a.top_level, a.thickness, a.friction_angle, a.cohesion,
                          a.unit_weight_sub);
        // The k' and θ the row's pressures are computed with, "───" where they use none.
        const double kt = marked_coefficient(r, a.seismic_coef[0], a.seismic_coef_source[0]);
        const double kb = marked_coefficient(r, a.seismic_coef[1], a.seismic_coef_source[1]);
        const bool used[2] = {active_point_uses_angle(r, i, 0), active_point_uses_angle(r, i, 1)};
        const double k[2] = {kt, kb};
        for (int p = 0; p < 2; ++p) {
            if (used[p]) {
                pdt.field(8 + p, input_figure(k[p], 6, 2));
                pdt.fieldf(10 + p, "%6.1lf", active_point_angle(r, i, p));
            } else {
                pdt.field(8 + p, dashes(3));
                pdt.field(10 + p, dashes(3));
            }
        }
        const double before[2] = {active_coefficient_before_rounding(r, i, 0),
                                  active_coefficient_before_rounding(r, i, 1)};
        rounding_fields(pdt, 12, before, k, used);
        // Points whose strength takes θ = 0; strengths that are the seabed's, with its θ, or the
        // top's.
        for (int p = 0; p < 2; ++p) {
            const std::string zeroed = angle_zeroed_note(r, i, p);
            if (!zeroed.empty()) pdt.field(15 + p, zeroed);
            std::string taken;
            if (strength_from_seabed(r, i, p)) {
                taken = format("%sの土圧強度は海底面位置の値（k'sb = %s，θsb = %.1lf°）による",
                               end_name(p), input_figure(a.seabed_seismic_coef[0], 1, 2).c_str(),
                               seabed_point_angle(r, i));
            } else if (p == 1 && strength_from_top(r, i)) {
                taken = format("下端の土圧強度は上端の値（pa = %.3lf）による",
                               r.work.active_strength[i].strength_horizontal[0]);
            }
            if (!taken.empty()) pdt.field(17 + p, to_cp932(taken));
        }
        const bool banded =
            B < W && (csm == 0 || csm == 2) && a.friction_angle <= 0.0 && S - 10 <= B && B < S;
        if (banded && csm == 2) pdt.field(99, to_cp932("※"));
    }
    pdt.heading_end();
    pdt.footer();
    pdt.end_of_list();
    if (csm == 2 && m2 > 0) pdt.form("JS_DLMSG.PFM");
}

namespace {

// What the rows of the coefficient table share: the run, the page and the design's options.
struct CoefficientTable {
    const LoadReport& r;
    PrintDataWriter& pdt;
    bool backfill;    // the backfill's vertical force is taken
    bool at_rest;     // K0 replaces the sandy strengths (and the clayey ones in the normal case)
    std::string k0;   // the K0 text printed in place of Ka・cosδ
    std::string pre;  // "JO_" normal, "JS_" seismic
};

// The note of a sloped surcharge of a sandy row, into `field`.
void surcharge_note_field(const CoefficientTable& t, const ActiveLayerWork& a, int field) {
    const SurchargeNote note =
        sloped_surcharge_note(t.r, true, a.overburden, a.surcharge, a.wall_slope, a.surface_slope,
                              false, t.at_rest ? "pav の " : "");
    if (!note.empty()) t.pdt.field(field, note.line());
}

// A row of the normal case: Ka・cosδ and Ka・sinδ of a sandy layer (or K0), the two clayey
// formulas of a clayey one, and the strengths.
void normal_coefficient_row(const CoefficientTable& t, const ActiveLayerWork& a,
                            const ActiveStrengthRow& s, bool sandy,
                            const double (&coefficients)[4]) {
    PrintDataWriter& pdt = t.pdt;
    if (t.at_rest) {
        pdt.field(4, t.k0);
        pdt.field(5, t.k0);
        // Ka・sinδ stays for the vertical component, unless that is left out.
        for (int k = 2; k < 4; ++k) {
            if (sandy && t.backfill) {
                pdt.fieldf(4 + k, "%8.4lf", coefficients[k]);
            } else {
                pdt.field(4 + k, dashes(4));
            }
        }
        for (int k = 8; k <= 11; ++k) pdt.field(k, dashes(4));
    } else if (sandy) {
        for (int k = 0; k < 4; ++k) pdt.fieldf(4 + k, "%8.4lf", coefficients[k]);
        for (int k = 8; k <= 11; ++k) pdt.field(k, dashes(4));
    } else {
        for (int k = 4; k <= 7; ++k) pdt.field(k, dashes(4));
        pdt.fieldf(8, "%8.3lf", s.clay_formula_1[0]);
        pdt.fieldf(9, "%8.3lf", s.clay_formula_1[1]);
        if (t.r.cond().ClayFormulaNormal == 0) {
            pdt.fieldf(10, "%8.3lf", s.clay_formula_2[0]);
            pdt.fieldf(11, "%8.3lf", s.clay_formula_2[1]);
        } else {
            pdt.field(10, dashes(4));
            pdt.field(11, dashes(4));
        }
    }
    pdt.fieldf(12, "%8.3lf", s.strength_horizontal[0]);
    pdt.fieldf(13, "%8.3lf", s.strength_horizontal[1]);
    if (sandy && t.backfill) {
        pdt.fieldf(14, "%8.3lf", s.strength_vertical[0]);
        pdt.fieldf(15, "%8.3lf", s.strength_vertical[1]);
    } else {
        pdt.field(14, dashes(4));
        pdt.field(15, dashes(4));
    }
    if (sandy && (!t.at_rest || t.backfill)) surcharge_note_field(t, a, 16);
}

// A sandy row of the seismic case: the seismic coefficients (or K0) and the strengths.
void seismic_sandy_row(const CoefficientTable& t, const ActiveLayerWork& a,
                       const ActiveStrengthRow& s, const double (&coefficients)[4]) {
    PrintDataWriter& pdt = t.pdt;
    pdt.field(4, dashes(4));
    pdt.field(5, dashes(4));
    for (int k = 0; k < 4; ++k) {
        if (t.at_rest && k < 2) {
            pdt.field(6 + k, t.k0);
        } else if (t.at_rest && !t.backfill) {
            pdt.field(6 + k, dashes(4));
        } else {
            pdt.fieldf(6 + k, "%8.4lf", coefficients[k]);
        }
    }
    for (int k = 10; k <= 13; ++k) pdt.field(k, dashes(4));
    pdt.fieldf(14, "%8.3lf", s.strength_horizontal[0]);
    pdt.fieldf(15, "%8.3lf", s.strength_horizontal[1]);
    pdt.fieldf(16, "%8.3lf", s.strength_vertical[0]);
    pdt.fieldf(17, "%8.3lf", s.strength_vertical[1]);
    if (!t.at_rest || t.backfill) surcharge_note_field(t, a, 22);
}

// The clayey formulas of one end of a seismic row (top 0, bottom 1): its failure angle, (式-1)
// and (式-2), or ※ where the strength is interpolated over the band below the seabed.
void seismic_clay_end(const CoefficientTable& t, const ActiveLayerWork& a,
                      const ActiveStrengthRow& s, int p, bool interpolated) {
    PrintDataWriter& pdt = t.pdt;
    failure_angle_field(t.r, pdt, 4 + p, a.failure_angles[p], interpolated);
    pdt.field(6 + p, dashes(4));
    pdt.field(8 + p, dashes(4));
    if (interpolated) {
        pdt.field(10 + p, dashes(4));
        pdt.field(12 + p, dashes(4));
        pdt.field(98 + p, to_cp932("※"));
        return;
    }
    pdt.fieldf(10 + p, "%8.3lf", s.clay_formula_1[p]);
    if (t.r.cond().ClayFormulaSeismic == 0) {
        pdt.fieldf(12 + p, "%8.3lf", s.clay_formula_2[p]);
    } else {
        pdt.field(12 + p, dashes(4));
    }
}

// A clayey row of the seismic case: both ends' formulas, the strengths, and the notes of a
// point whose failure-angle root is negative or whose strength is taken from elsewhere.
void seismic_clay_row(const CoefficientTable& t, int i, double T, double B) {
    const LoadReport& r = t.r;
    PrintDataWriter& pdt = t.pdt;
    const ConditionInput& cond = r.cond();
    const ActiveLayerWork& a = r.work.active_work[i];
    const ActiveStrengthRow& s = r.work.active_strength[i];
    const int csm = cond.ClaySeismicMethod;
    const double S = r.seabed_level();
    seismic_clay_end(t, a, s, 0, csm == 2 && S - 10 < T && T <= S);
    seismic_clay_end(t, a, s, 1, (csm == 0 || csm == 2) && S - 10 <= B && B < S);
    pdt.fieldf(14, "%8.3lf", s.strength_horizontal[0]);
    pdt.fieldf(15, "%8.3lf", s.strength_horizontal[1]);
    pdt.field(16, dashes(4));
    pdt.field(17, dashes(4));
    // (式-1) at a point whose failure-angle root is negative; a strength that is not the
    // point's own but the seabed strength compared with, or the top's.
    const bool drops_cohesion = r.custom().ClayNegativeRootRule == 3;
    for (int p = 0; p < 2; ++p) {
        if (active_point_angle_zeroed(r, i, p)) {
            pdt.field(20 + p,
                      to_cp932(format("%s (式-1) = %s：崩壊角の√内が負のため ζ = 45.0°，θ = 0%s",
                                      end_name(p), drops_cohesion ? "Σγh + w" : "Σγh + w - 2c",
                                      drops_cohesion ? "，c の項なし" : "")));
        }
        std::string taken;
        if (strength_from_seabed(r, i, p)) {
            taken = format("%s pa = %.3lf：海底面位置の値（下表）を採る（k'sb = %s，θsb = %.1lf°）",
                           end_name(p), s.strength_horizontal[p],
                           input_figure(a.seabed_seismic_coef[0], 1, 2).c_str(),
                           seabed_point_angle(r, i));
        } else if (p == 1 && strength_from_top(r, i)) {
            taken =
                format("下端 pa = %.3lf：上端の値を採る（下端の (式-1)%s による値より大きい）",
                       s.strength_horizontal[1], cond.ClayFormulaSeismic == 0 ? "，(式-2)" : "");
        }
        if (!taken.empty()) pdt.field(23 + p, to_cp932(taken));
    }
}

// The seismic case's table of the strengths at the seabed band, after the coefficient table,
// where the clayey method compares or interpolates over it.
void seabed_band_tables(const LoadReport& r, PrintDataWriter& pdt, int m) {
    const ConditionInput& cond = r.cond();
    const int csm = cond.ClaySeismicMethod;
    if (!r.seismic || csm == 1 || m == 0) return;
    if (csm == 0) {
        pdt.form("JS_10MSG.PFM");
        write_seabed_strengths(r, pdt, m, 1);
    } else if (csm == 3 && cond.CompareSeabedBand == 1) {
        write_seabed_strengths(r, pdt, m, 0);
    } else if (csm == 2) {
        pdt.form("JS_HKMSG.PFM");
        write_seabed_strengths(r, pdt, m, 2);
    }
}

}  // namespace

void write_pressure_coefficient_tables(const LoadReport& r, PrintDataWriter& pdt) {
    const ConditionInput& cond = r.cond();
    const int first = r.active_first();
    const int end = r.active_end();
    const int L = r.work.active_row_count - first;
    const int csm = cond.ClaySeismicMethod;
    const int m = r.seismic && csm != 1 ? seabed_band_count(r) : 0;
    if (!r.seismic) {
        pdt.group(2 * L + 3 + (cond.AtRestInWave == 1 ? 1 : 0));
    } else {
        pdt.group(2 * L + 3 + (csm != 1 && m > 0 ? 2 : 0));
    }
    // The at-rest option replaces the sandy strengths in every case and the clayey ones in the
    // normal case: the rows then print K0 in place of Ka・cosδ.
    const bool at_rest = cond.AtRestInWave == 1;
    const CoefficientTable t{r,
                             pdt,
                             r.custom().BackfillVerticalForce == 0,
                             at_rest,
                             at_rest ? at_rest_text(r) : "",
                             r.seismic ? "JS_" : "JO_"};
    pdt.group_start();
    pdt.form(t.pre + (t.backfill ? "DTK1.PFM" : "DTK11.PFM"));
    at_rest_field(r, pdt);
    pdt.heading(t.pre + (t.backfill ? "DTKHD.PFM" : "DTHD1.PFM"));
    at_rest_field(r, pdt);
    for (int i = first; i < end; ++i) {
        const ActiveLayerWork& a = r.work.active_work[i];
        const ActiveStrengthRow& s = r.work.active_strength[i];
        if (!printed_layer(a.thickness)) continue;
        const double T = a.top_level;
        const double B = T - a.thickness;
        const bool sandy = a.friction_angle > 0.0;
        pdt.form(t.pre + (t.backfill ? "DTK2.PFM" : "DTK21.PFM"));
        pdt.fieldf(0, "%7.3lf", T);
        pdt.fieldf(1, "%7.3lf", B);
        pdt.fieldf(2, "%8.3lf", round_decimal(a.surcharge[0], 2) + a.overburden[0]);
        pdt.fieldf(3, "%8.3lf", round_decimal(a.surcharge[1], 2) + a.overburden[1]);
        const double coefficients[4] = {s.ka_horizontal[0], s.ka_horizontal[1], s.ka_vertical[0],
                                        s.ka_vertical[1]};
        if (!r.seismic) {
            normal_coefficient_row(t, a, s, sandy, coefficients);
        } else if (sandy) {
            seismic_sandy_row(t, a, s, coefficients);
        } else {
            seismic_clay_row(t, i, T, B);
        }
    }
    if (!r.seismic && at_rest) pdt.form("JO_DTKM.PFM");
    pdt.heading_end();
    pdt.end_of_list();
    seabed_band_tables(r, pdt, m);
}

void write_seabed_strengths(const LoadReport& r, PrintDataWriter& pdt, int m, int position) {
    const ConditionInput& cond = r.cond();
    const int csm = cond.ClaySeismicMethod;
    const bool two_formulas = cond.ClayFormulaSeismic == 0;
    // Level, q + e1, e2, a, b at the seabed (p = 0) or 10 m below it (p = 1).
    auto values = [&](int i, int p, int k0) {
        const ActiveLayerWork& w = r.work.active_work[i];
        const ActiveStrengthRow& s = r.work.active_strength[i];
        const double level = p == 0 ? w.top_level : w.top_level - w.thickness;
        const double q = round_decimal(w.surcharge[p], 2);
        const double a = p == 0 ? s.seabed_formula_1 : s.clay_formula_1[1];
        const double b = p == 0 ? s.seabed_formula_2 : s.clay_formula_2[1];
        const double e1 = w.zone_overburden[p];
        const double e2 = w.zone_cohesion[p];
        pdt.fieldf(k0, "%7.3lf", level);
        pdt.fieldf(k0 + 1, "%8.3lf", q + e1);
        pdt.fieldf(k0 + 3, "%8.3lf", e2);
        pdt.fieldf(k0 + 4, "%8.3lf", a);
        if (two_formulas) {
            pdt.fieldf(k0 + 5, "%8.3lf", b);
        } else {
            pdt.field(k0 + 5, dashes(4));
        }
        pdt.fieldf(k0 + 6, "%8.3lf", a > b ? a : b);
    };
    if (csm == 0 || csm == 3) {
        pdt.group(m + 3);
        pdt.form("JS_TOK1.PFM");
        pdt.field(99, to_cp932(position == 0 ? "(海底面位置での土圧強度)"
                                             : "(海底面下－１０ｍ位置での土圧強度)"));
    } else {
        pdt.group(2 * m + 3);
        pdt.form("JS_TOK4.PFM");
    }
    for (int i = r.active_first(); i < r.active_end(); ++i) {
        if (!seabed_band_row(r, i, false)) continue;
        if (csm == 0 || csm == 3) {
            pdt.form("JS_TOK2.PFM");
            values(i, position == 0 ? 0 : 1, 0);
        } else {
            pdt.form("JS_TOK5.PFM");
            values(i, 0, 0);
            values(i, 1, 7);
        }
    }
}

void write_pressure_diagram_pages(const LoadReport& r, PrintDataWriter& pdt) {
    if (!r.seismic) {
        pdt.form_with_drawing(true, "JO_DTJ.PFM", "JO_DTJ.PZK");
        pdt.field(99, "");
        at_rest_field(r, pdt);
        return;
    }
    pdt.form_with_drawing(true, "JS_DTJ.PFM", "JS_DTJ.PZK");
    pdt.field(99, "");
    at_rest_field(r, pdt);
    shindo_block(r, pdt);
}

void write_pressure_strengths_2(const LoadReport& r, PrintDataWriter& pdt) {
    const double delta = -r.custom().WallFrictionAngle;
    const char* first_form = r.seismic ? "JS_DTT1.PFM" : "JO_DTT1.PFM";
    const char* heading = r.seismic ? "JS_DTTHD.PFM" : "JO_DTTHD.PFM";
    const char* row_form = r.seismic ? "JS_DTT2.PFM" : "JO_DTT2.PFM";
    pdt.group_start();
    pdt.page_form(first_form);
    slope_and_friction(r, pdt, false, delta);
    pdt.heading(heading);
    slope_and_friction(r, pdt, false, delta);
    for (int i = r.passive_first(); i < r.passive_end(); ++i) {
        const PassiveLayerWork& p = r.work.passive_work[i];
        if (!printed_layer(p.thickness)) continue;
        pdt.form(row_form);
        strength_row_head(pdt, p.top_level, p.thickness, p.friction_angle, p.cohesion,
                          p.unit_weight_sub);
        if (r.seismic && passive_point_uses_angle(r, i)) {
            pdt.field(8, input_figure(p.seismic_coef[0], 6, 2));
            pdt.field(9, input_figure(p.seismic_coef[1], 6, 2));
            pdt.fieldf(10, "%6.1lf", degrees_1(p.seismic_angle[0]));
            pdt.fieldf(11, "%6.1lf", degrees_1(p.seismic_angle[1]));
            const double before[2] = {passive_coefficient_before_rounding(r, i, 0),
                                      passive_coefficient_before_rounding(r, i, 1)};
            const bool shown[2] = {true, true};
            rounding_fields(pdt, 12, before, p.seismic_coef.data(), shown);
        } else if (r.seismic) {
            for (int k = 8; k <= 11; ++k) pdt.field(k, dashes(3));
        }
    }
    pdt.heading_end();
    pdt.end_of_list();
}

void write_passive_strengths(const LoadReport& r, PrintDataWriter& pdt) {
    const int P = r.work.passive_row_count - r.passive_first();
    const bool at_rest = r.cond().AtRestInWave == 1;
    pdt.group(2 * P + 3 + (at_rest ? 1 : 0));
    pdt.group_start();
    pdt.form("JU_DTP1.PFM");
    at_rest_field(r, pdt);
    // In the seismic cases too the at-rest option replaces the passive strengths.
    if (at_rest && r.seismic) pdt.field(96, to_cp932("地震時"));
    pdt.heading("JU_DTPHD.PFM");
    at_rest_field(r, pdt);
    for (int i = r.passive_first(); i < r.passive_end(); ++i) {
        const PassiveLayerWork& p = r.work.passive_work[i];
        const PassiveStrengthRow& s = r.work.passive_strength[i];
        if (!printed_layer(p.thickness)) continue;
        pdt.form("JU_DTP2.PFM");
        pdt.fieldf(0, "%7.3lf", p.top_level);
        pdt.fieldf(1, "%7.3lf", p.top_level - p.thickness);
        pdt.fieldf(2, "%8.3lf", p.overburden[0]);
        pdt.fieldf(3, "%8.3lf", p.overburden[1]);
        if (at_rest) {
            pdt.field(4, at_rest_text(r));
            pdt.field(5, at_rest_text(r));
        } else if (p.friction_angle > 0.0) {
            pdt.fieldf(4, "%8.4lf", s.kp[0]);
            pdt.fieldf(5, "%8.4lf", s.kp[1]);
        } else {
            pdt.field(4, dashes(4));
            pdt.field(5, dashes(4));
        }
        pdt.fieldf(6, "%8.3lf", s.strength[0]);
        pdt.fieldf(7, "%8.3lf", s.strength[1]);
        // The table's Σγh leaves out the surcharge the strengths take.
        const SurchargeNote note =
            !at_rest && p.friction_angle > 0.0
                ? sloped_surcharge_note(r, false, p.overburden, p.surcharge, p.wall_slope,
                                        p.surface_slope, true, "")
                : surcharge_note(p.overburden, p.surcharge);
        if (!note.empty()) {
            pdt.field(8, note.terms);
            pdt.field(9, note.values);
        }
    }
    if (at_rest) pdt.form("JO_DTKM.PFM");
    pdt.heading_end();
    pdt.end_of_list();
}

}  // namespace kostra
