// Earth-pressure coefficients (Mononobe-Okabe form, static for θ = 0) and the strengths of the
// sandy and clayey rows of both sides.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/numbers.h"
#include "common/tolerances.h"
#include "loadwork/loadwork.h"
#include "workcommon/numeric_helpers.h"
#include "workcommon/rounding.h"

namespace kostra {
namespace {

// K of the active form; the root term below zero is asked about and taken as 0 on Yes.
double active_k(const LoadWork& lw, double beta, double phi, double delta, double psi,
                double theta) {
    // x is the quantity under the square root: sin(φ+δ)·sin(φ−β−θ) divided by cos(δ+ψ+θ)·cos(ψ−β),
    // where φ = phi, β = beta, δ = delta, ψ = psi and θ = theta. Both divisions in this function
    // go through lw.divide with the same label.
    double x = lw.divide(std::sin(phi + delta) * std::sin(phi - beta - theta),
                         std::cos(delta + psi + theta) * std::cos(psi - beta), "主働土圧係数");
    // x turns negative when, for example, β+θ exceeds φ, which makes sin(φ−β−θ) negative.
    // Declining the prompt throws StopProgram. Accepting sets x to 0, so the root factor becomes
    // exactly 1 and the square root stays real.
    if (x < 0.0) {
        if (!lw.ctx.ask_warning("主働土圧係数計算式の√内が負の値になりました\n\n"
                                "    0.0として計算を続行しますか？")) {
            throw StopProgram{};
        }
        x = 0.0;
    }
    const double c = std::cos(phi - psi - theta);
    const double cp = std::cos(psi);
    const double root = 1.0 + std::sqrt(x);
    // K = cos²(φ−ψ−θ) / (cosθ·cos²ψ·cos(δ+ψ+θ)·(1+√x)²). With β = δ = ψ = θ = 0 and φ = 30°: x =
    // 0.25, root = 1.5, K = 0.75 / 2.25 = 0.3333.
    return lw.divide(c * c, std::cos(theta) * cp * cp * std::cos(delta + psi + theta) * root * root,
                     "主働土圧係数");
}

}  // namespace

double active_earth_coefficient(const LoadWork& lw, double beta, double phi, double delta,
                                double psi, double theta) {
    // Horizontal component K·cosδ, rounded to 4 decimals. With δ = 0 it is K itself, 0.3333 in the
    // example above.
    return round_decimal(active_k(lw, beta, phi, delta, psi, theta) * std::cos(delta), 4);
}

double active_earth_coefficient_2(const LoadWork& lw, double beta, double phi, double delta,
                                  double psi, double theta) {
    // Vertical component K·sinδ, built on the same K, so it is 0 whenever δ = 0. For δ = 15° it is
    // about 0.2588·K before rounding.
    return round_decimal(active_k(lw, beta, phi, delta, psi, theta) * std::sin(delta), 4);
}

double passive_earth_coefficient(const LoadWork& lw, double beta, double phi, double delta,
                                 double psi, double theta) {
    // Same shape as the active x with the signs of δ and β reversed. compute_passive_pressure
    // passes β and δ already negated.
    double x = lw.divide(std::sin(phi - delta) * std::sin(phi + beta - theta),
                         std::cos(delta + psi - theta) * std::cos(psi - beta), "受働土圧係数");
    // A negative x is handled as in the active form: No stops the run, Yes sets x to 0, which
    // makes root exactly 1.
    if (x < 0.0) {
        if (!lw.ctx.ask_warning("受働土圧係数計算式の√内が負の値になりました\n\n"
                                "    0.0として計算を続行しますか？")) {
            throw StopProgram{};
        }
        x = 0.0;
    }
    const double c = std::cos(phi + psi - theta);
    const double cp = std::cos(psi);
    // When the root term reaches 1 the passive resistance has no finite value.
    const double root = 1.0 - std::sqrt(x);
    // With β = δ = ψ = θ = 0 and φ = 30°: x = 0.25, root = 0.5, den = 0.25, K = 0.75 / 0.25 = 3.0.
    // For x above 1 root is negative, but squaring keeps den positive.
    const double den = std::cos(theta) * cp * cp * std::cos(delta + psi - theta) * root * root;
    // The stop needs both den under kDegenerate and root under kNoLoad. A den near zero from the
    // cosine factors alone is passed on to lw.divide.
    if (std::fabs(den) < kDegenerate && std::fabs(root) < kNoLoad) {
        lw.ctx.stop(
            "(ERROR)-受働土圧係数の計算で分母が 0 になりました.\n"
            "受働土圧係数計算式の √ 内が 1 に達し（内部摩擦角、海底面の傾斜角、壁面摩擦角の"
            "組み合わせ）、受働土圧が有限の値になりません.\n\n入力値を確認して下さい.");
    }
    const double k = lw.divide(c * c, den, "受働土圧係数");
    // Only the K·cosδ component is kept for the passive side; cosδ is the same for δ and −δ.
    return round_decimal(k * std::cos(delta), 4);
}

// delta is unused. The at-rest value (s+w)·AtRestCoef replaces the K form only when the caller
// passes kMayApply and AtRestInWave is 1. Vertical strengths are computed with kNever, so they
// always take the K form.
double sandy_strength(const LoadWork& lw, double k, double s, double w, double /*delta*/,
                      double psi, double beta, AtRestRule at_rest) {
    double p;
    if (at_rest == AtRestRule::kMayApply && lw.cond().AtRestInWave == 1) {
        p = round3((s + w) * lw.custom().AtRestCoef);
    } else {
        // The surcharge w is scaled by cosψ/cos(ψ−β). Example: k = 0.3333, s = 50, w = 10, ψ = β =
        // 0 gives 0.3333·60 = 19.998.
        p = k * (s + w * lw.divide(std::cos(psi), std::cos(psi - beta), "砂質土の土圧強度"));
    }
    return round_decimal(p, 3);
}

// Returns the governing clay pressure and writes both candidate values to f1 and f2, all rounded
// to 3 decimals. z is the depth below the seabed, position 0 or 1 is the top or bottom point of
// the row, and m is the cohesion multiplier from clay_point_failure_angle.
double clay_seismic_active_pressure(const LoadWork& lw, int seismic, double z, double s, double w,
                                    double c, double zeta, double theta, int position, double m,
                                    double& f1, double& f2) {
    const ConditionInput& cond = lw.cond();
    const double kc = lw.custom().ConsolidationCoef;
    double result;
    // Ordinary form: f1 = (s+w) − 2c. Formula 0 also takes f2 = (s+w)·ConsolidationCoef and keeps
    // the larger; e.g. s+w = 60, c = 20, coefficient 0.5 gives f1 = 20, f2 = 30, result 30. Any
    // other formula returns f1 and sets f2 to kNoSecondClayPressure.
    auto ordinary = [&](int formula) {
        f1 = (s + w) - 2.0 * c;
        if (formula == 0) {
            f2 = (s + w) * kc;
            result = std::max(f1, f2);
        } else {
            f2 = kNoSecondClayPressure;
            result = f1;
        }
    };
    const int method = cond.ClaySeismicMethod;
    if (seismic == 0) {
        // In the non-seismic case the at-rest value replaces both forms and reports f1 = f2 = 0.
        if (cond.AtRestInWave == 1) {
            result = round3((s + w) * lw.custom().AtRestCoef);
            f1 = f2 = 0.0;
        } else {
            ordinary(cond.ClayFormulaNormal);
        }
    } else if (z >= 10.0 || (z > kSameValue && position == 1 && (method == 0 || method == 2))) {
        ordinary(cond.ClayFormulaSeismic);
    } else {
        // ζ appears as sinζ in the denominators below, so a zero angle stops the run before any
        // division.
        if (zeta < kSameValue) {
            lw.ctx.stop(
                "地震時粘性土の崩壊角が0.0のため土圧が計算できません.\n\n"
                "崩壊角既定値が0.0の可能性があります.");
        }
        // f1 = (s+w)·sin(ζ+θ)/(cosθ·sinζ) − m·c/(cosζ·sinζ). Example: ζ = 45°, θ = 0, s+w = 60, c
        // = 10, m = 1 gives 60 − 20 = 40. m = 0 drops the cohesion term.
        f1 = lw.divide((s + w) * std::sin(zeta + theta), std::cos(theta) * std::sin(zeta),
                       "地震時粘性土の土圧") -
             m * lw.divide(c, std::cos(zeta) * std::sin(zeta), "地震時粘性土の土圧");
        // The f2 choice repeats the ordinary form's rule, keyed on ClayFormulaSeismic.
        if (cond.ClayFormulaSeismic == 0) {
            f2 = (s + w) * kc;
            result = std::max(f1, f2);
        } else {
            f2 = kNoSecondClayPressure;
            result = f1;
        }
    }
    f1 = round_decimal(f1, 3);
    f2 = round_decimal(f2, 3);
    return round_decimal(result, 3);
}

double passive_clay_strength(const LoadWork& lw, double s, double w, double c) {
    if (lw.cond().AtRestInWave == 1)
        return round_decimal(round3((s + w) * lw.custom().AtRestCoef), 3);
    // Otherwise the result is s + w + 2c, e.g. 60 + 2·20 = 100.
    return round_decimal(s + w + 2.0 * c, 3);
}

// Reshapes the top and bottom pressures p[0] and p[1] of a clay row in a seismic case, depending
// on where its bottom lies against the band from the seabed down to 10 below it. psb is the
// strength computed with the seabed coefficient. Non-seismic cases, and rows whose bottom is not
// below the seabed, are returned unchanged.
void adjust_clay_seismic_strength(const LoadWork& lw, double top, double h, Pair& p, double psb) {
    if (lw.seismic_case == 0) return;
    const ConditionInput& cond = lw.cond();
    const double sb = lw.active_seabed_level();
    const double deep = sb - 10.0;
    const double bottom = top - h;
    if (sb - bottom < kSameValue) return;
    const bool compare = cond.CompareSeabedBand == 1;
    if (bottom >= deep) {
        switch (cond.ClaySeismicMethod) {
            case 0:
                // Method 0 re-interpolates the bottom value over the distance from the top to the
                // band's base. Example: top −2, deep −10, h = 2, p = {20, 60} gives 40·2/8 + 20 =
                // 30.
                p[1] = round_decimal(
                    lw.divide((p[1] - p[0]) * h, top - deep, "地震時粘性土の土圧") + p[0], 3);
                if (compare && p[1] < p[0]) p[1] = p[0];
                break;
            case 1:
                // Method 1 changes the bottom only when it lies exactly on the band's base,
                // raising it to the top value if the comparison is on.
                if (std::fabs(bottom - deep) < kSameValue && compare && p[1] < p[0]) p[1] = p[0];
                break;
            case 2: {
                const double pt = p[0], pb = p[1];
                // Method 2 rescales both ends by their depth below the seabed over 10. Example:
                // seabed 0, top −2, bottom −4, p = {20, 60} gives p[0] = 28, p[1] = 36. pt and pb
                // hold the old values because p[0] is overwritten first.
                p[0] = round_decimal((pb - pt) * (sb - top) / 10.0 + pt, 3);
                p[1] = round_decimal((pb - pt) * (sb - bottom) / 10.0 + pt, 3);
                if (compare) {
                    p[0] = std::max(p[0], psb);
                    p[1] = std::max(p[1], psb);
                }
                break;
            }
            case 3:
                if (compare) {
                    p[0] = std::max(p[0], psb);
                    p[1] = std::max(p[1], psb);
                }
                break;
            default:
                break;
        }
    } else if (cond.CompareDeepLayers == 1 && p[1] < p[0]) {
        p[1] = p[0];
    }
}

namespace {

// Failure angle of a clayey point; when the formula has no root the custom rule decides, and
// may set θ or the cohesion multiplier m to 0.
double clay_point_failure_angle(const LoadWork& lw, double s, double w, double c, double& theta,
                                double& m) {
    // m starts at 1 on every call, so callers may reuse the variable between points.
    m = 1.0;
    double zeta = failure_angle(lw, s, w, c, theta, 0);
    if (zeta < 0.0) {
        // A negative ζ means the formula had no root. Rules 1 and 3 also set the caller's θ to 0
        // through the reference, and rule 3 drops cohesion with m = 0. An unknown rule keeps the
        // negative ζ.
        switch (lw.custom().ClayNegativeRootRule) {
            case 0:
                // Rule 0 takes the second entry of ClayFailureAngle, scaled by kDegree.
                zeta = lw.custom().ClayFailureAngle[1] * kDegree;
                break;
            case 1:
                zeta = kPi / 4.0;
                theta = 0.0;
                break;
            case 2:
                zeta = failure_angle(lw, s, w, c, theta, 1);
                break;
            case 3:
                zeta = kPi / 4.0;
                theta = 0.0;
                m = 0.0;
                break;
            default:
                break;
        }
    }
    return round_angle(zeta, 1);
}

}  // namespace

void compute_active_pressure(LoadWork& lw) {
    const ConditionInput& cond = lw.cond();
    const CustomInput& custom = lw.custom();
    // deep lies 10 below the top of the seabed row, the same band that
    // adjust_clay_seismic_strength uses.
    const double sb = lw.active_table[lw.active_seabed_row].top_level;
    const double deep = sb - 10.0;
    const bool seismic = lw.seismic_case == 1;
    const int method = cond.ClaySeismicMethod;
    // Row i spans from its own top to row i+1's top, so the last row only supplies a level and is
    // not computed.
    for (int i = lw.active_seabed_row; i + 1 < lw.active_count; ++i) {
        ActiveLayerWork& a = lw.work.active_work[i];
        ActiveStrengthRow& out = lw.work.active_strength[i];
        // divide_note names the row for the lw.divide calls inside the loop and is cleared after
        // it.
        lw.divide_note = layer_values_note(lw, lw.active_side(), a.top_level);
        a.zone_flag = 0;
        Pair theta{};
        for (int p = 0; p < 2; ++p) {
            double k = a.seismic_coef[p];
            // θ = atan(k) at each point. A coefficient from source 2 is re-rounded first when
            // ApparentSeismicMethod is not 0. Example: k = 0.15 gives θ ≈ 0.149 rad before
            // round_angle.
            if (a.seismic_coef_source[p] == 2 && cond.ApparentSeismicMethod != 0)
                k = round_seismic_coefficient(1, custom.SeismicRounding, k);
            theta[p] = round_angle(std::atan(k), 1);
        }
        const Pair w = {round_decimal(a.surcharge[0], 2), round_decimal(a.surcharge[1], 2)};

        if (a.friction_angle <= 0.0) {
            const double top = a.top_level;
            // top_in_zone includes the seabed but excludes the band's base; bottom_in_zone does
            // the reverse.
            const bool top_in_zone = deep < top && top <= sb;
            // Top.
            double z = sb - top;
            double s = a.overburden[0], c = a.cohesion[0];
            // Method 2 swaps in the zone overburden and cohesion at the top; methods 0 and 2 do so
            // at the bottom.
            if (seismic && method == 2 && top_in_zone) {
                s = a.zone_overburden[0];
                c = a.zone_cohesion[0];
            }
            double th = theta[0], m = 1.0;
            a.failure_angles[0] = clay_point_failure_angle(lw, s, w[0], c, th, m);
            out.strength_horizontal[0] = clay_seismic_active_pressure(
                lw, lw.seismic_case, z, s, w[0], c, a.failure_angles[0], th, 0, m,
                out.clay_formula_1[0], out.clay_formula_2[0]);
            // Value at the seabed with the seabed coefficient.
            if (seismic && top_in_zone &&
                (method == 2 || (method == 3 && cond.CompareSeabedBand == 1))) {
                // This seabed strength is the psb that adjust_clay_seismic_strength uses as a
                // floor under methods 2 and 3.
                double th_sb = round_angle(std::atan(a.seabed_seismic_coef[0]), 1), m_sb = 1.0;
                const double zeta_sb = clay_point_failure_angle(lw, a.zone_overburden[0], w[0],
                                                                a.zone_cohesion[0], th_sb, m_sb);
                out.seabed_strength = clay_seismic_active_pressure(
                    lw, lw.seismic_case, z, a.zone_overburden[0], w[0], a.zone_cohesion[0], zeta_sb,
                    th_sb, 0, m_sb, out.seabed_formula_1, out.seabed_formula_2);
            }
            // Bottom.
            const double bottom = round_decimal(top - a.thickness, 3);
            const bool bottom_in_zone = deep <= bottom && bottom < sb;
            z = sb - (top - a.thickness);
            s = a.overburden[1];
            c = a.cohesion[1];
            if (seismic && (method == 0 || method == 2) && bottom_in_zone) {
                s = a.zone_overburden[1];
                c = a.zone_cohesion[1];
                // zone_flag records which method swapped in zone values at the bottom; it is reset
                // to 0 for each row.
                a.zone_flag = method == 0 ? 1 : 2;
            }
            // th is reset to the bottom θ because clay_point_failure_angle may have set it to 0
            // for the top.
            th = theta[1];
            a.failure_angles[1] = clay_point_failure_angle(lw, s, w[1], c, th, m);
            out.strength_horizontal[1] = clay_seismic_active_pressure(
                lw, lw.seismic_case, z, s, w[1], c, a.failure_angles[1], th, 1, m,
                out.clay_formula_1[1], out.clay_formula_2[1]);
            // This call must follow both point pressures, because methods 0 and 2 rewrite them
            // together.
            adjust_clay_seismic_strength(lw, a.top_level, a.thickness, out.strength_horizontal,
                                         out.seabed_strength);
            // Clayey rows carry no coefficients and no vertical strength; sum_active_vertical
            // skips them as well.
            out.ka_horizontal = out.ka_vertical = out.strength_vertical = {0.0, 0.0};
        } else {
            for (int p = 0; p < 2; ++p) {
                out.ka_horizontal[p] = active_earth_coefficient(
                    lw, a.surface_slope, a.friction_angle, a.wall_friction, a.wall_slope, theta[p]);
                out.ka_vertical[p] = active_earth_coefficient_2(
                    lw, a.surface_slope, a.friction_angle, a.wall_friction, a.wall_slope, theta[p]);
                out.strength_horizontal[p] =
                    sandy_strength(lw, out.ka_horizontal[p], a.overburden[p], w[p], a.wall_friction,
                                   a.wall_slope, a.surface_slope, AtRestRule::kMayApply);
                // Vertical strength is computed only when BackfillVerticalForce is 0, and it never
                // takes the at-rest value.
                out.strength_vertical[p] =
                    custom.BackfillVerticalForce == 0
                        ? sandy_strength(lw, out.ka_vertical[p], a.overburden[p], w[p],
                                         a.wall_friction, a.wall_slope, a.surface_slope,
                                         AtRestRule::kNever)
                        : 0.0;
            }
            out.clay_formula_1 = out.clay_formula_2 = {0.0, 0.0};
        }
    }
    lw.divide_note.clear();
}

void compute_passive_pressure(LoadWork& lw) {
    for (int i = lw.passive_seabed_row; i + 1 < lw.passive_count; ++i) {
        PassiveLayerWork& p = lw.work.passive_work[i];
        PassiveStrengthRow& out = lw.work.passive_strength[i];
        lw.divide_note = layer_values_note(lw, lw.passive_side(), p.top_level);
        const Pair w = {round_decimal(p.surcharge[0], 2), round_decimal(p.surcharge[1], 2)};
        for (int s = 0; s < 2; ++s) {
            if (p.friction_angle <= 0.0) {
                out.strength[s] = passive_clay_strength(lw, p.overburden[s], w[s], p.cohesion[s]);
            } else {
                // The surface slope and wall friction are negated for the passive form, and
                // seismic_angle is used directly as θ. Clayey rows leave kp untouched here.
                out.kp[s] =
                    passive_earth_coefficient(lw, -p.surface_slope, p.friction_angle,
                                              -p.wall_friction, p.wall_slope, p.seismic_angle[s]);
                out.strength[s] =
                    sandy_strength(lw, out.kp[s], p.overburden[s], w[s], p.wall_friction,
                                   p.wall_slope, p.surface_slope, AtRestRule::kMayApply);
            }
        }
    }
    lw.divide_note.clear();
}

}  // namespace kostra
