// The apparent seismic coefficient of the soil layers in the seismic cases: the method page and
// the coefficient tables of both sides with the interpolation tables near the seabed.
#include <cmath>

#include "common/cp932.h"
#include "common/numbers.h"
#include "common/print_data.h"
#include "common/text_file.h"
#include "common/tolerances.h"
#include "reports/loadsht/loadsht.h"
#include "workcommon/numeric_helpers.h"

namespace kostra {
namespace {

// One listed active row with the rules of the coefficient tables.
struct ActiveRowView {
    // T is the top level, H the thickness and B the bottom level, found as T - H.
    double T, B, H;
    // clayey means a friction angle below kSameValue. near_top and near_bottom mean the point lies
    // in the 10 m band below the seabed. top_shown and bottom_shown apply the clay rule of
    // ClaySeismicMethod.
    bool clayey, near_top, near_bottom, top_shown, bottom_shown;
    // kt and kb are the stored coefficients as marked_coefficient gives them. theta_t and theta_b
    // are in degrees and are 0 where the collapse-angle root is negative.
    double kt, kb, theta_t, theta_b;
    bool used_t, used_b;  // the strengths at top and bottom use k' and θ
};

// Gathers, once per row, the values and display rules that the Arai-Yokoi, two-term and standard
// row writers all read.
ActiveRowView active_row_view(const LoadReport& r, int i) {
    const ActiveLayerWork& a = r.work.active_work[i];
    const double S = r.seabed_level();
    const int csm = r.cond().ClaySeismicMethod;
    ActiveRowView v;
    v.T = a.top_level;
    v.H = a.thickness;
    v.B = v.T - v.H;
    v.clayey = a.friction_angle < kSameValue;
    // The top end counts when it sits at the seabed within kSameLevel. With S = -12, T = -15 and T
    // = -12 are near, but T = -22 and T = -23 are not.
    v.near_top = S - 10 < v.T && (v.T < S || std::fabs(v.T - S) < kSameLevel);
    // Both ends are strict here, so a bottom exactly at the seabed is not near it.
    v.near_bottom = S - 10 < v.B && v.B < S;
    // A top is hidden only under ClaySeismicMethod 2, and only for a clayey top in the band.
    v.top_shown = csm != 2 || !v.clayey || !v.near_top;
    // A bottom is hidden under ClaySeismicMethod 0 or 2 when it is a clayey bottom in the band.
    v.bottom_shown = (csm != 0 && csm != 2) || !v.clayey || !v.near_bottom;
    // A source-2 value goes through marked_coefficient, so the table shows it as the strength
    // takes it, rounded where the custom rounding asks.
    v.kt = marked_coefficient(r, a.seismic_coef[0], a.seismic_coef_source[0]);
    v.kb = marked_coefficient(r, a.seismic_coef[1], a.seismic_coef_source[1]);
    v.theta_t = active_point_angle(r, i, 0);
    v.theta_b = active_point_angle(r, i, 1);
    v.used_t = active_point_uses_angle(r, i, 0);
    v.used_b = active_point_uses_angle(r, i, 1);
    return v;
}

// Fields 0 to 2 of every row form: the top level, the bottom level and the thickness.
void levels(PrintDataWriter& pdt, double T, double B, double H) {
    pdt.fieldf(0, "%7.3lf", T);
    pdt.fieldf(1, "%7.3lf", B);
    pdt.fieldf(2, "%6.3lf", H);
}

// Writes three dashes in place of the coefficient when it is dashed, and the input-style figure
// otherwise.
void coefficient_or_dash(PrintDataWriter& pdt, int field, double k, bool dashed) {
    if (dashed) {
        pdt.field(field, dashes(3));
    } else {
        pdt.field(field, input_figure(k, 6, 2));
    }
}

// The angle is already in degrees and is printed to one decimal.
void angle_or_dash(PrintDataWriter& pdt, int field, double deg, bool dashed) {
    if (dashed) {
        pdt.field(field, dashes(3));
    } else {
        pdt.fieldf(field, "%6.1lf", deg);
    }
}

// The values before the rounding of the row's k' that the rounding changed.
void active_rounding_fields(const LoadReport& r, PrintDataWriter& pdt, int i,
                            const ActiveRowView& v, int field, const bool visible[2]) {
    // Each slot is NaN where the rounding is off or no formula value rounds to the stored one, so
    // rounding_fields skips it.
    const double before[2] = {active_coefficient_before_rounding(r, i, 0),
                              active_coefficient_before_rounding(r, i, 1)};
    const double shown[2] = {v.kt, v.kb};
    rounding_fields(pdt, field, before, shown, visible);
}

// Fields field (top) and field + 1 (bottom): the lines under a row whose θ the strength takes as 0.
void angle_zeroed_fields(const LoadReport& r, PrintDataWriter& pdt, int i, int field) {
    // p = 0 is the top and p = 1 the bottom. An empty note leaves its field untouched.
    for (int p = 0; p < 2; ++p) {
        const std::string note = angle_zeroed_note(r, i, p, true);
        if (!note.empty()) pdt.field(field + p, note);
    }
}

// One Arai-Yokoi row. Fields 12 to 14 hold the values before rounding and fields 15 and 16 hold
// the θ = 0 notes.
void arai_yokoi_row(const LoadReport& r, PrintDataWriter& pdt, int i) {
    const ActiveLayerWork& a = r.work.active_work[i];
    const ActiveRowView v = active_row_view(r, i);
    const double W = r.water_level();
    pdt.form("ARAYOKO2.PFM");
    levels(pdt, v.T, v.B, v.H);
    pdt.field(3, input_figure(a.unit_weight_sat, 8, 3));
    pdt.field(4, input_figure(a.unit_weight_sub, 8, 3));
    // A top above the water level W has no overburden under water, so both overburden fields are
    // dashed.
    if (v.T > W) {
        pdt.field(5, dashes(4));
        pdt.field(6, dashes(4));
    } else {
        pdt.fieldf(5, "%8.3lf", a.overburden_sat_above);
        pdt.fieldf(6, "%8.3lf", a.overburden_sub_above);
    }
    // Only the bottom surcharge, rounded to 2 decimals, is printed. It is the same w_row that
    // formula_coefficient takes for this method.
    pdt.fieldf(7, "%8.2lf", round_decimal(a.surcharge[1], 2));
    // A top shows its k' only when it is at or below W, passes the clay rule and uses the angle. A
    // bottom needs to be strictly below W.
    const bool visible[2] = {!(v.T > W || !v.top_shown || !v.used_t),
                             !(v.B >= W || !v.bottom_shown || !v.used_b)};
    coefficient_or_dash(pdt, 8, v.kt, !visible[0]);
    coefficient_or_dash(pdt, 9, v.kb, !visible[1]);
    // Angles are dashed only when unused, so an angle can still show beside a dashed coefficient,
    // such as above water.
    angle_or_dash(pdt, 10, v.theta_t, !v.used_t);
    angle_or_dash(pdt, 11, v.theta_b, !v.used_b);
    active_rounding_fields(r, pdt, i, v, 12, visible);
    angle_zeroed_fields(r, pdt, i, 15);
}

// One two-term row. Fields 14 to 16 hold the values before rounding and fields 17 and 18 hold the
// notes.
void niken_row(const LoadReport& r, PrintDataWriter& pdt, int i) {
    const ActiveLayerWork& a = r.work.active_work[i];
    const ActiveRowView v = active_row_view(r, i);
    const double W = r.water_level();
    const double gw = r.cond().WaterUnitWeight;
    pdt.form("NIKEN2.PFM");
    levels(pdt, v.T, v.B, v.H);
    pdt.field(3, input_figure(a.unit_weight_sub, 8, 3));
    // Overburden at the top and at the bottom of the row.
    pdt.fieldf(4, "%8.3lf", a.overburden[0]);
    pdt.fieldf(5, "%8.3lf", a.overburden[1]);
    pdt.fieldf(6, "%8.2lf", round_decimal(a.surcharge[0], 2));
    pdt.fieldf(7, "%8.2lf", round_decimal(a.surcharge[1], 2));
    // Same visibility rule as the Arai-Yokoi row, written in positive form.
    const bool visible[2] = {v.T <= W && v.top_shown && v.used_t,
                             v.B < W && v.bottom_shown && v.used_b};
    // Above water, the water pressure and k' are dashed together. Otherwise field 8 is γw·hw; for
    // example, γw = 10.1 and a depth of 2.5 print 25.250.
    if (v.T > W) {
        pdt.field(8, dashes(4));
        pdt.field(10, dashes(3));
    } else {
        pdt.fieldf(8, "%8.3lf", gw * a.water_depth[0]);
        coefficient_or_dash(pdt, 10, v.kt, !visible[0]);
    }
    // The bottom follows the same rule with B >= W, so a bottom exactly at the water level is
    // dashed.
    if (v.B >= W) {
        pdt.field(9, dashes(4));
        pdt.field(11, dashes(3));
    } else {
        pdt.fieldf(9, "%8.3lf", gw * a.water_depth[1]);
        coefficient_or_dash(pdt, 11, v.kb, !visible[1]);
    }
    angle_or_dash(pdt, 12, v.theta_t, !v.used_t);
    angle_or_dash(pdt, 13, v.theta_b, !v.used_b);
    active_rounding_fields(r, pdt, i, v, 14, visible);
    angle_zeroed_fields(r, pdt, i, 17);
}

// One standard row. Fields 8 to 10 hold the values before rounding and fields 11 and 12 hold the
// notes.
void standard_row(const LoadReport& r, PrintDataWriter& pdt, int i) {
    const ActiveLayerWork& a = r.work.active_work[i];
    const ActiveRowView v = active_row_view(r, i);
    const double W = r.water_level();
    pdt.form("HYOJN2.PFM");
    levels(pdt, v.T, v.B, v.H);
    pdt.field(3, input_figure(a.unit_weight_sat, 8, 3));
    // Unlike the other two methods, a top lying at the water level within kSameValue is also
    // dashed.
    const bool visible[2] = {
        !(v.T > W || std::fabs(v.T - W) < kSameValue || !v.top_shown || !v.used_t),
        !(v.B >= W || !v.bottom_shown || !v.used_b)};
    coefficient_or_dash(pdt, 4, v.kt, !visible[0]);
    coefficient_or_dash(pdt, 5, v.kb, !visible[1]);
    angle_or_dash(pdt, 6, v.theta_t, !v.used_t);
    angle_or_dash(pdt, 7, v.theta_b, !v.used_b);
    active_rounding_fields(r, pdt, i, v, 8, visible);
    angle_zeroed_fields(r, pdt, i, 11);
}

// A row of the interpolation tables: a clayey row reaching into the band 10 m below the seabed.
bool in_interpolation_band(const LoadReport& r, int i) {
    // A row is in the band when it is clayey, printed, ends below the seabed and has its top above
    // S - 10. With S = -12, T = -10 and H = 5 give B = -15, so the row is in the band.
    const ActiveLayerWork& a = r.work.active_work[i];
    const double S = r.seabed_level();
    const double B = a.top_level - a.thickness;
    return B < S && S - 10 < a.top_level && !(a.friction_angle > kSameValue) &&
           printed_layer(a.thickness);
}

// The table heads of a side: first form, the side's caption, the design coefficient, and for
// the Arai-Yokoi proposal the head value; then the repeated heading.
void coefficient_heads(const LoadReport& r, PrintDataWriter& pdt, const char* caption,
                       const double* head_value) {
    // Method 3 takes the Arai-Yokoi forms, method 2 the two-term forms, and every other value the
    // standard forms.
    const int method = r.cond().ApparentSeismicMethod;
    const char* first = method == 3 ? "ARAYOKO1.PFM" : method == 2 ? "NIKEN1.PFM" : "HYOJN1.PFM";
    const char* heading = method == 3   ? "ARAYOKOH.PFM"
                          : method == 2 ? "NIKEN_HD.PFM"
                                        : "HYOJN_HD.PFM";
    // The values are filled into the first form and again after the repeated heading is set, so
    // both carry field 98 and, for method 3, field 97.
    auto values = [&] {
        pdt.field(98, input_figure(r.cond().DesignSeismicEarth, 6, 2));
        if (method == 3) {
            if (head_value) {
                pdt.fieldf(97, "%8.3lf", *head_value);
            } else {
                // With no head value, such as a side without layers, field 97 is written empty.
                pdt.field(97, "");
            }
        }
    };
    pdt.form(first);
    pdt.field(99, to_cp932(caption));
    values();
    pdt.heading(heading);
    values();
}

}  // namespace

// Reports whether the strength at point p (0 top, 1 bottom) of active row i uses k' and θ. The
// table writers and the zeroing test both read it.
bool active_point_uses_angle(const LoadReport& r, int i, int p) {
    const ActiveLayerWork& a = r.work.active_work[i];
    if (a.friction_angle > 0.0) {
        // Ka・cosδ gives way to K0 under the at-rest option; Ka・sinδ stays unless the back-fill's
        // vertical force is left out.
        return r.cond().AtRestInWave != 1 || r.custom().BackfillVerticalForce == 0;
    }
    // z is the depth of the point below the seabed. With S = -12 and a top at -15, z = 3. A point
    // above the seabed gives a negative z.
    const double S = r.seabed_level();
    const double z = p == 0 ? S - a.top_level : S - (a.top_level - a.thickness);
    // Clay 10 m or more below the seabed takes no angle.
    if (z >= 10.0) return false;
    const int csm = r.cond().ClaySeismicMethod;
    // A clay top in the band loses the angle only under ClaySeismicMethod 2.
    if (p == 0) return csm != 2;
    // A clay bottom loses the angle under methods 0 and 2 only when it is strictly below the
    // seabed, so a bottom at the seabed keeps it.
    return !(z > kSameValue && (csm == 0 || csm == 2));
}

// Passive rows use the angle only for frictional soil, and only when the at-rest option is not 1.
bool passive_point_uses_angle(const LoadReport& r, int i) {
    return r.work.passive_work[i].friction_angle > 0.0 && r.cond().AtRestInWave != 1;
}

// θ is zeroed only in a seismic case, for clay, under ClayNegativeRootRule 1 or 3, and where the
// point uses the angle at all.
bool active_point_angle_zeroed(const LoadReport& r, int i, int p) {
    const ActiveLayerWork& a = r.work.active_work[i];
    const int rule = r.custom().ClayNegativeRootRule;
    if (!r.seismic || a.friction_angle > 0.0 || (rule != 1 && rule != 3) ||
        !active_point_uses_angle(r, i, p))
        return false;
    const double c = a.cohesion[p];
    // A cohesion below kNoLoad counts as a negative root outright, before anything is divided by
    // 2c.
    if (c < kNoLoad) return true;
    const double k = marked_coefficient(r, a.seismic_coef[p], a.seismic_coef_source[p]);
    const double theta = seismic_angle_degrees(k) * kPi / 180.0;
    const double w = round_decimal(a.surcharge[p], 2);
    // Checks whether the root term 1 - tanθ(σ + 2w)/(2c) is negative, with θ taken from the angle
    // rounded to 0.1°. For k = 0.2 the angle is 11.3°, so tanθ ≈ 0.1998. With σ = 100, w = 10 and
    // c = 10 the term is 1 - 0.1998·120/20 ≈ -0.199, so θ becomes 0.
    return 1.0 - std::tan(theta) * (a.overburden[p] + 2.0 * w) / (2.0 * c) < 0.0;
}

// Returns 0 for a zeroed point and otherwise atan of the marked k', in degrees rounded to one
// decimal.
double active_point_angle(const LoadReport& r, int i, int p) {
    if (active_point_angle_zeroed(r, i, p)) return 0.0;
    const ActiveLayerWork& a = r.work.active_work[i];
    return seismic_angle_degrees(
        marked_coefficient(r, a.seismic_coef[p], a.seismic_coef_source[p]));
}

// Empty unless θ is zeroed. The narrow form suits the table rows, and the wide form also states
// k'.
std::string angle_zeroed_note(const LoadReport& r, int i, int p, bool narrow) {
    if (!active_point_angle_zeroed(r, i, p)) return "";
    const ActiveLayerWork& a = r.work.active_work[i];
    const double k = marked_coefficient(r, a.seismic_coef[p], a.seismic_coef_source[p]);
    const char* end = p == 0 ? "上端" : "下端";
    if (narrow) {
        return to_cp932(format("%s θ = 0.0°（崩壊角の√内が負：θ = %.1lf° は用いない）", end,
                               seismic_angle_degrees(k)));
    }
    return to_cp932(
        format("%s θ = 0.0°：崩壊角の式の√内が負のため θ = 0 とする（k' = %s の "
               "θ = %.1lf° は用いない）",
               end, input_figure(k, 1, 2).c_str(), seismic_angle_degrees(k)));
}

namespace {

// k' by the formula of the method, as LOADWORK finds it before rounding; NaN for a direct input.
// a: overburden Σγh at the point, hw: its depth below the water, w: the surcharge there, w_row:
// the surcharge the Arai-Yokoi formula takes for the row.
template <class Work>
double formula_coefficient(const LoadReport& r, const Work& l, double a, double hw, double w,
                           double w_row) {
    // Returns k' before rounding by the method's formula, or NaN where no formula applies.
    const ConditionInput& cond = r.cond();
    const double k = cond.DesignSeismicEarth;
    // γsat/(γsat - 10)·k; for example, γsat = 18 and k = 0.15 give 0.3375. A γsat of 10 or less
    // gives NaN instead of a division by zero or a negative value.
    const double general =
        l.unit_weight_sat > 10.0 ? l.unit_weight_sat / (l.unit_weight_sat - 10.0) * k : NAN;
    switch (cond.ApparentSeismicMethod) {
        case 1:
            return general;
        case 2:
            // An overburden below kNoLoad falls back to the general formula.
            if (a < kNoLoad) return general;
            if (a + w == 0.0) return NAN;
            // (γw·hw + a + w)/(a + w)·k; for example, γw = 10, hw = 5, a = 40, w = 10 and k = 0.15
            // give 100/50·0.15 = 0.30.
            return (cond.WaterUnitWeight * hw + a + w) / (a + w) * k;
        case 3: {
            // Takes the submerged weights over the saturated weights of the row, with the row's
            // own thickness. A zero denominator gives NaN.
            const double den = 2.0 * (l.overburden_air_above + l.overburden_sub_above + w_row) +
                               l.unit_weight_sub * l.thickness;
            if (den == 0.0) return NAN;
            return (2.0 * (l.overburden_air_above + l.overburden_sat_above + w_row) +
                    l.unit_weight_sat * l.thickness) /
                   den * k;
        }
        // Method 0, a directly input coefficient, has no formula.
        default:
            return NAN;
    }
}

// Values before rounding exist only when SeismicRounding is 1 and the method is not a direct
// input.
bool rounding_to_05(const LoadReport& r) {
    return r.custom().SeismicRounding == 1 && r.cond().ApparentSeismicMethod != 0;
}

// Equality within kArithmeticNoise, for comparing rounded coefficients.
bool same(double a, double b) {
    return std::fabs(a - b) < kArithmeticNoise;
}

}  // namespace

// Returns the unrounded k' of active point p where the rounding produced the stored value, and NaN
// otherwise.
double active_coefficient_before_rounding(const LoadReport& r, int i, int p) {
    if (!rounding_to_05(r)) return NAN;
    const ActiveLayerWork& a = r.work.active_work[i];
    // The surcharge is rounded to 2 decimals, as the tables print it, before it enters the
    // formula.
    const double w = round_decimal(a.surcharge[p], 2);
    const double f = formula_coefficient(r, a, a.overburden[p], a.water_depth[p], w,
                                         round_decimal(a.surcharge[1], 2));
    const double stored = a.seismic_coef[p];
    // The rounded formula value, or a value interpolated below the seabed that is rounded when
    // the strength takes it.
    if (std::isfinite(f) && same(round_seismic_coefficient(1, 1, f), stored)) return f;
    // An interpolated value (source 2) that marked_coefficient would change is itself the value
    // before rounding.
    if (a.seismic_coef_source[p] == 2 &&
        !same(marked_coefficient(r, stored, a.seismic_coef_source[p]), stored))
        return stored;
    return NAN;
}

namespace {

// k'sb of an interpolation table (the seabed value of a clayey row in the band below the seabed)
// before the rounding to steps of 0.05, NaN where the rounding is off or did not make it.
double seabed_coefficient_before_rounding(const LoadReport& r, int i) {
    // Returns the seabed k' of a band row before rounding, or NaN where the rounding is off or did
    // not produce it.
    if (!rounding_to_05(r)) return NAN;
    const ConditionInput& cond = r.cond();
    const ActiveLayerWork& a = r.work.active_work[i];
    const double k = cond.DesignSeismicEarth;
    // The general formula is the default. Method 2 without zone overburden keeps it.
    double f = a.unit_weight_sat > 10.0 ? a.unit_weight_sat / (a.unit_weight_sat - 10.0) * k : NAN;
    if (cond.ApparentSeismicMethod == 2 && a.zone_overburden[0] >= kNoLoad) {
        // HarbourWaterPosition 1 measures from the seabed, so hw is 0. Otherwise hw is the water
        // level minus the seabed level.
        const double hw =
            r.custom().HarbourWaterPosition == 1 ? 0.0 : r.water_level() - r.seabed_level();
        const double w = round_decimal(a.surcharge[0], 2);
        const double s = a.zone_overburden[0];
        f = (cond.WaterUnitWeight * hw + s + w) / (s + w) * k;
    } else if (cond.ApparentSeismicMethod == 3) {
        const double w = round_decimal(a.surcharge[1], 2);
        f = (2.0 * (a.overburden_air_above + a.seabed_overburden_sat + w) +
             a.unit_weight_sat * 10.0) /
            (2.0 * (a.overburden_air_above + a.seabed_overburden_sub + w) +
             a.unit_weight_sub * 10.0) *
            k;
    }
    // Accepted only when rounding f reproduces the stored seabed coefficient.
    return std::isfinite(f) && same(round_seismic_coefficient(1, 1, f), a.seabed_seismic_coef[0])
               ? f
               : NAN;
}

// Field `field` of an interpolation row: k'sb before the rounding where the rounding changed it.
void seabed_rounding_field(const LoadReport& r, PrintDataWriter& pdt, int i, int field) {
    // Only the top slot is used. The bottom is NaN and hidden, so at most field itself is written.
    const double before[2] = {seabed_coefficient_before_rounding(r, i), NAN};
    const double shown[2] = {r.work.active_work[i].seabed_seismic_coef[0], 0.0};
    const bool visible[2] = {true, false};
    rounding_fields(pdt, field, before, shown, visible);
}

}  // namespace

double passive_coefficient_before_rounding(const LoadReport& r, int i, int p) {
    if (!rounding_to_05(r)) return NAN;
    const PassiveLayerWork& l = r.work.passive_work[i];
    const double f = formula_coefficient(r, l, l.overburden[p], l.water_depth[p], l.surcharge[p],
                                         l.surcharge[p]);
    // Passive rows keep no source marker, so only the formula test applies.
    return std::isfinite(f) && same(round_seismic_coefficient(1, 1, f), l.seismic_coef[p]) ? f
                                                                                           : NAN;
}

// Writes the values before rounding: field for the top, field + 1 for the bottom, or field + 2
// alone when both agree.
void rounding_fields(PrintDataWriter& pdt, int field, const double before[2], const double shown[2],
                     const bool visible[2]) {
    bool changed[2];
    for (int p = 0; p < 2; ++p) {
        // A point counts as changed when it is visible, has a finite value before rounding, and
        // that value at 3 decimals differs from the shown one by at least kHalfThousandth.
        changed[p] = visible[p] && std::isfinite(before[p]) &&
                     std::fabs(round_decimal(before[p], 3) - shown[p]) >= kHalfThousandth;
    }
    // When both points changed to the same shown value from the same 3-decimal value, one shared
    // figure goes to field + 2 instead of two.
    if (changed[0] && changed[1] &&
        same(round_decimal(before[0], 3), round_decimal(before[1], 3)) &&
        same(shown[0], shown[1])) {
        pdt.fieldf(field + 2, "%.3lf", before[0]);
        return;
    }
    // Otherwise each changed point gets its own field, and an unchanged one stays empty.
    for (int p = 0; p < 2; ++p) {
        if (changed[p]) pdt.fieldf(field + p, "%.3lf", before[p]);
    }
}

// Only interpolated values (marker 2) are rounded, by the SeismicRounding setting, and never under
// method 0.
double marked_coefficient(const LoadReport& r, double k, int marker) {
    if (marker == 2 && r.cond().ApparentSeismicMethod != 0) {
        return round_seismic_coefficient(1, r.custom().SeismicRounding, k);
    }
    return k;
}

// Radians to degrees, rounded to one decimal.
double degrees_1(double radians) {
    return round_decimal(radians * 180.0 / kPi, 1);
}

// θ = atan k', in degrees; for example, k' = 0.2 gives 11.3.
double seismic_angle_degrees(double k) {
    return degrees_1(std::atan(k));
}

// The method page: a form chosen by ApparentSeismicMethod, then a message form chosen by
// ClaySeismicMethod.
void write_apparent_seismic(const LoadReport& r, PrintDataWriter& pdt) {
    const ConditionInput& cond = r.cond();
    switch (cond.ApparentSeismicMethod) {
        case 0:
            pdt.form("MIKAKE3.PFM");
            // Only a direct input prints its single coefficient.
            pdt.field(98, input_figure(cond.ApparentSeismicValue, 6, 2));
            break;
        case 1:
            pdt.form("MIKAKE2.PFM");
            break;
        case 2: {
            const char* real = "実水位位置からの深さ。";
            const char* seabed = "海底面位置からの深さ。";
            pdt.form("MIKAKE1A.PFM");
            // Field 98 is the harbour side and field 97 the sea side. A position of 0 is measured
            // from the real water level, and any other value from the seabed.
            pdt.field(98, to_cp932(r.custom().HarbourWaterPosition == 0 ? real : seabed));
            pdt.field(97, to_cp932(r.custom().SeaWaterPosition == 0 ? real : seabed));
            break;
        }
        default:
            pdt.form("MIKAKE4.PFM");
    }
    // Field 99 is cleared to blanks after whichever form was chosen.
    pdt.field(99, "   ");
    switch (cond.ClaySeismicMethod) {
        case 0:
            pdt.form("SND_MSG2.PFM");
            break;
        case 1:
            pdt.form("SND_MSG1.PFM");
            break;
        case 2:
            pdt.form("SND_MSG4.PFM");
            break;
        default:
            pdt.form("SND_MSG3.PFM");
    }
}

// The active coefficient table: heads, one row per printed layer in the chosen method's form, the
// closing form, then the interpolation tables where the clay method asks for them.
void write_active_coefficients(const LoadReport& r, PrintDataWriter& pdt) {
    const int first = r.active_first();
    const int end = r.active_end();
    // The group reserves three lines per row from first onward, plus six.
    pdt.group((r.work.active_row_count - first - 1) * 3 + 6);
    pdt.group_start();
    const int method = r.cond().ApparentSeismicMethod;
    // The head value is the air overburden of the last listed row, and null when the side has no
    // rows.
    const double* head = first < end ? &r.work.active_work[end - 1].overburden_air_above : nullptr;
    coefficient_heads(r, pdt, "1) 主働側", head);
    for (int i = first; i < end; ++i) {
        // Rows that printed_layer rejects by thickness are left out of the table.
        if (!printed_layer(r.work.active_work[i].thickness)) continue;
        if (method == 3) {
            arai_yokoi_row(r, pdt, i);
        } else if (method == 2) {
            niken_row(r, pdt, i);
        } else {
            standard_row(r, pdt, i);
        }
    }
    if (method == 3) pdt.form("ARAYOKO3.PFM");
    pdt.heading_end();
    pdt.end_of_list();
    const int csm = r.cond().ClaySeismicMethod;
    // Interpolation tables appear only under clay methods 2 and 3, and only when a row lies in the
    // band. The count sizes their group.
    if (csm == 2 || csm == 3) {
        int n = 0;
        for (int i = first; i < end; ++i)
            if (in_interpolation_band(r, i)) ++n;
        if (n > 0) write_interpolation_tables(r, pdt, n);
    }
}

// Writes the interpolation tables of the n band rows. The caller has already counted the rows.
void write_interpolation_tables(const LoadReport& r, PrintDataWriter& pdt, int n) {
    const int csm = r.cond().ClaySeismicMethod;
    if (csm != 2 && csm != 3) return;
    const double S = r.seabed_level();
    const int method = r.cond().ApparentSeismicMethod;
    // Clay method 3 uses one common table of coefficients at the seabed, top and bottom. Clay
    // method 2 uses a table per apparent-seismic method.
    if (csm == 3) {
        pdt.group(2 * n + 5);
        pdt.form("HOKAN01.PFM");
    } else {
        pdt.group(2 * n + 6);
        pdt.form(method == 3 ? "HOKAN11.PFM" : method == 2 ? "HOKAN21.PFM" : "HOKAN31.PFM");
    }
    for (int i = r.active_first(); i < r.active_end(); ++i) {
        if (!in_interpolation_band(r, i)) continue;
        const ActiveLayerWork& a = r.work.active_work[i];
        const double T = a.top_level;
        const double B = T - a.thickness;
        if (csm == 3) {
            pdt.form("HOKAN02.PFM");
            pdt.field(0, input_figure(T, 6, 2));
            pdt.field(1, input_figure(B, 6, 2));
            pdt.field(2, input_figure(a.seabed_seismic_coef[0], 8, 2));
            pdt.field(3, input_figure(a.seismic_coef[0], 10, 2));
            // A bottom at the band's lower edge, S - 10, is dashed rather than given a bottom
            // coefficient.
            if (std::fabs(B - (S - 10)) < kSameLevel) {
                pdt.field(4, dashes(5));
            } else {
                pdt.field(4, input_figure(a.seismic_coef[1], 10, 2));
            }
            continue;
        }
        // The stored seabed angle is in radians. It is converted here but not rounded, and the
        // fields print it to one decimal.
        const double angle = a.seabed_seismic_angle[0] * 180.0 / kPi;
        if (method == 3) {
            pdt.form("HOKAN12.PFM");
            pdt.field(0, input_figure(T, 6, 2));
            pdt.field(1, input_figure(B, 6, 2));
            // The band thickness printed is always 10 m.
            pdt.fieldf(2, "%6.2lf", 10.0);
            pdt.fieldf(3, "%8.3lf", a.seabed_overburden_sat);
            pdt.fieldf(4, "%8.3lf", a.seabed_overburden_sub);
            pdt.field(5, input_figure(a.seabed_seismic_coef[0], 6, 2));
            pdt.fieldf(6, "%6.1lf", angle);
            seabed_rounding_field(r, pdt, i, 7);
        } else if (method == 2) {
            // The head is γw times the water level above the seabed, or 0 under harbour position
            // 1, the same hw as seabed_coefficient_before_rounding uses.
            const double head = r.custom().HarbourWaterPosition == 1
                                    ? 0.0
                                    : r.cond().WaterUnitWeight * (r.water_level() - S);
            pdt.form("HOKAN22.PFM");
            pdt.field(0, input_figure(T, 6, 2));
            pdt.field(1, input_figure(B, 6, 2));
            pdt.fieldf(2, "%8.3lf", a.zone_overburden[0]);
            pdt.fieldf(3, "%8.3lf", head);
            pdt.field(4, input_figure(a.seabed_seismic_coef[0], 6, 2));
            pdt.fieldf(5, "%6.1lf", angle);
            seabed_rounding_field(r, pdt, i, 6);
        } else {
            pdt.form("HOKAN32.PFM");
            pdt.field(0, input_figure(T, 6, 2));
            pdt.field(1, input_figure(B, 6, 2));
            pdt.field(2, input_figure(a.unit_weight_sat, 8, 3));
            pdt.field(3, input_figure(a.seabed_seismic_coef[0], 6, 2));
            pdt.fieldf(4, "%6.1lf", angle);
            seabed_rounding_field(r, pdt, i, 5);
        }
    }
}

namespace {

// The passive version of the rounding fields. The shown values are the stored coefficients as they
// are.
void passive_rounding_fields(const LoadReport& r, PrintDataWriter& pdt, int i, int field,
                             bool top_visible, bool bottom_visible) {
    const PassiveLayerWork& l = r.work.passive_work[i];
    const double before[2] = {passive_coefficient_before_rounding(r, i, 0),
                              passive_coefficient_before_rounding(r, i, 1)};
    const bool visible[2] = {top_visible, bottom_visible};
    rounding_fields(pdt, field, before, l.seismic_coef.data(), visible);
}

}  // namespace

// The passive coefficient table in the same three forms. Passive values are printed as stored,
// without marked_coefficient.
void write_passive_coefficients(const LoadReport& r, PrintDataWriter& pdt) {
    const int end = r.passive_end();
    const bool has_layers = r.passive_first() < end;
    const double W = r.water_level();
    const double gw = r.cond().WaterUnitWeight;
    const int method = r.cond().ApparentSeismicMethod;
    pdt.group((r.work.passive_row_count - r.passive_first() - 1) * 3 + 6);
    pdt.group_start();
    coefficient_heads(r, pdt, "2) 受働側",
                      has_layers ? &r.work.passive_work[end - 1].overburden_air_above : nullptr);
    // has_layers in the condition stops the loop before any row when the side has no layers.
    for (int i = 0; has_layers && i < end; ++i) {
        const PassiveLayerWork& p = r.work.passive_work[i];
        if (!printed_layer(p.thickness)) continue;
        const double T = p.top_level;
        const double B = T - p.thickness;
        // Passive clay and the at-rest option's strengths use neither k' nor θ.
        const bool unused = !passive_point_uses_angle(r, i);
        // A top is dry above W, and a bottom is dry at or above W.
        const bool top_dry = T > W;
        const bool bottom_dry = B >= W;
        if (method == 3) {
            pdt.form("ARAYOKO2.PFM");
            levels(pdt, T, B, p.thickness);
            pdt.field(3, input_figure(p.unit_weight_sat, 8, 3));
            pdt.field(4, input_figure(p.unit_weight_sub, 8, 3));
            if (top_dry) {
                pdt.field(5, dashes(4));
                pdt.field(6, dashes(4));
            } else {
                pdt.fieldf(5, "%8.3lf", p.overburden_sat_above);
                pdt.fieldf(6, "%8.3lf", p.overburden_sub_above);
            }
            // The surcharge the passive coefficients take, at the top and the bottom.
            const double w[2] = {round_decimal(p.surcharge[0], 2),
                                 round_decimal(p.surcharge[1], 2)};
            // Equal surcharges print as one value; unequal ones print as top/bottom, such as
            // 5.00/7.50.
            if (w[0] == w[1]) {
                pdt.fieldf(7, "%8.2lf", w[1]);
            } else {
                pdt.field(7, format("%.2lf/%.2lf", w[0], w[1]));
            }
            coefficient_or_dash(pdt, 8, p.seismic_coef[0], top_dry || unused);
            coefficient_or_dash(pdt, 9, p.seismic_coef[1], bottom_dry || unused);
            // Passive angles are stored in radians and shown in degrees rounded to one decimal.
            angle_or_dash(pdt, 10, degrees_1(p.seismic_angle[0]), unused);
            angle_or_dash(pdt, 11, degrees_1(p.seismic_angle[1]), unused);
            passive_rounding_fields(r, pdt, i, 12, !(top_dry || unused), !(bottom_dry || unused));
        } else if (method == 2) {
            pdt.form("NIKEN2.PFM");
            levels(pdt, T, B, p.thickness);
            pdt.field(3, input_figure(p.unit_weight_sub, 8, 3));
            pdt.fieldf(4, "%8.3lf", p.overburden[0]);
            pdt.fieldf(5, "%8.3lf", p.overburden[1]);
            // The surcharge the passive coefficients take, as the active rows print theirs.
            pdt.fieldf(6, "%8.2lf", round_decimal(p.surcharge[0], 2));
            pdt.fieldf(7, "%8.2lf", round_decimal(p.surcharge[1], 2));
            if (top_dry || unused) {
                pdt.field(8, dashes(4));
                pdt.field(10, dashes(3));
            } else {
                pdt.fieldf(8, "%8.3lf", gw * p.water_depth[0]);
                pdt.field(10, input_figure(p.seismic_coef[0], 6, 2));
            }
            if (bottom_dry || unused) {
                pdt.field(9, dashes(4));
                pdt.field(11, dashes(3));
            } else {
                pdt.fieldf(9, "%8.3lf", gw * p.water_depth[1]);
                pdt.field(11, input_figure(p.seismic_coef[1], 6, 2));
            }
            angle_or_dash(pdt, 12, degrees_1(p.seismic_angle[0]), unused);
            angle_or_dash(pdt, 13, degrees_1(p.seismic_angle[1]), unused);
            passive_rounding_fields(r, pdt, i, 14, !(top_dry || unused), !(bottom_dry || unused));
        } else {
            pdt.form("HYOJN2.PFM");
            levels(pdt, T, B, p.thickness);
            pdt.fieldf(3, "%8.3lf", p.unit_weight_sat);
            // As in the active standard rows, a top at the water level also dashes its
            // coefficient.
            coefficient_or_dash(pdt, 4, p.seismic_coef[0],
                                top_dry || unused || std::fabs(T - W) < kSameValue);
            coefficient_or_dash(pdt, 5, p.seismic_coef[1], bottom_dry || unused);
            angle_or_dash(pdt, 6, degrees_1(p.seismic_angle[0]), unused);
            angle_or_dash(pdt, 7, degrees_1(p.seismic_angle[1]), unused);
            passive_rounding_fields(r, pdt, i, 8,
                                    !(top_dry || unused || std::fabs(T - W) < kSameValue),
                                    !(bottom_dry || unused));
        }
    }
    // Closes the heading and the list, as the active table does.
    pdt.heading_end();
    pdt.end_of_list();
}

}  // namespace kostra
