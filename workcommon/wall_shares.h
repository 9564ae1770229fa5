#pragma once
// The shares of the long and the short walls of the wall type in the body's width per metre,
// and the level the short walls reach down to.
#include <optional>

#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"
#include "workcommon/rounding.h"

namespace kostra {

// The long-wall share rl = Ll / (Ll + Ls) and the short-wall share rs = Ls / (Ll + Ls) of the
// wall type, each to the thousandth; false, leaving both untouched, when Ll + Ls is 0.
bool wall_shares(const ConditionInput& cond, double& rl, double& rs);

// The wall reference level Lr: the top of the type-7 layer with the highest bottom (the first
// slot on a tie) less the short-wall depth Ds; nullopt without a type-7 layer. `mode` is the
// rounding of the bottoms the search compares and of Lr: SEGWORK's layer pieces take them as
// entered (kRoundNone), INWORK's pull-out study to the thousandth (kRoundNearest).
std::optional<double> wall_reference_level(const BlockInput& blocks, double short_wall_ds,
                                           RoundMode mode);

}  // namespace kostra
