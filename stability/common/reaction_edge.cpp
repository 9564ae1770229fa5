/*
 * Computes the ground reaction's resultant for a check pair and, separately, the first reason its
 * distribution cannot be found. reaction_resultant fills x, e and the q1 edge only when ΣV presses
 * the base. reaction_stop then reads that result with the condition, so it is called after it.
 * reaction_cause shortens the reason for the pages that cite it.
 */
#include "stability/common/reaction_edge.h"

#include "common/block_types.h"
#include "common/text_file.h"
#include "stability/common/force_sums.h"
#include "stability/common/toe_moments.h"
#include "workcommon/rounding.h"
#include "workcommon/wall_shares.h"

namespace kostra {

bool presses_base(double v) {
    // The sum is judged as printed, rounded to thousandths, so 0.0004 counts as 0.000.
    return presses_base_held(round3(v));
}

ReactionResultant reaction_resultant(const ConditionInput& cond, const CaseForceRecord& f,
                                     const CheckCase& pair, double body_width) {
    ReactionResultant r;
    const ToeMoments m = toe_moments(f, pair.ActiveSide);
    r.Mr = m.resisting;
    r.Mo = m.overturning;
    r.B = body_width;
    if (cond.ImprovementType == kImprovementWall) {
        // Only the long walls carry the reaction; the unimproved soil between the short walls
        // adds its weight to the resultant.
        r.N =
            vertical_force_sum(f, pair.ActiveSide, BaseWeight::kLongWalls, WaveVertical::kIncluded);
        r.V = r.N + f[kForceWeightUnimprovedOnly];
    } else {
        r.V = r.N =
            vertical_force_sum(f, pair.ActiveSide, BaseWeight::kWholeBody, WaveVertical::kIncluded);
    }
    // When V does not press the base, x, e and q1 keep their defaults; reaction_stop reports this
    // case before it reads x.
    if (!presses_base(r.V)) return r;
    r.x = round3((r.Mr - r.Mo) / r.V);
    r.e = round3(r.B / 2 - r.x);
    // The edge that q1 stands on is chosen from the condition's negative-eccentricity rule and e.
    r.q1 = q1_edge(cond.NegEccentricRule, r.e);
    return r;
}

namespace {

std::string figure(double v) {
    return format("%.3f", v + 0.0);
}

}  // namespace

ReactionStop reaction_stop(const ConditionInput& cond, const ReactionResultant& r) {
    ReactionStop s;
    double rl = 1, rs = 0;
    // Outside the wall type rl stays 1, so the width test below comes down to B.
    if (cond.ImprovementType == kImprovementWall && !wall_shares(cond, rl, rs)) {
        s.reason = "長壁と短壁の長さの和が 0 のため地盤反力を計算できません。";
        return s;
    }
    if (r.B <= 0) {
        s.reason = "改良体の幅 B = " + figure(r.B) + " m が 0 以下のため地盤反力を計算できません。";
        return s;
    }
    // A sum printed 0.000 presses the base no more than a negative one.
    if (!presses_base(r.V) || !presses_base(r.N)) {
        const std::string sum = !presses_base(r.V) ? "ΣV = " + figure(r.V) : "ΣVl = " + figure(r.N);
        s.reason = sum + " kN/m ≦ 0：鉛直力の合計が 0 以下のため地盤反力を計算できません。";
        return s;
    }
    // B·rl is the long walls' width; outside the wall type it equals B, which was already found
    // positive.
    if (r.B * rl <= 0) {
        s.reason = "長壁の幅が 0 のため地盤反力を計算できません。";
        return s;
    }
    // x_found is set before the position test, so a resultant outside the base still counts as
    // found.
    s.x_found = true;
    if (r.x <= 0 || r.x >= r.B) {
        const std::string where = r.x <= 0
                                      ? " m ≦ 0：合力の作用位置が改良体の底面の外（つま先の外側）"
                                      : " m ≧ B = " + figure(r.B) +
                                            " m：合力の作用位置が改良体の底面の外（かかとの外側）";
        s.reason = "x = " + figure(r.x) + where + "にあるため地盤反力を計算できません。";
        return s;
    }
    // On the heel the triangle stands at B - x from the heel.
    if (r.q1 == BaseEdge::kHeel && round3(r.B - r.x) <= 0)
        s.reason = "合力の作用位置が改良体の底面の端にあるため地盤反力を計算できません。";
    return s;
}

std::string reaction_cause(const std::string& reason) {
    // The figure part is kept up to the first full-width colon, and a reason without one is kept
    // whole.
    return "（地盤反力の検討：" + reason.substr(0, reason.find("：")) + "）";
}

}  // namespace kostra
