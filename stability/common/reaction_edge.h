#pragma once
// Where the ground reaction's q1 stands, formed once for both stability programs: the vertical
// forces the ground reaction takes, the resultant on the base and the edge nearer it.
#include <string>

#include "common/base_edge.h"
#include "stability/common/check_case.h"
#include "workcommon/condition_input.h"
#include "workcommon/result_file.h"

namespace kostra {

// The sides of a pair as the soil tables index them (0 sea side, 1 harbour side): the heel
// stands on the active side, the one whose earth pressure pushes; the toe on the other, the side
// the body is pushed towards.
constexpr int heel_side(const CheckCase& pair) {
    return pair.ActiveSide;
}
constexpr int toe_side(const CheckCase& pair) {
    return pair.ActiveSide == kSeaSide ? kHarbourSide : kSeaSide;
}
// The section is drawn with the sea on the left: the toe stands on the right when the sea side
// pushes.
constexpr bool toe_on_right(const CheckCase& pair) {
    return toe_side(pair) == kHarbourSide;
}

struct ReactionResultant {
    double V = 0;  // all vertical forces: ΣV; the wall type's ΣVl + W2
    double N = 0;  // the part the base carries: ΣV; the long walls' ΣVl
    double Mr = 0, Mo = 0;
    double B = 0;  // width of the improved body
    double x = 0;  // resultant from the toe, (Mr - Mo) / V to the thousandth (V pressing)
    double e = 0;  // eccentricity B / 2 - x to the thousandth
    // The edge nearer the resultant under the |e| rule (NegEccentricRule 1) when e < 0: the
    // heel; else the toe.
    BaseEdge q1 = BaseEdge::kToe;
};

// A vertical force as the pages print it, to the thousandth, presses the base only above 0.000
// (presses_base_held of the rounded force).
bool presses_base(double v);

// The pair's resultant on the base as the ground reaction takes it. x, e and the edge are formed
// only when V presses the base.
ReactionResultant reaction_resultant(const ConditionInput& cond, const CaseForceRecord& f,
                                     const CheckCase& pair, double body_width);

// Why no distribution of the ground reaction can be found, the checks in their order: the wall
// shares, B, ΣV (ΣVl), the long walls' width, x inside the base, the edge q1 stands at.
struct ReactionStop {
    std::string reason;    // with its figures (UTF-8): "ΣV = -2348.928 kN/m ≦ 0：…"; empty
                           // when the distribution can be found
    bool x_found = false;  // the checks before x passed: the page shows x
};
ReactionStop reaction_stop(const ConditionInput& cond, const ReactionResultant& r);

// The first cause of a stop as a page built on the reaction cites it, the figure before the
// explanation: "（地盤反力の検討：ΣV = -2348.928 kN/m ≦ 0）" (UTF-8).
std::string reaction_cause(const std::string& reason);

}  // namespace kostra
