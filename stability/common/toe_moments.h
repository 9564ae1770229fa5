#pragma once
// The moments about the toe of the improved body that every stability check sums the same way.
#include "workcommon/result_file.h"

namespace kostra {

// The uplift P_u lifts the body when the sea side pushes (wave crest, sea-side seismic case) and
// presses it down when the harbour side does: -1 and +1.
constexpr double uplift_sign(int active_side) {
    return active_side == 0 ? -1.0 : 1.0;
}

// The operator printed before P_u in a written sum, after the same rule: '-' or '+'.
constexpr char uplift_operator(int active_side) {
    return uplift_sign(active_side) < 0 ? '-' : '+';
}

struct ToeMoments {
    double resisting = 0;    // Mr = ΣW·x + P_V·x + P_P·y + P_SV·x + P_AV·x ∓ P_u·x
    double overturning = 0;  // Mo = ΣHK·y + P_h·y + P_A·y + P_SA·y
};

// The vertical wave pressure's moment P_hV·x is in neither sum.
ToeMoments toe_moments(const CaseForceRecord& f, int active_side);

}  // namespace kostra
