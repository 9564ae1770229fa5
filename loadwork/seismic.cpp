// Apparent seismic coefficients of the soil rows and the failure angles of the active side.
#include <cmath>

#include "common/numbers.h"
#include "common/tolerances.h"
#include "loadwork/loadwork.h"
#include "workcommon/numeric_helpers.h"

namespace kostra {

// General formula: k' = γsat / (γsat - 10) * k.
double apparent_seismic_hyojn(const LoadWork& lw, double r) {
    // r is the row's γsat, and the formula divides by r - 10, so a γsat of 10 or less stops with
    // error 3. Example: γsat = 18 and k = 0.15 give 18 / 8 × 0.15 = 0.3375.
    if (r <= 10.0) stop_with_error(lw.ctx, 3);
    return r / (r - 10.0) * lw.cond().DesignSeismicEarth;
}

// Total/effective stress formula: k' = (γw hw + Σγ'h + w) / (Σγ'h + w) * k.
double apparent_seismic_niken(const LoadWork& lw, double a, double b, double c, double r,
                              int /*mode*/) {
    // An overburden a below kNoLoad falls back to the general formula with γsat alone.
    if (a < kNoLoad) return apparent_seismic_hyojn(lw, r);
    const double gw = lw.cond().WaterUnitWeight;
    // Here a = Σγ'h, b = hw and c = w. Example: γw = 10, hw = 5, Σγ'h = 40 and w = 10 give (50 +
    // 40 + 10) / (40 + 10) = 2, so k' = 2k.
    return lw.divide(gw * b + a + c, a + c, "見掛けの震度") * lw.cond().DesignSeismicEarth;
}

// Arai-Yokoi: k' = (2(a + b + w) + γsat h) / (2(a + c + w) + γ' h) * k.
double apparent_seismic_arayoko(const LoadWork& lw, double a, double b, double c, double d,
                                double e, double f, double g) {
    // Callers pass a, b, c = overburden in air, saturated and submerged above the row, d =
    // surcharge w, e = thickness h, f = γsat and g = γ'.
    return lw.divide(2.0 * (a + b + d) + f * e, 2.0 * (a + c + d) + g * e, "見掛けの震度") *
           lw.cond().DesignSeismicEarth;
}

// flag 1 rounds to a tenth of a degree. Any other flag rounds to whole seconds of arc, so
// 30.00021° becomes 30°0'1".
double round_angle(double angle, int flag) {
    const double deg = angle / kDegree;
    if (flag == 1) return round_decimal(deg, 1) * kDegree;
    return round_decimal(deg * 3600.0, 0) / 3600.0 * kDegree;  // whole seconds of arc
}

void angle_from_coefficient(double value, double& out, int flag) {
    // The seismic angle is θ = atan(k'), so k' = 0.15 gives 8.531°, which rounds to 8.5°. Every
    // caller in this file passes flag 1.
    out = std::atan(value);
    if (flag >= 0) out = round_angle(out, 1);
}

namespace {

// Applies the custom SeismicRounding setting together with the caller's flag.
double method_coefficient_rounded(const LoadWork& lw, int flag, double v) {
    return round_seismic_coefficient(flag, lw.custom().SeismicRounding, v);
}

}  // namespace

// Overrides k only for clayey rows (friction angle 0) reaching below the seabed, following
// ClaySeismicMethod. It returns 1 when it decided k and 0 when the general value stands. deep is
// the level 10 m below the seabed.
int seabed_zone_coefficient(LoadWork& lw, int row, Pair& k, double w_top, double w_bottom,
                            int flag) {
    const ConditionInput& cond = lw.cond();
    ActiveLayerWork& a = lw.work.active_work[row];
    const double sb = lw.active_seabed_level();
    const double top = a.top_level;
    const double bottom = a.top_level - a.thickness;
    const double deep = sb - 10.0;
    if (a.friction_angle > 0.0 || bottom >= sb) return 0;
    // A row lying wholly at or below seabed - 10 m takes no seismic coefficient at either end.
    if (top <= deep) {
        k = {0.0, 0.0};
        return 1;
    }
    const int method = cond.ClaySeismicMethod;
    // Method 0, or method 1 on a row ending exactly at seabed - 10 m, keeps the top value and
    // zeroes the bottom one, recording the same pair as the seabed coefficient.
    if (method == 0 || (method == 1 && std::fabs(bottom - deep) < kSameLevel)) {
        a.seabed_seismic_coef = {k[0], 0.0};
        k[1] = 0.0;
        return 1;
    }
    if (method == 3) {
        // k' falls linearly from its seabed value to 0 at 10 m below the seabed.
        a.seabed_seismic_coef = {k[0], 0.0};
        // Example: seabed -5, so deep is -15. With k[0] = 0.2, top -8 and bottom -12, this gives
        // kt = 7 × 0.2 / 10 = 0.14 and kb = 3 × 0.2 / 10 = 0.06. A top at or above the seabed
        // keeps k[0].
        const double kt = top >= sb ? k[0] : (top - deep) * k[0] / 10.0;
        const double kb = bottom <= deep ? 0.0 : (bottom - deep) * a.seabed_seismic_coef[0] / 10.0;
        // These values are rounded with setting 0 rather than the custom SeismicRounding.
        k = {round_seismic_coefficient(flag, 0, kt), round_seismic_coefficient(flag, 0, kb)};
        return 1;
    }
    // Method 2 takes one seabed coefficient from the apparent-seismic method, evaluated over the
    // 10 m band, and a bottom value of 0.
    if (method == 2) {
        double ks = 0.0;
        switch (cond.ApparentSeismicMethod) {
            case 0:
                ks = cond.ApparentSeismicValue;
                break;
            case 1:
                ks = apparent_seismic_hyojn(lw, a.unit_weight_sat);
                break;
            case 2: {
                // With HarbourWaterPosition 1, hw is the height of the seabed row's top above the
                // seabed. Otherwise it is the height of the studied tide level above the seabed.
                const double hw = lw.custom().HarbourWaterPosition == 1
                                      ? lw.active_table[lw.active_seabed_row].top_level - sb
                                      : cond.TideLevelValue[lw.tide] - sb;
                ks = apparent_seismic_niken(lw, a.zone_overburden[0], hw, w_top, a.unit_weight_sat);
                break;
            }
            case 3:
                // Uses the seabed band: its overburdens, a thickness of 10 m and the bottom
                // surcharge.
                ks = apparent_seismic_arayoko(lw, a.overburden_air_above, a.seabed_overburden_sat,
                                              a.seabed_overburden_sub, w_bottom, 10.0,
                                              a.unit_weight_sat, a.unit_weight_sub);
                break;
            default:
                break;
        }
        a.seabed_seismic_coef = {method_coefficient_rounded(lw, flag, ks),
                                 method_coefficient_rounded(lw, flag, 0.0)};
        // The caller's k becomes the rounded seabed pair.
        k = a.seabed_seismic_coef;
        return 1;
    }
    return 0;
}

// Index 0 of every pair is the row's top and index 1 its bottom. The general coefficient comes
// first, seabed_zone_coefficient may replace it, and the angles are derived last.
void layer_seismic_coefficients(LoadWork& lw, int row, int flag) {
    const ConditionInput& cond = lw.cond();
    ActiveLayerWork& a = lw.work.active_work[row];
    a.seismic_coef_source = {2, 2};
    Pair w = a.surcharge;
    // A positive flag rounds the surcharge to 2 decimals before it enters the formulas.
    if (flag > 0) w = {round_decimal(w[0], 2), round_decimal(w[1], 2)};
    Pair k = {0.0, 0.0};
    switch (cond.ApparentSeismicMethod) {
        case 0:
            k = {cond.ApparentSeismicValue, cond.ApparentSeismicValue};
            break;
        case 1: {
            const double v =
                method_coefficient_rounded(lw, flag, apparent_seismic_hyojn(lw, a.unit_weight_sat));
            k = {v, v};
            break;
        }
        case 2:
            // The total/effective stress formula is evaluated at each end with that end's
            // overburden, water depth and surcharge.
            for (int p = 0; p < 2; ++p) {
                k[p] = method_coefficient_rounded(
                    lw, flag,
                    apparent_seismic_niken(lw, a.overburden[p], a.water_depth[p], w[p],
                                           a.unit_weight_sat));
            }
            break;
        case 3: {
            // Arai-Yokoi uses the bottom surcharge and the whole thickness, so both ends share the
            // value.
            const double v = method_coefficient_rounded(
                lw, flag,
                apparent_seismic_arayoko(lw, a.overburden_air_above, a.overburden_sat_above,
                                         a.overburden_sub_above, w[1], a.thickness,
                                         a.unit_weight_sat, a.unit_weight_sub));
            k = {v, v};
            break;
        }
        default:
            break;
    }
    // Its return value is not needed; any override has already been written into k and into the
    // seabed fields.
    seabed_zone_coefficient(lw, row, k, w[0], w[1], flag);
    a.seismic_coef = k;
    // Both the row's coefficients and its seabed coefficients become angles rounded to 0.1°.
    for (int p = 0; p < 2; ++p) {
        angle_from_coefficient(a.seismic_coef[p], a.seismic_angle[p], 1);
        angle_from_coefficient(a.seabed_seismic_coef[p], a.seabed_seismic_angle[p], 1);
    }
}

// Computes ζ = β + atan(1 / (√x / cos a − tan a)) with a = φ + δ + ψ − β. Example: φ = 30°, δ =
// 15° and β = ψ = θ = 0 give x = 1.366, t = 0.653 and ζ ≈ 56.9°.
double sandy_active_failure_angle(const LoadWork& lw, double beta, double phi, double delta,
                                  double psi, double theta) {
    const double x =
        lw.divide(std::sin(phi + delta) * std::cos(psi + delta + theta),
                  std::sin(phi - beta - theta) * std::cos(psi - beta), "砂質土主働崩壊角");
    // A negative radicand asks the user. Declining stops the program; accepting returns an angle
    // of 0.
    if (x < 0.0) {
        if (!lw.ctx.ask_warning("砂質土主働崩壊角計算式の√内が負の値になりました．\n\n"
                                "        主働崩壊角を0.0として計算を続行しますか？")) {
            throw StopProgram{};
        }
        return 0.0;
    }
    const double a = phi + delta + psi - beta;
    const double t = lw.divide(std::sqrt(x), std::cos(a), "砂質土主働崩壊角") - std::tan(a);
    return beta + std::atan(lw.divide(1.0, t, "砂質土主働崩壊角"));
}

// A cohesion below kNoLoad returns -1, and a negative radicand is returned as it is.
// average_failure_angle treats any negative result as no angle. With θ = 0, both modes give 45°.
double failure_angle(const LoadWork& lw, double s, double w, double c, double theta, int mode) {
    if (c < kNoLoad) return -1.0;
    if (mode == 0) {
        const double v = 1.0 - std::tan(theta) * (s + 2.0 * w) / (2.0 * c);
        if (v < 0.0) return v;
        return std::atan(std::sqrt(v));
    }
    const double sn = std::sin(theta);
    // Mode 1: u = cosθ·2C/(S + W) + sinθ and ζ = (π/2 − atan(sinθ / √(u² − sin²θ))) / 2.
    const double u = std::cos(theta) * lw.divide(2.0 * c, s + w, "粘性土崩壊角") + sn;
    const double big_w = u * u - sn * sn;
    if (big_w < 0.0) return big_w;
    return (kPi / 2.0 - std::atan(lw.divide(sn, std::sqrt(big_w), "粘性土崩壊角"))) / 2.0;
}

// A negative end is replaced by the custom ClayFailureAngle[1]. code records which ends were
// computed: 0 none, 1 bottom only, 2 top only, 3 both. Example: top -1 and bottom 50° give (given
// + 50°) / 2 with code 1.
void average_failure_angle(const LoadWork& lw, double top, double bottom, double& mean, int& code) {
    const double given = lw.custom().ClayFailureAngle[1] * kDegree;
    if (top < 0.0 && bottom < 0.0) {
        mean = given;
        code = 0;
    } else if (top < 0.0) {
        mean = (given + bottom) / 2.0;
        code = 1;
    } else if (bottom < 0.0) {
        mean = (top + given) / 2.0;
        code = 2;
    } else {
        mean = (top + bottom) / 2.0;
        code = 3;
    }
}

// Must run after layer_seismic_coefficients, because it reads the seismic angles.
void layer_failure_angles(LoadWork& lw, int row) {
    ActiveLayerWork& a = lw.work.active_work[row];
    // Sandy rows: the ends are rounded to 0.1°, and the mean is the bottom angle rounded to whole
    // seconds.
    if (lw.active_table[row].soil_kind == 0) {
        const double top =
            sandy_active_failure_angle(lw, a.surface_slope, a.friction_angle, a.wall_friction,
                                       a.wall_slope, a.seismic_angle[0]);
        const double bottom =
            sandy_active_failure_angle(lw, a.surface_slope, a.friction_angle, a.wall_friction,
                                       a.wall_slope, a.seismic_angle[1]);
        a.failure_angles = {round_angle(top, 1), round_angle(bottom, 1)};
        a.mean_failure_angle = round_angle(bottom, 0);
        return;
    }
    // Clayey rows use the mode-0 formula at each end, rounded to seconds, and are then averaged.
    for (int p = 0; p < 2; ++p) {
        a.failure_angles[p] = round_angle(failure_angle(lw, a.overburden[p], a.surcharge[p],
                                                        a.cohesion[p], a.seismic_angle[p], 0),
                                          0);
    }
    int code = -1;
    average_failure_angle(lw, a.failure_angles[0], a.failure_angles[1], a.mean_failure_angle, code);
    a.mean_failure_code = code;
}

void passive_seismic_coefficients(LoadWork& lw) {
    const ConditionInput& cond = lw.cond();
    // Covers the rows from the seabed row down to the last layer; the closing row is excluded. A
    // seabed row of -1 skips the loop. The passive side has no seabed-zone override, and its
    // rounding flag is fixed at 1.
    for (int i = lw.passive_seabed_row; i >= 0 && i + 1 < lw.passive_count; ++i) {
        PassiveLayerWork& p = lw.work.passive_work[i];
        // Sets the note so that a zero denominator names this layer.
        lw.divide_note = layer_values_note(lw, lw.passive_side(), p.top_level);
        Pair k = {0.0, 0.0};
        for (int s = 0; s < 2; ++s) {
            switch (cond.ApparentSeismicMethod) {
                case 0:
                    k[s] = cond.ApparentSeismicValue;
                    break;
                case 1:
                    k[s] = method_coefficient_rounded(
                        lw, 1, apparent_seismic_hyojn(lw, p.unit_weight_sat));
                    break;
                case 2:
                    k[s] = method_coefficient_rounded(
                        lw, 1,
                        apparent_seismic_niken(lw, p.overburden[s], p.water_depth[s],
                                               p.surcharge[s], p.unit_weight_sat));
                    break;
                case 3:
                    k[s] = method_coefficient_rounded(
                        lw, 1,
                        apparent_seismic_arayoko(lw, p.overburden_air_above, p.overburden_sat_above,
                                                 p.overburden_sub_above, p.surcharge[s],
                                                 p.thickness, p.unit_weight_sat,
                                                 p.unit_weight_sub));
                    break;
                default:
                    break;
            }
        }
        p.seismic_coef = k;
        for (int s = 0; s < 2; ++s) angle_from_coefficient(k[s], p.seismic_angle[s], 1);
    }
}

void clear_seismic_layers(LoadWork& lw) {
    // Only non-seismic cases clear the surcharge and failure angles of the rows below the seabed.
    if (lw.seismic_case != 0) return;
    for (int i = lw.active_seabed_row; i >= 0 && i + 1 < lw.active_count; ++i) {
        ActiveLayerWork& a = lw.work.active_work[i];
        a.surcharge = {0.0, 0.0};
        a.mean_failure_angle = 0.0;
        a.failure_angles = {0.0, 0.0};
    }
}

void prepare_seismic_layers(LoadWork& lw) {
    // Only seismic cases run this. Each active row gets its coefficients before its failure
    // angles, then the passive rows follow.
    if (lw.seismic_case != 1) return;
    for (int i = lw.active_seabed_row; i >= 0 && i + 1 < lw.active_count; ++i) {
        lw.divide_note = layer_values_note(lw, lw.active_side(), lw.work.active_work[i].top_level);
        layer_seismic_coefficients(lw, i, 1);
        layer_failure_angles(lw, i);
    }
    passive_seismic_coefficients(lw);
    // Cleared so that later divide errors do not name a stale layer.
    lw.divide_note.clear();
}

}  // namespace kostra
