/*
 * Gathers the moments and vertical sums that the ground reaction starts from, then runs its checks
 * in order and reports the first one that stops the distribution. reaction_position reads only the
 * ReactionBase that reaction_base filled, so the two are called in that order. reaction_cause
 * shortens a stop text for the pages that cite it.
 */
#include "stability/common/reaction_base.h"

#include <cmath>

#include "common/text_file.h"
#include "stability/common/force_sums.h"
#include "stability/common/toe_moments.h"
#include "workcommon/rounding.h"

namespace kostra {

namespace {

std::string figure(double v) {
    // Adding 0.0 keeps a negative zero from printing as -0.000.
    return format("%.3f", v + 0.0);
}

}  // namespace

ReactionBase reaction_base(const ConditionInput& cond, const CaseForceRecord& f, int active_side,
                           double body_width) {
    ReactionBase g;
    const ToeMoments m = toe_moments(f, active_side);
    g.Mr = m.resisting;
    g.Mo = m.overturning;
    g.B = body_width;
    // Outside the wall type, N equals V, D equals B, and shares and rl keep their defaults.
    if (cond.ImprovementType != kImprovementWall) {
        g.V = vertical_force_sum(f, active_side, BaseWeight::kWholeBody, WaveVertical::kIncluded);
        g.N = g.V;
        g.D = g.B;
        return g;
    }
    // Only the long walls carry the reaction; the unimproved soil between the short walls adds
    // its weight to the resultant.
    const double Vl =
        vertical_force_sum(f, active_side, BaseWeight::kLongWalls, WaveVertical::kIncluded);
    g.V = Vl + f[kForceWeightUnimprovedOnly];
    g.N = Vl;
    double rs = 0;
    // The result of wall_shares is kept in shares, which reaction_position tests before anything
    // else.
    g.shares = wall_shares(cond, g.rl, rs);
    g.D = g.B * g.rl;
    return g;
}

ReactionPosition reaction_position(const ReactionBase& g, bool abs_rule) {
    ReactionPosition p;
    // The first failing check alone sets stop. Every check before x returns with has_x still
    // false.
    if (!g.shares) {
        p.stop = "長壁と短壁の長さの和が 0 のため地盤反力を計算できません。";
        return p;
    }
    if (g.B <= 0) {
        p.stop = "改良体の幅 B = " + figure(g.B) + " m が 0 以下のため地盤反力を計算できません。";
        return p;
    }
    if (g.V <= 0 || g.N <= 0) {
        const std::string sum = g.V <= 0 ? "ΣV = " + figure(g.V) : "ΣVl = " + figure(g.N);
        p.stop = sum + " kN/m ≦ 0：鉛直力の合計が 0 以下のため地盤反力を計算できません。";
        return p;
    }
    if (g.D <= 0) {
        p.stop = "長壁の幅が 0 のため地盤反力を計算できません。";
        return p;
    }
    // V > 0 was checked above. For example, Mr 5000, Mo 2000 and V 1000 give x 3.000, and with B
    // 10 this gives e = 5 - 3 = 2.000.
    p.x = round3((g.Mr - g.Mo) / g.V);
    p.has_x = true;
    // A resultant exactly on the toe or the heel counts as outside the base.
    if (p.x <= 0 || p.x >= g.B) {
        const std::string where = p.x <= 0
                                      ? " m ≦ 0：合力の作用位置が改良体の底面の外（つま先の外側）"
                                      : " m ≧ B = " + figure(g.B) +
                                            " m：合力の作用位置が改良体の底面の外（かかとの外側）";
        p.stop = "x = " + figure(p.x) + where + "にあるため地盤反力を計算できません。";
        return p;
    }
    p.e = round3(g.B / 2 - p.x);
    // The resultant lies beyond the middle towards the heel: the triangle then stands on the
    // other edge, at B - x from it.
    p.xt = p.x;
    // With B 10 and x 7, e is -2; the absolute rule turns it into 2, sets heel and gives xt 3.
    // Without the rule, e stays negative and xt stays x.
    if (abs_rule && p.e < 0) {
        p.heel = true;
        p.e = std::fabs(p.e);
        p.xt = round3(g.B - p.x);
        if (p.xt <= 0)
            p.stop = "合力の作用位置が改良体の底面の端にあるため地盤反力を計算できません。";
    }
    return p;
}

std::string reaction_cause(const std::string& stop) {
    // Cuts at the first full-width colon and keeps the figure part. A text without a colon is kept
    // whole, since find gives npos.
    return "（地盤反力の検討：" + stop.substr(0, stop.find("：")) + "）";
}

}  // namespace kostra
