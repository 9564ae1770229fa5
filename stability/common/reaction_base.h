#pragma once
// What the ground reaction under the improved body starts from, where its resultant stands and
// why no distribution follows: one place for the ground-reaction check and for the checks built
// on its reaction, which cite its first cause.
#include <string>

#include "workcommon/condition_input.h"
#include "workcommon/result_file.h"

namespace kostra {

struct ReactionBase {
    double Mr = 0, Mo = 0;  // resisting and overturning moments about the toe
    double V = 0;           // all vertical forces
    double N = 0;           // the part the base carries (the long walls' ΣVl in the wall type)
    double B = 0;           // width of the improved body
    double D = 0;           // bearing width (B; B·rl in the wall type)
    double rl = 1;          // long-wall share (wall type)
    bool shares = true;     // the wall lengths give the shares (wall type)
};

// The pair's figures: the moments, ΣV with P_hV, and for the wall type ΣVl + W2 over the long
// walls' width.
ReactionBase reaction_base(const ConditionInput& cond, const CaseForceRecord& f, int active_side,
                           double body_width);

struct ReactionPosition {
    double x = 0;        // from the toe, (Mr − Mo) / ΣV
    bool has_x = false;  // x was found
    double e = 0;        // B/2 − x; |e| under the absolute rule
    double xt = 0;       // from the edge the triangle stands on: x, or B − x with q1 on the heel
    bool heel = false;   // the absolute rule took e < 0: q1 on the heel
    std::string stop;    // why the distribution cannot be found, with its figures (UTF-8); empty
                         // when it can: "ΣV = -2348.928 kN/m ≦ 0：…"
};

// The checks in their order: the wall shares, B, ΣV (ΣVl), the long walls' width, x inside
// the base, the triangle's edge. abs_rule: a negative eccentricity taken as |e|.
ReactionPosition reaction_position(const ReactionBase& g, bool abs_rule);

// The first cause of a stop as a page built on the reaction cites it, the figure before the
// explanation: "（地盤反力の検討：ΣV = -2348.928 kN/m ≦ 0）" (UTF-8).
std::string reaction_cause(const std::string& stop);

}  // namespace kostra
