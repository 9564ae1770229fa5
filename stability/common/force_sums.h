#pragma once
// The force sums on the base of the improved body that several checks take, each formed in one
// place and in one order.
#include "workcommon/condition_input.h"
#include "workcommon/result_file.h"
#include "workcommon/wall_shares.h"

namespace kostra {

// The weight that ΣV starts from: the whole body's ΣW, or ΣW without the unimproved soil
// between the short walls (the long walls of the wall type).
enum class BaseWeight { kWholeBody, kLongWalls };
// Whether the vertical component of the wave pressure P_hV enters ΣV.
enum class WaveVertical { kIncluded, kLeftOut };

// ΣV = W + P_V + P_SV + P_AV + P_PV ∓ P_u (+ P_hV), the uplift signed by the active side.
double vertical_force_sum(const CaseForceRecord& f, int active_side, BaseWeight weight,
                          WaveVertical wave);

// ΣH = P_A + ΣHK + P_h + P_SA.
double horizontal_force_sum(const CaseForceRecord& f);

// Cohesion of a clayey bearing layer at the top of the passive table's last row, to the
// thousandth. The row count was checked against the table when the file was read.
double bearing_layer_cohesion(const ConditionInput& cond, const ResultFile& result);

}  // namespace kostra
